// The link and every operation run on a thread of their own: the window
// only asks and shows. A box held open does not stop a transfer, a stream
// of task lists does not nest, the keep-alive's answer is its own, the USB
// delivery queue stays bounded, a late reply is not the next request's,
// and nothing goes out in the middle of another operation.

#include "../app/WindowFixture.h"
#include "CtlRun.h"
#include "LinkIdle.h"
#include "LinkRequests.h"

#include "display/ui/DisplayPage.h"
#include "link/DeliveryQueue.h"
#include "link/Exchange.h"
#include "memory/MemoryImage.h"
#include "memory/MemorySlots.h"
#include "memory/SlotRecord.h"
#include "memory/SlotTransferOperation.h"
#include "memory/ui/MemoryPage.h"
#include "upload/SyncOperation.h"
#include "terminal/ui/ChatMemo.h"
#include "upload/ui/UpdatePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace lmk;

namespace {
// An information box held open for `ms` on the window's thread (its own
// event loop, as a real box has), meanwhile `during` is called once a
// second.
void holdBoxOpen(int ms, const std::function<void()> &during = {}) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("LMK"), QStringLiteral("Held open"));
    QTimer tick;
    if (during) {
        QObject::connect(&tick, &QTimer::timeout, &box, during);
        tick.start(1000);
    }
    QTimer::singleShot(ms, &box, &QMessageBox::accept);
    box.exec();
}

// Frames of a task list with no entries (12 bytes each, "No Tasks found!").
QString taskListFlood(int frames) {
    return QStringLiteral("0b:raw=0c0000000b00000000000000*%1").arg(frames);
}
} // namespace

class TstLinkThread : public QObject {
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
    bool startWindow(const QStringList &options) {
        QFETCH(Transport, transport);
        if (!f.start(options, transport))
            return false;
        f.window->FormCreate();
        if (!waitLinkIdle(*f.link))
            return false;
        f.dialogs.clear();
        return true;
    }
    int sentCount() const { return f.sim().requests(name()).size(); }

  private slots:
    void cleanup() { f.stop(); }

    // A box held open 5 s during an upload: the packets go on meanwhile and
    // the upload ends in success (it used to stop and time out).
    void uploadGoesOnUnderAnOpenBox_data() { transports(); }
    void uploadGoesOnUnderAnOpenBox() {
        QVERIFY(startWindow({"--mode", "boot", "--delay", "25"}));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LMK35.RPD"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(48 * 1024, '\x5a'));
        file.close();
        UpdatePage *page = f.window->updatePage();
        page->selectUploadFile(path);
        page->B_StartClick();
        const int before = sentCount();
        QList<int> seen;
        holdBoxOpen(5000, [&] { seen << sentCount(); });
        QVERIFY2(seen.size() >= 2 && seen.last() > seen.first() && seen.first() >= before,
                 qPrintable(QStringLiteral("requests while the box was open: %1 -> %2")
                                .arg(seen.value(0))
                                .arg(seen.value(seen.size() - 1))));
        QVERIFY(waitLinkIdle(*f.link));
        QTRY_COMPARE(f.dialogs.texts,
                     QStringList{QStringLiteral("File transfer finished successfully!")});
    }

    // The same for a slot write: all 63 slots are written while the box is
    // open.
    void slotWriteGoesOnUnderAnOpenBox_data() { transports(); }
    void slotWriteGoesOnUnderAnOpenBox() {
        QVERIFY(startWindow({"--mode", "boot", "--delay", "20"}));
        MemoryPage *page = f.window->memoryPage();
        page->B_LadenClick();
        QVERIFY(waitLinkIdle(*f.link));
        QCOMPARE(page->session().image().size(), qint64(kSlotImageSize));
        f.dialogs.clear();
        const int before = sentCount();
        page->B_SpeichernClick();
        QList<int> seen;
        holdBoxOpen(5000, [&] { seen << sentCount(); });
        QVERIFY(seen.size() >= 2 && seen.last() > seen.first() && seen.first() >= before);
        QVERIFY(waitLinkIdle(*f.link));
        int writes = 0;
        for (const QByteArray &r : f.sim().requests(name()).mid(before))
            writes += quint8(r.at(0)) == 0x11;
        QCOMPARE(writes, kSlotCount);
        for (const QString &t : f.dialogs.texts)
            QVERIFY2(!t.contains(QLatin1String("stopped")) && !t.contains(QLatin1String("Timeout")),
                     qPrintable(t));
    }

    // 8000 task lists in answer to one search: the first ends the search,
    // the others are dropped one after the other (no nested reading, no
    // crash).
    void taskListFloodEndsTheSearch_data() { transports(); }
    void taskListFloodEndsTheSearch() {
        QVERIFY(startWindow({"--mode", "boot", "--fault", taskListFlood(8000)}));
        UpdatePage *page = f.window->updatePage();
        QVERIFY(page->bootActive());
        page->setTargetIndex(1);
        page->B_SearchClick();
        QVERIFY(waitLinkIdle(*f.link));
        QTRY_COMPARE(f.dialogs.texts, QStringList{QStringLiteral("Transfer finished!")});
        QCOMPARE(f.child<QComboBox>("CB_Tasks")->currentText(), QStringLiteral("No Tasks found!"));
        // The link is still there for the next operation.
        page->B_SyncClick();
        QVERIFY(waitLinkIdle(*f.link));
        QTRY_VERIFY(page->bootActive());
    }

    void taskListFloodInLmkctl() {
        SimProcess sim;
        QVERIFY(sim.start({"--mode", "boot", "--fault", taskListFlood(8000)}));
        const test::CtlRun r = test::runCtl(
            {"tasks"}, {}, {},
            {{QStringLiteral("LMK_PORT"), QString::number(sim.port())}});
        QVERIFY2(r.rc == 0, r.err.constData());
        QVERIFY(r.out.contains("No Tasks found!"));
    }

    // The keep-alive's answer (5A 00 00 00) is its own: the terminal page
    // shows nothing of it, neither when it comes in time nor when it comes
    // after the keep-alive's 200 ms (then it is a late reply, dropped like
    // any other; it used to show as "Z" and three boxes).
    void keepAliveAnswerIsNotTerminalText_data() {
        QTest::addColumn<QStringList>("simOptions");
        QTest::newRow("in time") << QStringList{"--mode", "boot"};
        QTest::newRow("late") << QStringList{"--mode", "boot", "--fault", "wlan:55:delay=400"};
    }
    void keepAliveAnswerIsNotTerminalText() {
        QFETCH(QStringList, simOptions);
        QVERIFY(f.start(simOptions, Transport::Wlan));
        f.window->FormCreate();
        QVERIFY(waitLinkIdle(*f.link));
        f.window->showPage(kPageTerminal);
        QVERIFY(waitLinkIdle(*f.link));
        auto *chat = f.child<QPlainTextEdit>("M_Chat");
        chat->clear();
        const int before = f.sim().requests("wlan").count(QByteArray(1, '\x55'));
        f.link->setKeepAliveIntervalForTest(200);
        QTRY_VERIFY_WITH_TIMEOUT(
            f.sim().requests("wlan").count(QByteArray(1, '\x55')) >= before + 3, 10000);
        f.link->setKeepAliveIntervalForTest(60000);
        // A request after them: it waits for the late answers, so they have
        // all been read when it has its own.
        const ExchangeResult r =
            runOnLink(*f.link, [&] { return requestOnce(*f.link, QByteArray(1, char(0x12))); });
        QCOMPARE(r.end, ExchangeEnd::Finished);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(chat->toPlainText(), QString());
    }

    // "Find USB Device" while the receiver floods the USB link (16 MB/s):
    // the library's reader may wait for room in the full delivery queue,
    // which the reopen closes first. Every search ends, and so does the
    // window (the reopen used to deadlock in about two tries of five).
    void findUsbDeviceDuringAFlood() {
        QVERIFY(f.start({"--control", "--mode", "boot"}, Transport::Usb));
        f.window->FormCreate();
        QVERIFY(waitLinkIdle(*f.link));
        QVERIFY(f.link->usbOpen());
        QVERIFY(f.sim().control(QStringLiteral("flood usb:16000000:60")));
        for (int i = 0; i < 5; ++i) {
            f.dialogs.clear();
            f.window->MI_USBClick();
            QVERIFY2(waitLinkIdle(*f.link, 10000), qPrintable(QStringLiteral("search %1").arg(i + 1)));
            QVERIFY(f.link->usbOpen());
            // The flood goes on over the new connection.
            if (i < 4)
                QVERIFY(f.sim().control(QStringLiteral("flood usb:16000000:60")));
        }
        QElapsedTimer t;
        t.start();
        f.window->close();
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
    }

    // A USB flood of frames nobody asked for, delivered as fast as the
    // library's thread can: the delivery queue never holds more than its
    // bound (the delivering thread waits instead), and every frame is
    // handled in the end.
    void usbFloodStaysBounded() {
        QVERIFY(f.start({"--mode", "boot"}, Transport::Usb));
        f.window->FormCreate();
        QVERIFY(waitLinkIdle(*f.link));
        constexpr int kFrames = 40000;
        std::atomic<int> pushed{0};
        std::thread library([&] {
            const QByteArray frame = QByteArray::fromHex("0200000002000000");
            for (int i = 0; i < kFrames; ++i, ++pushed)
                f.link->deliverUsbFrame(frame);
        });
        const DeliveryQueue &queue = f.link->deliveryQueue();
        int most = 0;
        while (pushed.load() < kFrames) {
            most = qMax(most, queue.frames());
            QTest::qWait(2);
        }
        library.join();
        QTRY_COMPARE(queue.frames(), 0);
        QVERIFY(most <= DeliveryQueue::kMaxFrames);
        QVERIFY(queue.peakFrames() <= DeliveryQueue::kMaxFrames);
        QVERIFY(queue.peakBytes() <= DeliveryQueue::kMaxBytes);
        // The link is free for the next request.
        f.window->updatePage()->B_SyncClick();
        QVERIFY(waitLinkIdle(*f.link));
        QVERIFY(f.window->updatePage()->bootActive());
    }

    // Terminal text at 16 MB/s over USB while the window is too busy to take
    // any: what waits for the window stays bounded (it used to hold the
    // whole flood, hundreds of MB), and the page says how many bytes it
    // could not show.
    void terminalFloodStaysBounded() {
        QVERIFY(f.start({"--control", "--mode", "boot"}, Transport::Usb));
        f.window->FormCreate();
        QVERIFY(waitLinkIdle(*f.link));
        f.window->showPage(kPageTerminal);
        QVERIFY(waitLinkIdle(*f.link));
        auto *chat = f.child<ChatMemo>("M_Chat");
        QVERIFY(chat);
        std::atomic<qint64> delivered{0};
        QObject::connect(f.link.get(), &DeviceLink::frameDelivered, f.link.get(),
                         [&delivered](const QByteArray &p) { delivered += p.size(); },
                         Qt::DirectConnection);
        qint64 shown = 0;
        QObject::connect(chat, &ChatMemo::textReceived, chat,
                         [&shown](const QString &text) { shown += text.size(); });
        QVERIFY(f.sim().control(QStringLiteral("flood usb:16000000:3")));
        // The window's thread takes no events until the flood is over.
        QElapsedTimer t;
        t.start();
        qint64 seen = -1;
        while (t.elapsed() < 30000 && (t.elapsed() < 3000 || delivered.load() != seen)) {
            seen = delivered.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        QVERIFY2(delivered.load() > 2 * DeviceLink::kTerminalHeldBytes,
                 qPrintable(QStringLiteral("only %1 bytes came").arg(delivered.load())));
        QTRY_VERIFY(chat->toPlainText().contains(QStringLiteral("bytes not shown")));
        QVERIFY(waitLinkIdle(*f.link));
        QCoreApplication::sendPostedEvents();
        // At most what was held and one list on its way, and the words.
        QVERIFY2(shown <= 2 * DeviceLink::kTerminalHeldBytes + 200,
                 qPrintable(QStringLiteral("%1 of %2 bytes shown").arg(shown).arg(delivered.load())));
    }

    // A reply 2.5 s after its request, which timed out after 1 s: the next
    // operation's first request waits for it and drops it (the 55 would
    // refuse the clear).
    void lateReplyAfterTwoAndAHalfSeconds_data() { transports(); }
    void lateReplyAfterTwoAndAHalfSeconds() {
        QFETCH(Transport, transport);
        QVERIFY(f.start({"--mode", "config", "--fault", "55#1:delay=2500"}, transport));
        f.window->FormCreate(); // the start-up sync times out
        QVERIFY(waitLinkIdle(*f.link));
        QVERIFY(!f.window->updatePage()->configActive());
        const auto [outcome, last] = runOnLink(*f.link, [&] {
            MemorySlots store(*f.link);
            SlotTransferOperation clear(store);
            const auto o = clear.clearAll();
            return std::pair{o, clear.lastSlot()};
        });
        QCOMPARE(outcome, SlotTransferOperation::Outcome::Done);
        QCOMPARE(last, kSlotCount);
    }

    // "USB Terminal" chosen during a USB scan: its 0D 01 goes out only after
    // the scan has ended, and the scan completes.
    void pageChangeWaitsForTheScan() {
        QVERIFY(f.start({"--mode", "boot", "--delay", "2"}, Transport::Usb));
        f.window->FormCreate();
        QVERIFY(waitLinkIdle(*f.link));
        f.dialogs.clear();
        const int before = f.sim().requests("usb").size();
        f.window->displayPage()->B_DispcpyClick();
        QTRY_VERIFY(f.sim().requests("usb").size() > before + 20);
        f.window->showPage(kPageTerminal);
        QVERIFY(waitLinkIdle(*f.link));
        QTRY_COMPARE(f.dialogs.texts, QStringList{QStringLiteral("All data received!")});
        QTRY_VERIFY(f.sim().requests("usb").contains(QByteArray::fromHex("0d01")));
        const QList<QByteArray> log = f.sim().requests("usb").mid(before);
        const qsizetype sw = log.indexOf(QByteArray::fromHex("0d01"));
        qsizetype lastAck = -1;
        for (qsizetype i = 0; i < log.size(); ++i)
            if (log[i] == QByteArray(1, '\0'))
                lastAck = i;
        QVERIFY2(sw > lastAck, qPrintable(QStringLiteral("0D 01 at %1, last ack at %2").arg(sw).arg(lastAck)));
    }

    // Live checked and stopped again (a page change) while the link thread
    // is still busy with what came before: the mirror never starts, sends
    // nothing and the link is free afterwards (it used to forget the stop
    // and mirror on with "Live" unchecked).
    void liveStoppedBeforeItBegins() {
        QVERIFY(f.start({"--mode", "boot"}, Transport::Wlan));
        f.window->FormCreate();
        QVERIFY(waitLinkIdle(*f.link));
        f.window->showPage(kPageDisplay);
        DisplayPage *display = f.window->displayPage();
        auto *live = f.child<QCheckBox>("CB_Live");
        QVERIFY(live);
        std::atomic<bool> release{false};
        f.link->post([&release] {
            while (!release.load())
                std::this_thread::yield();
        });
        const qsizetype before = f.sim().requests("wlan").size();
        live->setChecked(true);
        QTRY_VERIFY(display->liveRunning()); // started, waiting for the link
        f.window->showPage(kPageUpdate);     // stops the mirror
        release = true;
        QVERIFY(waitLinkIdle(*f.link, 10000));
        QVERIFY(!display->liveRunning());
        QVERIFY(!live->isChecked());
        const QList<QByteArray> log = f.sim().requests("wlan").mid(before);
        for (const QByteArray &r : log)
            QVERIFY2(quint8(r.at(0)) != 0x08, "a scan request went out");
    }

    // "Cancel" clicked just after "Scan", before the link thread has begun
    // the scan: the scan ends aborted and sends nothing (the scan used to
    // forget the Abort when it began and copy the whole screen).
    void abortJustAfterScanIsNotLost() {
        QVERIFY(f.start({"--mode", "boot"}, Transport::Wlan));
        f.window->FormCreate();
        QVERIFY(waitLinkIdle(*f.link));
        f.window->showPage(kPageDisplay);
        QVERIFY(waitLinkIdle(*f.link));
        f.dialogs.clear();
        std::atomic<bool> release{false};
        f.link->post([&release] {
            while (!release.load())
                std::this_thread::yield();
        });
        const qsizetype before = f.sim().requests("wlan").size();
        DisplayPage *display = f.window->displayPage();
        display->B_DispcpyClick();
        display->B_AbortClick();
        release = true;
        QVERIFY(waitLinkIdle(*f.link, 10000));
        QTRY_COMPARE(f.dialogs.texts.size(), 1);
        QVERIFY2(f.dialogs.texts.first() != QStringLiteral("All data received!"),
                 qPrintable(f.dialogs.texts.first()));
        for (const QByteArray &r : f.sim().requests("wlan").mid(before))
            QVERIFY2(quint8(r.at(0)) != 0x08, "a scan request went out");
    }

    // "Find USB Device" and "Find WLAN Connection" during an upload are
    // refused with the upload's name; the upload goes on to its end.
    void findDuringUploadIsRefused_data() { transports(); }
    void findDuringUploadIsRefused() {
        QVERIFY(startWindow({"--mode", "boot", "--delay", "2"}));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LMK35.RPD"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(16 * 1024, '\x33'));
        file.close();
        f.window->updatePage()->selectUploadFile(path);
        f.window->updatePage()->B_StartClick();
        QCOMPARE(f.link->runningOperation(), QStringLiteral("Upload"));
        f.window->MI_USBClick();
        f.window->MI_WLANClick();
        const QString busy = operationBusyText(QStringLiteral("Upload"));
        QCOMPARE(f.dialogs.texts, (QStringList{busy, busy}));
        QVERIFY(waitLinkIdle(*f.link));
        QTRY_COMPARE(f.dialogs.texts.last(), QStringLiteral("File transfer finished successfully!"));
        QVERIFY(f.link->hasTransport());
    }
};

QTEST_MAIN(TstLinkThread)
#include "tst_linkthread.moc"
