// Closing the window while the receiver keeps sending, or while a connect
// waits for a receiver that never accepts: the close ends within a second,
// whatever runs on the link, the WLAN connection is closed and nothing is
// said after the window has gone.
#include "../app/WindowFixture.h"
#include "LinkIdle.h"
#include "StalledAccessPoint.h"

#include "memory/ui/MemoryPage.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace lmk;

class TstLinkClose : public QObject {
    Q_OBJECT
    WindowFixture f;

  private slots:
    void cleanup() { f.stop(); }

    void closeEndsWithinASecondDuringAFlood_data() {
        QTest::addColumn<bool>("duringWrite");
        QTest::newRow("nothing runs") << false;
        QTest::newRow("a slot write runs") << true;
    }
    void closeEndsWithinASecondDuringAFlood() {
        QFETCH(bool, duringWrite);
        QVERIFY(f.start({"--control", "--delay", "30"}, Transport::Wlan));
        f.window->FormCreate();
        QVERIFY(waitLinkIdle(*f.link));
        QVERIFY(f.link->wlanChecked());
        if (duringWrite) {
            MemoryPage *page = f.window->memoryPage();
            page->B_LadenClick();
            QVERIFY(waitLinkIdle(*f.link));
            f.dialogs.defaultAnswer = true;
            page->B_SpeichernClick();
            QVERIFY(f.link->exchangeRunning());
        }
        // Frames nobody asked for, for longer than any close may take.
        QVERIFY(f.sim().control("flood wlan:400000:20"));
        QTRY_VERIFY(f.sim().logLines().join('\n').contains(QStringLiteral("flood")));
        QElapsedTimer t;
        t.start();
        f.window->close();
        const qint64 took = t.elapsed();
        QVERIFY(f.window->isClosed());
        QVERIFY2(took < 1000, qPrintable(QStringLiteral("the close took %1 ms").arg(took)));
        QVERIFY(!f.link->tcpConnected());
    }

    // "Find WLAN Connection" to an access point whose probe gets through but
    // whose connection is never accepted: the close ends the connect at
    // once (it used to wait out the connect's 5 s), and "LMK doesn't respond
    // to WLAN!" never appears.
    void closeDuringAWlanConnect() {
        QVERIFY(f.start({}, Transport::None));
        StalledAccessPoint ap(0);
        QVERIFY(ap.port() != 0);
        f.link->setEndpoint(QStringLiteral("127.0.0.1"), ap.port());
        f.window->MI_WLANClick();
        QVERIFY(f.link->exchangeRunning());
        QTRY_VERIFY(ap.connectHanging());
        QElapsedTimer t;
        t.start();
        f.window->close();
        const qint64 took = t.elapsed();
        QVERIFY(f.window->isClosed());
        QVERIFY2(took < 1000, qPrintable(QStringLiteral("the close took %1 ms").arg(took)));
        // What the link reported before it stopped has reached the window.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.dialogs.texts, QStringList());
        QVERIFY(!f.link->tcpConnected());
    }
};

QTEST_MAIN(TstLinkClose)
#include "tst_linkclose.moc"
