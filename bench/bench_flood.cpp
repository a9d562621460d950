// Flood benchmark: the receiver sends frames nobody asked for, about 1 MB/s
// for a minute (lmk-sim --control, "flood"), to a window that is open and
// idle, over the simulated USB library (or WLAN). Does the program stay
// bounded and responsive?
//
// Prints resident memory (VmRSS before, every 10 s, at the end of the flood
// and after it; the growth at the end and at most, and VmHWM), the CPU time
// the program spent, the longest gap of the window's thread (BenchFigures.h)
// and the longest wait of an event posted to the window's thread from
// outside, 10 times a second: how long what the window is asked to do waits
// behind the flood. After the flood it waits (at most --drain seconds) until
// such an event gets through within 100 ms and prints how long that took.
// With the window on the terminal page over USB it also types a line once a
// second (posted from another thread, as a key would come) and notes how
// long it took until the link sent it, and it prints the window thread's
// share of a core over the flood.
// Goals: growth at most 20 MB, longest gap below 16 ms; on the terminal
// page at 1 MB/s at most 10 % of a core and a typed line out within 300 ms.
//
//   bench_flood [--seconds N] [--rate BYTES_PER_S] [--frame BYTES]
//               [--link usb|wlan] [--page update|terminal] [--drain S]
// Defaults: 60 s, 1000000 bytes/s, frames of 64 bytes, usb, update page,
// drain 60 s.
#include "BenchFigures.h"
#include "ScriptedDialogs.h"
#include "SimProcess.h"
#include "app/TFMain.h"
#include "link/DeviceLink.h"
#include "terminal/ui/TerminalPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace lmk;

namespace {

using Clock = std::chrono::steady_clock;

// Posts an event to the window's thread every 100 ms from a thread of its
// own, and notes how long each one waited before it was handled.
class QueueProbe : public QObject {
public:
    static inline const QEvent::Type kType = QEvent::Type(QEvent::registerEventType());

    class ProbeEvent : public QEvent {
    public:
        ProbeEvent() : QEvent(kType), posted(Clock::now()) {}
        Clock::time_point posted;
    };

    QueueProbe() {
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_lock);
            while (!m_stop) {
                QCoreApplication::postEvent(this, new ProbeEvent);
                m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stop; });
            }
        });
    }
    ~QueueProbe() override {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
        QCoreApplication::removePostedEvents(this);
    }

    // Longest wait since arm(), and since the last call, in ms.
    void arm() { m_longestMs = m_recentMs = 0; }
    double longestMs() const { return m_longestMs; }
    double takeRecentMs() { return std::exchange(m_recentMs, 0.0); }
    double lastMs() const { return m_lastMs; }
    int handled() const { return m_handled; }

    bool event(QEvent *e) override {
        if (e->type() != kType)
            return QObject::event(e);
        m_lastMs = std::chrono::duration<double, std::milli>(
                       Clock::now() - static_cast<ProbeEvent *>(e)->posted)
                       .count();
        m_longestMs = std::max(m_longestMs, m_lastMs);
        m_recentMs = std::max(m_recentMs, m_lastMs);
        ++m_handled;
        return true;
    }

private:
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    double m_longestMs = 0;
    double m_recentMs = 0;
    double m_lastMs = 0;
    int m_handled = 0;
};

// Types a line on the terminal page once a second: the "key" is an event
// posted to the window's thread from a thread of its own; the line's time is
// from that post until the link thread sends its frame (0x19 ...).
class TypingProbe : public QObject {
public:
    static inline const QEvent::Type kType = QEvent::Type(QEvent::registerEventType());

    TypingProbe(DeviceLink &link, TerminalPage &page) : m_page(page) {
        QObject::connect(
            &link, &DeviceLink::requestSent, this,
            [this](const QByteArray &bytes, const QString &) {
                if (bytes.isEmpty() || quint8(bytes[0]) != 0x19)
                    return;
                std::lock_guard<std::mutex> g(m_lock);
                if (m_typed.empty())
                    return;
                m_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m_typed.front())
                                   .count());
                m_typed.erase(m_typed.begin());
            },
            Qt::DirectConnection);
        m_thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_lock);
            while (!m_stop) {
                m_typed.push_back(Clock::now());
                QCoreApplication::postEvent(this, new QEvent(kType));
                m_wake.wait_for(lock, std::chrono::milliseconds(1000), [this] { return m_stop; });
            }
        });
    }
    ~TypingProbe() override { stop(); }
    void stop() {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        QCoreApplication::removePostedEvents(this);
    }
    // The lines' times so far (ms), and how many were typed but not sent.
    std::vector<double> times() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_ms;
    }
    int unsent() {
        std::lock_guard<std::mutex> g(m_lock);
        return int(m_typed.size());
    }
    bool event(QEvent *e) override {
        if (e->type() != kType)
            return QObject::event(e);
        m_page.M_ChatKeyUp(QStringLiteral("ver"));
        return true;
    }

private:
    TerminalPage &m_page;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<Clock::time_point> m_typed;
    std::vector<double> m_ms;
    bool m_stop = false;
};

// Runs the application's own event loop for `ms` (the bench is its main).
// The window's thread runs its events for `ms`. (Not QCoreApplication::
// quit(): in a GUI application that asks every window to close.)
void runFor(int ms) { QTest::qWait(ms); }

double mb(qint64 kib) { return double(kib) / 1024.0; }

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int seconds = 60, rate = 1000000, frameBytes = 64, drainS = 60;
    QString transport = QStringLiteral("usb"), pageName = QStringLiteral("update");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = true;
        if (a == QLatin1String("--seconds"))
            seconds = next.toInt(&ok);
        else if (a == QLatin1String("--rate"))
            rate = next.toInt(&ok);
        else if (a == QLatin1String("--frame"))
            frameBytes = next.toInt(&ok);
        else if (a == QLatin1String("--drain"))
            drainS = next.toInt(&ok);
        else if (a == QLatin1String("--link") &&
                 (next == QLatin1String("usb") || next == QLatin1String("wlan")))
            transport = next;
        else if (a == QLatin1String("--page") &&
                 (next == QLatin1String("update") || next == QLatin1String("terminal")))
            pageName = next;
        else
            ok = false;
        if (!ok || seconds < 1 || drainS < 0) {
            std::fprintf(stderr, "usage: bench_flood [--seconds N] [--rate BYTES_PER_S] "
                                 "[--frame BYTES] [--link usb|wlan] [--page update|terminal] "
                                 "[--drain S]\n");
            return 2;
        }
        ++i;
    }
    const bool usb = transport == QLatin1String("usb");

    ScriptedDialogs dialogs;
    SimProcess sim;
    if (!sim.start({QStringLiteral("--control"), QStringLiteral("--mode"), QStringLiteral("boot")})) {
        std::fprintf(stderr, "lmk-sim did not start\n");
        return 1;
    }
    if (usb)
        sim.useUsb();
    else
        SimProcess::noUsb();
    auto link = std::make_unique<DeviceLink>();
    link->setEndpoint(QStringLiteral("127.0.0.1"), sim.port());
    auto window = std::make_unique<TFMain>(*link);
    window->show();
    {
        // FormCreate returns at once; start-up runs on the link thread.
        QSignalSpy started(window.get(), &TFMain::startupFinished);
        window->FormCreate();
        started.wait(30000);
        lmkbench::waitOperationEnd(*link);
    }
    if (usb != link->usbOpen() || (!usb && !link->wlanChecked())) {
        std::fprintf(stderr, "the window found no %s connection\n", qPrintable(transport));
        return 1;
    }
    window->showPage(pageName == QLatin1String("terminal") ? 2 : 0);
    runFor(1000); // start-up settles (over USB the terminal page asks for its form)
    dialogs.clear();

    std::printf("flood of frames nobody asked for: %s, %d bytes/s for %d s, frames of %d bytes, "
                "window on the %s page\n",
                qPrintable(transport), rate, seconds, frameBytes, qPrintable(pageName));
    const lmkbench::Resident before = lmkbench::residentKiB();
    std::printf("resident before: %.1f MB (peak so far %.1f MB)\n", mb(before.rssKiB),
                mb(before.hwmKiB));
    std::fflush(stdout);

    lmkbench::WindowGapMeter gaps;
    QueueProbe probe;
    qint64 peakKiB = before.rssKiB;
    QTimer sampler; // once a second: next to nothing
    int tick = 0;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const qint64 rss = lmkbench::residentKiB().rssKiB;
        peakKiB = std::max(peakKiB, rss);
        if (++tick % 10 == 0) {
            std::printf("  %3d s: resident %.1f MB, longest wait of a posted event %.1f ms\n", tick,
                        mb(rss), probe.takeRecentMs());
            std::fflush(stdout);
        }
    });

    const QString rule = QStringLiteral("%1:%2:%3:%4").arg(transport).arg(rate).arg(seconds).arg(frameBytes);
    probe.arm();
    std::unique_ptr<TypingProbe> typing;
    if (usb && pageName == QLatin1String("terminal"))
        typing = std::make_unique<TypingProbe>(*link, *window->terminalPage());
    const double cpu0 = lmkbench::cpuMs();
    const double windowCpu0 = lmkbench::threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    if (!sim.control(QStringLiteral("flood ") + rule)) {
        std::fprintf(stderr, "the simulator refused the flood %s; its last lines:\n", qPrintable(rule));
        const QStringList lines = sim.logLines();
        for (const QString &line : lines.mid(qMax<qsizetype>(0, lines.size() - 12)))
            std::fprintf(stderr, "  %s\n", qPrintable(line));
        return 1;
    }
    gaps.arm();
    sampler.start(1000);
    runFor(seconds * 1000);
    gaps.disarm();
    const double floodWallMs = double(wall.nsecsElapsed()) / 1e6;
    const double cpu = lmkbench::cpuMs() - cpu0;
    const double windowCpu = lmkbench::threadCpuMs() - windowCpu0;
    if (typing) {
        runFor(500); // the last line's way out
        typing->stop();
    }
    const double gapMs = gaps.longestMs();
    const double busyMs = gaps.longestBusyMs();
    const lmkbench::Resident atEnd = lmkbench::residentKiB();
    peakKiB = std::max(peakKiB, atEnd.rssKiB);
    const double floodWaitMs = probe.longestMs();

    // After the flood: how long until what the window is asked to do gets
    // through within 100 ms again.
    QElapsedTimer drain;
    drain.start();
    const int handledAtEnd = probe.handled();
    bool drained = false;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (probe.handled() > handledAtEnd + 1 && probe.lastMs() < 100) {
            drained = true;
            QCoreApplication::quit();
        } else if (drain.elapsed() > drainS * 1000) {
            QCoreApplication::quit();
        }
    });
    check.start(50);
    QCoreApplication::exec();
    check.stop();
    sampler.stop();
    const double drainMs = double(drain.elapsed());
    const double longestWaitMs = probe.longestMs();
    const lmkbench::Resident after = lmkbench::residentKiB();
    peakKiB = std::max(peakKiB, after.rssKiB);

    const double growthEnd = mb(atEnd.rssKiB - before.rssKiB);
    const double growthPeak = mb(peakKiB - before.rssKiB);
    std::printf("resident at the end of the flood: %.1f MB (growth %.1f MB), at most %.1f MB "
                "(growth %.1f MB), after it %.1f MB, peak VmHWM %.1f MB\n",
                mb(atEnd.rssKiB), growthEnd, mb(peakKiB), growthPeak, mb(after.rssKiB),
                mb(after.hwmKiB));
    std::printf("longest wait of a posted event: %.1f ms during the flood, %.1f ms with the time "
                "after it; after the flood the window took %s\n",
                floodWaitMs, longestWaitMs,
                drained ? qPrintable(QStringLiteral("%1 ms to answer within 100 ms again")
                                         .arg(drainMs, 0, 'f', 0))
                        : qPrintable(QStringLiteral("longer than %1 s to catch up").arg(drainS)));
    std::printf("longest gap of the window's thread: %.1f ms; within one gap it ran at most "
                "%.1f ms\n",
                gapMs, busyMs);
    std::printf("the window's thread: %.1f ms of CPU over the flood, %.1f %% of a core\n", windowCpu,
                100.0 * windowCpu / floodWallMs);
    if (typing) {
        std::vector<double> t = typing->times();
        std::sort(t.begin(), t.end());
        std::printf("typed lines: %d sent, %d not sent; from the key to the link: median %.1f ms, "
                    "longest %.1f ms\n",
                    int(t.size()), typing->unsent(), t.empty() ? 0.0 : t[t.size() / 2],
                    t.empty() ? 0.0 : t.back());
    }
    std::printf("goals: growth <= 20 MB, longest gap < 16 ms; window messages: %d\n\n",
                int(dialogs.texts.size()));
    const std::string name = "flood " + std::to_string(rate / 1000) + " kB/s " +
                             std::to_string(seconds) + " s, " + pageName.toStdString() + " page";
    lmkbench::printTableHeader();
    lmkbench::printTableRow(name.c_str(), qPrintable(transport), floodWallMs, cpu, -1, -1, gapMs);
    std::printf("\n| bench | link | rss before MB | growth at end MB | growth at most MB | "
                "VmHWM MB | longest posted-event wait ms | caught up after ms |\n"
                "|---|---|---:|---:|---:|---:|---:|---:|\n"
                "| %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f | %s |\n",
                name.c_str(), qPrintable(transport), mb(before.rssKiB), growthEnd, growthPeak,
                mb(after.hwmKiB), longestWaitMs,
                drained ? QByteArray::number(drainMs, 'f', 0).constData() : "-");
    std::fflush(stdout);

    if (usb)
        link->closeUsb();
    window.reset();
    link.reset();
    SimProcess::noUsb();
    return 0;
}
