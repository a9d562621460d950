// What one exchange guarantees, over WLAN and over the simulated USB
// library, against lmk-sim: replies go to whoever asked (whatever page is
// shown), a late reply is never the next request's answer, a slot reply
// nobody asked for changes nothing, one operation at a time (the live
// mirror gives way), and nothing follows a scan's abort byte.
#include "../app/WindowFixture.h"
#include "LinkIdle.h"
#include "LinkRequests.h"
#include "TestFiles.h"
#include "display/ScanOperation.h"
#include "display/ui/DisplayPage.h"
#include "memory/MemorySession.h"
#include "memory/MemorySlots.h"
#include "memory/SlotDocument.h"
#include "memory/SlotBackups.h"
#include "memory/SlotRecord.h"
#include "memory/SlotTransferOperation.h"
#include "memory/ui/MemoryPage.h"
#include "upload/SyncOperation.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace lmk;

class TstExchange : public QObject {
    Q_OBJECT
    WindowFixture f;

    static void transports() {
        QTest::addColumn<Transport>("transport");
        QTest::newRow("wlan") << Transport::Wlan;
        QTest::newRow("usb") << Transport::Usb;
    }
    QString name() const {
        QFETCH(Transport, transport);
        return transport == Transport::Usb ? QStringLiteral("usb") : QStringLiteral("wlan");
    }
    // The window against the simulator, started up (bootloader found).
    bool startWindow(const QStringList &options = {}) {
        QFETCH(Transport, transport);
        if (!f.start(options, transport))
            return false;
        f.window->FormCreate();
        if (!waitLinkIdle(*f.link))
            return false;
        QTest::qWait(100); // the version reply
        f.dialogs.clear();
        return true;
    }
    QByteArray simSlots() const {
        return test::fileContents(f.sim().stateDir() + QStringLiteral("/slots.bin"));
    }
    QList<QByteArray> sent() const { return f.sim().requests(name()); }

  private slots:
    void cleanup() { f.stop(); }

    // The memory page's read, a backup and the slots read for a comparison
    // with "USB Terminal" shown: the records go to the read, not into the
    // terminal box.
    void memoryTransfersWithTheTerminalPageShown_data() { transports(); }
    void memoryTransfersWithTheTerminalPageShown() {
        QVERIFY(startWindow());
        QVERIFY(QTest::qWaitFor([&] { return simSlots().size() == kSlotImageSize; }, 5000));
        f.window->showPage(kPageTerminal);
        QTest::qWait(200); // over USB the access-point settings answer the switch
        MemoryPage *page = f.window->memoryPage();
        page->B_LadenClick();
        QVERIFY(waitLinkIdle(*f.link));
        QCOMPARE(f.dialogs.texts, QStringList{});
        QCOMPARE(page->session().image().data(), simSlots());
        QTemporaryDir dir;
        // On the link thread, as the editor's backup and comparison run.
        const SlotBackupResult backup = runOnLink(*f.link, [&] {
            MemorySlots store(*f.link);
            return backupReceiverSlots(store, SlotBackupStore(dir.path()));
        });
        QVERIFY2(backup.ok(), qPrintable(backup.error));
        QCOMPARE(test::fileContents(backup.path), simSlots());
        const ReceiverSlots again = runOnLink(*f.link, [&] {
            MemorySlots store(*f.link);
            return readReceiverSlots(store);
        });
        QVERIFY2(again.ok(), qPrintable(again.error));
        QCOMPARE(again.image, simSlots());
        // No record ended up as text.
        QVERIFY(f.child<QWidget>("M_Chat")->property("plainText").toString().size() < 400);
        QVERIFY(f.link->terminalMode());
    }

    // A reply that comes after its request timed out arrives before the next
    // operation's first request goes out: it is dropped, not read as that
    // request's answer (the answer 55 would refuse the clear).
    void lateReplyNotTakenByTheNextRequest_data() { transports(); }
    void lateReplyNotTakenByTheNextRequest() {
        QFETCH(Transport, transport);
        QVERIFY(f.start({"--mode", "config", "--fault", "55#1:delay=1400"}, transport));
        int dropped = 0;
        connect(f.link.get(), &DeviceLink::staleInputDropped, this, [&] { ++dropped; });
        const bool done = runOnLink(*f.link, [&] {
            if (transport == Transport::Usb) {
                if (f.link->openUsb() == 0)
                    return false;
            } else {
                f.link->startupWlan();
            }
            SyncOperation sync(*f.link);
            const SyncResult r = sync.run();
            if (r.firstAnswer != -1 || r.end != ExchangeEnd::Timeout)
                return false;
            MemorySlots store(*f.link);
            SlotTransferOperation clear(store);
            return clear.clearAll() == SlotTransferOperation::Outcome::Done &&
                   clear.lastSlot() == kSlotCount;
        });
        QVERIFY(done);
        QTRY_VERIFY(dropped > 0);
        // The clear's first request went out after the late reply had come.
        const QList<QByteArray> log = sent();
        QCOMPARE(log.first(), QByteArray(1, '\x55'));
        QCOMPARE(log.count(QByteArray(1, '\x55')), 1);
        QCOMPARE(quint8(log.last().at(0)), quint8(0x11));
    }

    // A slot reply nobody asked for neither changes nor grows the image, and
    // the read after it is whole.
    void unaskedSlotReplyLeavesTheImageAlone_data() { transports(); }
    void unaskedSlotReplyLeavesTheImageAlone() {
        QVERIFY(startWindow());
        MemorySession &store = f.window->memoryPage()->session();
        const QByteArray before = store.image().data();
        QSignalSpy frames(f.link.get(), &DeviceLink::frameDelivered);
        QSignalSpy changed(&store.document(), &SlotDocument::changed);
        for (int i = 0; i < 3; ++i)
            QVERIFY(runOnLink(*f.link, [&] { return f.link->sendUnasked(QByteArray(1, '\x10')); }));
        QTRY_COMPARE(frames.size(), 3);
        QCOMPARE(store.image().data(), before);
        QVERIFY(changed.isEmpty());
        f.window->memoryPage()->B_LadenClick();
        QVERIFY(waitLinkIdle(*f.link));
        QCOMPARE(store.image().size(), qint64(kSlotImageSize));
    }

    // A memory read while the live mirror runs stops the mirror first; the
    // read gets every record (slot 1 included), "Live" is unchecked.
    void memoryReadStopsTheLiveMirror_data() { transports(); }
    void memoryReadStopsTheLiveMirror() {
        QVERIFY(startWindow());
        QVERIFY(QTest::qWaitFor([&] { return simSlots().size() == kSlotImageSize; }, 5000));
        f.window->showPage(kPageDisplay);
        DisplayPage *display = f.window->displayPage();
        f.child<QSpinBox>("SE_B")->setValue(30);
        auto *live = f.child<QCheckBox>("CB_Live");
        int frames = 0;
        bool read = false;
        connect(&display->scanOperation(), &ScanOperation::runningChanged, this,
                [&](bool running) { frames += !running; });
        connect(&display->scanOperation(), &ScanOperation::counterChanged, this,
                [&](const QString &text) {
                    if (frames < 2 || text != QLatin1String("10") || read)
                        return;
                    read = true; // the user asks for the slots while Live runs
                    f.window->memoryPage()->B_LadenClick();
                });
        live->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(read && !display->liveRunning(), 20000);
        QVERIFY(waitLinkIdle(*f.link));
        QCOMPARE(f.dialogs.texts, QStringList{});
        QCOMPARE(f.window->memoryPage()->session().image().data(), simSlots());
        QVERIFY(!live->isChecked());
        QVERIFY(!f.link->exchangeRunning());
    }

    // A second operation while one runs that does not give way is refused
    // with the running one's name; nothing of it is sent.
    void secondOperationRefused_data() { transports(); }
    void secondOperationRefused() {
        QVERIFY(startWindow());
        DisplayPage *display = f.window->displayPage();
        QString refusal;
        int before = 0;
        connect(&display->scanOperation(), &ScanOperation::counterChanged, this,
                [&](const QString &text) {
                    if (text != QLatin1String("5") || !refusal.isEmpty())
                        return;
                    before = int(sent().size());
                    f.window->memoryPage()->B_LadenClick(); // refused at once
                    refusal = f.dialogs.texts.value(0);
                });
        display->B_DispcpyClick();
        QVERIFY(waitLinkIdle(*f.link));
        QCOMPARE(refusal, operationBusyText(QStringLiteral("Scan")));
        QCOMPARE(f.dialogs.texts.last(), QStringLiteral("All data received!"));
        for (const QByteArray &r : sent().mid(before))
            QVERIFY(quint8(r.at(0)) != 0x10);
    }

    // After the abort byte nothing more goes out for that scan, however
    // often the live mirror is stopped by a page change.
    void nothingAfterTheAbortByte_data() { transports(); }
    void nothingAfterTheAbortByte() {
        // Every reply 3 ms late: a frame of 40 columns takes long enough
        // that each stop below lands inside a running frame.
        QVERIFY(startWindow({QStringLiteral("--delay"), QStringLiteral("3")}));
        f.window->showPage(kPageDisplay);
        DisplayPage *display = f.window->displayPage();
        f.child<QSpinBox>("SE_B")->setValue(40);
        auto *live = f.child<QCheckBox>("CB_Live");
        int stops = 0;
        // Counts come gathered and queued: those of a frame that was already
        // stopped may still arrive. Only a frame that began since the last
        // stop is stopped again.
        bool fresh = false;
        QObject scope; // nothing below outlives this test
        connect(&display->scanOperation(), &ScanOperation::scanStarted, &scope,
                [&] { fresh = true; });
        connect(&display->scanOperation(), &ScanOperation::counterChanged, &scope,
                [&](const QString &text) {
                    // Progress comes gathered: a count may be skipped.
                    if (!fresh || stops >= 6 || text.toInt() < 3)
                        return;
                    fresh = false;
                    ++stops;
                    f.window->showPage(kPageUpdate); // stops the mirror: abort byte
                    if (stops < 6)
                        QTimer::singleShot(50, &scope, [&] {
                            f.window->showPage(kPageDisplay);
                            live->setChecked(true);
                        });
                });
        live->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(stops == 6 && !display->liveRunning(), 20000);
        QVERIFY(waitLinkIdle(*f.link));
        const QList<QByteArray> log = sent();
        int aborts = 0;
        for (int i = 0; i < log.size(); ++i) {
            if (log[i] != QByteArray(1, '\x0a'))
                continue;
            ++aborts;
            for (int j = i + 1; j < log.size() && quint8(log[j].at(0)) != 0x08; ++j)
                QVERIFY2(log[j] != QByteArray(1, '\0'),
                         qPrintable(QStringLiteral("acknowledgement after abort %1").arg(aborts)));
        }
        QCOMPARE(aborts, 6);
    }
};

QTEST_MAIN(TstExchange)
#include "tst_exchange.moc"
