// Closing the window while the receiver keeps sending: the close ends
// within a second, whatever runs on the link, and the WLAN connection is
// closed.
#include "../app/WindowFixture.h"
#include "LinkIdle.h"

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
};

QTEST_MAIN(TstLinkClose)
#include "tst_linkclose.moc"
