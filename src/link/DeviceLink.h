#pragma once
// The device link: the transports (USB through the USB library, WLAN over
// TCP), the reading of the WLAN byte stream into frames, the delivery of
// every frame as one WM_DEVICE_DATA event, its routing, discovery and
// keep-alive.
//
// Routing of a frame: while an Exchange runs (Exchange.h), the frame is its
// answer, whatever the window shows. Otherwise nobody asked for it: in
// terminal mode it leaves as terminalText(); a version reply is shown in the
// top row (usbDeviceText / wlanDeviceText); anything else is dropped
// (staleInputDropped()), so a late reply never changes anything.
//
// The link knows nothing about pages and shows nothing: a lost WLAN
// connection and an access point that does not answer leave as signals.
//
// Threads: the link, its transports and every operation run on one thread,
// the link thread (startThread(); lmkctl keeps the link on its main thread
// and simply blocks). There an exchange waits the way a blocking client
// does, on the socket or on the USB delivery queue, in slices of at most
// kLinkSliceMs, and never processes events; a frame is handled whole before
// the next is read. Between operations the link thread runs its own event
// loop (socket input, the keep-alive, posted jobs). The window starts an
// operation with startOperation() and learns its progress and outcome
// through queued signals; what it reads here (usbOpen(), wlanChecked(), the
// device texts, runningOperation(), terminalMode()) is safe from any thread.

#include "link/DeliveryQueue.h"
#include "link/FrameExtractor.h"
#include "link/UsbLibrary.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>

class QTcpSocket;
class QThread;

namespace lmk {

class Exchange;

constexpr quint16 kDefaultPort = 55555;
constexpr int kKeepAliveMs = 30000;
// The receiver's host name on its own access point.
inline constexpr const char *kDefaultHost = "lmk5x.local";
// TCP_Client's connect has no time-out of its own in the protocol; the link
// still gives up after this long, so that nothing waits forever.
constexpr int kConnectLimitMs = 5000;
constexpr int kProbeMs = 500;
// After a request that went unanswered, the next one waits for its late
// reply (which is then dropped), so that it is never taken as the next
// request's answer: until the unanswered request's own reply time has
// passed once more after its time ran out, and at least this long.
constexpr int kLateReplyGraceMs = 2000;
// The longest a wait of the link sleeps before it looks at its deadline,
// an abort and a requested stop again.
constexpr int kLinkSliceMs = 20;
// The keep-alive's answer is awaited this long (then it is a late reply).
constexpr int kKeepAliveReplyMs = 200;
// The version reply is awaited this long.
constexpr int kVersionReplyMs = 1000;
// After an abort, the next request waits until the receiver has been quiet
// for this long (a frame may have been on its way).
constexpr int kQuietAfterAbortMs = 100;

class DeviceLink : public QObject {
    Q_OBJECT
public:
    explicit DeviceLink(QObject *parent = nullptr);
    ~DeviceLink() override;

    // Host and port of the receiver (LMK_HOST, LMK_PORT; defaults above).
    static QString configuredHost();
    static quint16 configuredPort();
    QString host() const;
    quint16 port() const;
    void setEndpoint(const QString &host, quint16 port);

    // --- the link thread ---------------------------------------------------
    // Moves the link (its sockets and timers) to a thread of its own. The
    // link's own methods are then called on that thread only (through
    // post() / startOperation()); the state readers below from anywhere.
    void startThread();
    // Ends the link thread after what was posted before (the close steps);
    // the link is back on the calling thread. Blocks: for shutdown only.
    void stopThread();
    bool hasThread() const { return m_thread != nullptr; }
    bool onLinkThread() const;
    // Runs `job` on the link thread, after everything posted before (also
    // when the caller is the link thread: it never runs inside a wait).
    void post(std::function<void()> job);
    // Starts a named operation on the link thread. Refused (false, the
    // running one's name in *refusedBy, nothing posted) while another named
    // operation runs or waits to run, unless that one yields (the live
    // mirror: `yield` of the running one is called, then this one follows).
    // The name is runningOperation() until the job has returned.
    bool startOperation(const QString &name, std::function<void()> job,
                        QString *refusedBy = nullptr, std::function<void()> yield = {});

    // --- transport state (any thread) ------------------------------------
    bool usbOpen() const { return m_usbConnected.load() != 0; }
    bool wlanChecked() const { return m_wlanChecked.load(); } // CB_WLAN
    void setWlanChecked(bool on);
    QString usbDeviceText() const;  // EUSBDevice
    QString wlanDeviceText() const; // EWLANDevice
    void setUsbDeviceText(const QString &t);
    void setWlanDeviceText(const QString &t);
    // Either transport available (the callers' own precondition check).
    bool hasTransport() const { return usbOpen() || wlanChecked(); }
    // Why the last USB open gave no connection (the library's loader).
    QString usbLibraryError() const;
    bool tcpConnected() const;
    // The local port of the WLAN connection (0 without one).
    quint16 tcpLocalPort() const;
    // Small sends (one-byte acknowledgements) go out at once.
    bool tcpLowDelay() const;

    // --- operations ---------------------------------------------------------
    // The operation that holds the link now ("" when none).
    QString runningOperation() const;
    // An operation holds the link (a started one, or an exchange).
    bool exchangeRunning() const;

    // Sends bytes that expect no answer of their own (a terminal line, the
    // access-point frame): over USB when it is open, else over WLAN when
    // checked, else nowhere. Refused (false) while an operation waits for
    // its replies, so that nothing can be taken for them. Link thread.
    bool sendUnasked(const QByteArray &bytes);
    // The version request (12), and the wait for its reply (at most
    // kVersionReplyMs), which the top row shows: nothing sent after it can
    // take that reply for its own. `viaSocket`: over WLAN also while USB is
    // open ("Find WLAN Connection"). In terminal mode the reply is terminal
    // text and is not waited for. Link thread.
    void requestVersion(bool viaSocket = false);
    // The receiver of terminalText() has handled the last list: the next
    // may leave. Any thread.
    void terminalTextTaken();
    // Terminal text that waits for the window at most (see terminalText()).
    static constexpr qint64 kTerminalHeldBytes = 256 * 1024;
    // Terminal mode: frames nobody asked for are terminal text. Over USB
    // the receiver is told (0D 01 to enter, 0D 00 to leave). Link thread.
    void setTerminalMode(bool on);
    bool terminalMode() const { return m_terminalMode.load(); }

    // --- delivery -------------------------------------------------------------
    // Kept for the window's event(): WM_DEVICE_DATA posted to the window
    // (as the USB library of old did) joins the delivery queue; accepts
    // WM_DEVICE_NOTIFY; false for every other event. Any thread.
    void setEventTarget(QObject *target);
    QObject *eventTarget() const;
    bool handleDeviceEvent(QEvent *e);
    // One USB frame, as the library delivers it (tests without a library):
    // joins the bounded delivery queue. Any thread; waits while it is full.
    void deliverUsbFrame(const QByteArray &payload);
    // One received payload routed at once (fuzzing, tests). Link thread.
    void deliverPayload(const QByteArray &payload, bool fromWlan);
    // The USB delivery queue (its bound and its fill, for tests).
    const DeliveryQueue &deliveryQueue() const { return m_queue; }

    // --- waiting (link thread) ------------------------------------------------
    // Waits up to `ms` for input of the transport in use and handles what
    // came: one USB frame, or what the socket holds, frame by frame. Never
    // processes events.
    // `socket`: the WLAN socket, also while USB is open (the keep-alive).
    void waitForInput(int ms, bool socket = false);
    // Wakes a waitForInput() of the link thread now (an abort or a stop
    // from another thread). Any thread.
    void wakeWaits();

    // --- connection -----------------------------------------------------------
    // USB: LMK_Open(...), loading the library on first use; nonzero = open.
    int openUsb();
    void closeUsb(); // LMK_Close
    // Tests without a USB library: the link believes a device is open (or not).
    void setUsbOpenForTest(bool open);
    // The WLAN probe ITCP_Client: name resolution and connect within `ms`.
    bool probeAccessPoint(int ms = kProbeMs);
    // Opens TCP_Client; a failure loses the connection. True when connected.
    bool openTcp();
    void closeTcp();
    // Start-up: probe, then open TCP_Client (accessPointNotFound() when the
    // probe fails).
    void startupWlan();
    // "Find USB Device": open the library again, ask for the version.
    void findUsbDevice();
    // "Find WLAN Connection": close, probe, connect, ask for the version.
    void findWlanConnection();
    // Close-time drain: read and drop while data comes within 100 ms.
    void drainWlan();

    // The window is closing: a running operation ends at once
    // (ShuttingDown), and from now on nothing goes out but the close steps.
    // Any thread.
    void beginShutdown();
    bool shuttingDown() const { return m_shutdown.load(); }

    // Keep-alive (30000 ms after the last WLAN send).
    bool keepAliveActive() const { return m_keepAliveRunning.load(); }
    int keepAliveInterval() const { return m_keepAliveMs.load(); }
    // Tests only: a shorter keep-alive interval (the shipped one is 30 s).
    // Any thread.
    void setKeepAliveIntervalForTest(int ms);

signals:
    void wlanCheckedChanged(bool on);
    void usbDeviceTextChanged(const QString &text);
    void wlanDeviceTextChanged(const QString &text);
    // Frames nobody asked for while in terminal mode, in the order they
    // came. With a link thread they are gathered: at most about 30 lists a
    // second (or one per 2048 frames), so that a flood of text never
    // swamps the window with one event per frame, and one list at a time:
    // the next leaves only when the receiver of this one has called
    // terminalTextTaken(). Meanwhile at most kTerminalHeldBytes wait; what
    // came beyond that is dropped and its bytes are counted in `notShown`
    // of the next list (which may then hold no frame at all).
    void terminalText(const QList<QByteArray> &payloads, qint64 notShown);
    // The WLAN connection failed ("LMK doesn't respond to WLAN!").
    void connectionLost();
    // The WLAN probe found no access point ("Access Point LMK5x not found!").
    void accessPointNotFound();
    // Tracing (lmkctl --trace): every request sent, every frame delivered.
    void requestSent(const QByteArray &bytes, const QString &transport);
    void frameDelivered(const QByteArray &payload);
    // Bytes nobody asked for were dropped (a late or unasked reply).
    void staleInputDropped(int bytes);
    // The operation that holds the link changed ("" when none is left).
    void operationChanged(const QString &name);

protected:
    bool event(QEvent *e) override;

private:
    friend class Exchange;
    static void deliverFromUsb(void *context, const unsigned char *payload, int length);
    void queueFrame(QByteArray payload, bool fromWlan);
    void drainQueue();
    void routeEvent(const DeviceDataEvent &e);
    void route(const quint8 *payload, int length, bool fromWlan, quint64 serial);
    void showVersion(const QString &text, bool toWlanField);
    // Socket reading: everything the socket holds, cut into frames.
    void readSocket();
    // Waits up to `ms` for the socket and takes what came.
    void waitOnSocket(int ms);
    // moveToThread(to), the running timers going along with what was left
    // of their time.
    void moveWithTimers(QThread *to);
    // `n` bytes were added to the receive buffer: cut them into frames.
    void takeReceived(int n);
    // A terminal frame: gathered into terminalText().
    void noteTerminalFrame(const quint8 *payload, int length);
    void flushTerminalText();
    bool socketConnected() const;
    void noteSocketState();
    bool writeSocket(const QByteArray &bytes);
    void writeUsb(const QByteArray &bytes);
    // One send over the transport in use (SendToDevice).
    bool transmit(const QByteArray &bytes, bool viaSocket = false);
    void wlanFailed(); // TCP_ClientError
    void restartKeepAlive();
    void keepAliveTick();
    void sendKeepAlive();
    void finishOperation(quint64 id);
    // For an exchange's first send.
    bool claim(Exchange *ex, QString *refusedBy);
    void release(Exchange *ex);
    // Waits until nothing of an earlier request can still come; false when
    // `stop` ended the wait first.
    bool settleBeforeRequest(const std::function<bool()> &stop);

    mutable QMutex m_lock; // guards the texts, the endpoint and the operation's name
    QString m_host;
    quint16 m_port = kDefaultPort;
    std::atomic<qint32> m_usbConnected{0}; // UsbConnected
    std::atomic<bool> m_wlanChecked{false};
    // The WLAN socket's state as the link thread last saw it, for readers
    // on other threads.
    std::atomic<bool> m_tcpConnectedSeen{false};
    std::atomic<quint16> m_tcpPortSeen{0};
    std::atomic<bool> m_tcpLowDelaySeen{false};
    std::atomic<bool> m_terminalMode{false};
    QString m_usbText;
    QString m_wlanText;
    QString m_usbError;
    std::atomic<QObject *> m_target{nullptr};
    UsbLibrary m_usb;
    DeliveryQueue m_queue;        // WM_DEVICE_DATA from the USB library
    std::atomic<bool> m_drainPosted{false};
    QThread *m_thread = nullptr;  // the link thread, when it has one of its own
    QThread *m_homeThread = nullptr;
    QTcpSocket *m_tcp = nullptr; // TCP_Client
    RxState m_rx;                // RxBuffer, RxCount, RxFrameLength
    QTimer *m_keepAlive = nullptr; // Timer1
    QList<QByteArray> m_terminalPending; // gathered terminal frames
    qint64 m_terminalPendingBytes = 0;
    qint64 m_terminalNotShown = 0; // bytes dropped since the last list
    bool m_terminalInFlight = false; // a list is on its way, not yet taken
    QElapsedTimer m_terminalFlushed;
    QTimer *m_terminalFlush = nullptr;
    std::atomic<int> m_keepAliveMs{kKeepAliveMs};
    std::atomic<bool> m_keepAliveRunning{false};
    QElapsedTimer m_lastSend; // since the last WLAN send (keep-alive clock)
    std::atomic<bool> m_shutdown{false};
    Exchange *m_exchange = nullptr;
    // A started operation (window side): its name, its number, how it yields.
    QString m_opName;
    quint64 m_opId = 0;
    quint64 m_opCounter = 0;
    std::function<void()> m_opYield;
    QElapsedTimer m_lastFrame; // since the last frame arrived
    QElapsedTimer m_lastUnasked; // since the last frame nobody asked for
    // A request that went unanswered: its late reply is awaited until then.
    QElapsedTimer m_owedClock;
    qint64 m_owedUntilMs = 0;
    bool m_replyOwed = false;    // its last request went unanswered
    bool m_quietNeeded = false;  // it was aborted
    // "Find WLAN Connection": its version reply is read as at most 12 bytes.
    bool m_versionFrameCut = false;
};

} // namespace lmk
