#include "link/DeviceLink.h"
#include "link/ReceiverAddress.h"

#include "link/DeviceEvents.h"
#include "link/Exchange.h"
#include "link/HandOff.h"
#include "link/ReplyDispatcher.h"
#include "link/StopRequest.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpSocket>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace lmk {

namespace {
// The close-time drain never takes longer: a receiver that keeps sending
// (a flood, a stream nobody stops) must not hold the closing window; the
// whole close stays well within a second.
constexpr int kDrainLimitMs = 300;
constexpr int kDrainQuietMs = 100;

#ifdef Q_OS_UNIX
// A connect to `host`:`port` (a name, an IPv4 or an IPv6 literal; every
// address the name resolves to, in turn) that gives up after `limitMs` and
// looks at `stop` every slice of kLinkSliceMs, so that a close or Ctrl+C
// ends it at once. A connected descriptor, or -1 (`*stopped` true when the
// stop ended it).
int connectWithin(const QString &host, quint16 port, int limitMs,
                  const std::function<bool()> &stop, bool *stopped) {
    *stopped = false;
    QElapsedTimer spent;
    spent.start();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    // Loopback literals resolve without an address configured beyond lo.
    const QByteArray name = host.toUtf8();
    const QByteArray service = QByteArray::number(port);
    addrinfo *found = nullptr;
    if (::getaddrinfo(name.constData(), service.constData(), &hints, &found) != 0) {
        hints.ai_flags = AI_NUMERICSERV;
        if (::getaddrinfo(name.constData(), service.constData(), &hints, &found) != 0)
            return -1;
    }
    int connected = -1;
    for (addrinfo *a = found; a && connected < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                a->ai_protocol);
        if (fd < 0)
            continue;
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno != EINPROGRESS && errno != EINTR) {
            ::close(fd);
            continue;
        }
        while (rc != 0) {
            if (stop && stop()) {
                *stopped = true;
                break;
            }
            const qint64 left = limitMs - spent.elapsed();
            if (left <= 0)
                break;
            pollfd p{fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, int(qMin<qint64>(left, kLinkSliceMs)));
            if (ready < 0 && errno != EINTR)
                break;
            if (ready <= 0)
                continue;
            int error = 0;
            socklen_t len = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)
                break;
            rc = 0;
        }
        if (rc == 0)
            connected = fd;
        else
            ::close(fd);
        if (*stopped || spent.elapsed() >= limitMs)
            break;
    }
    ::freeaddrinfo(found);
    return connected;
}
#endif
} // namespace

DeviceLink::DeviceLink(QObject *parent)
    : QObject(parent), m_host(configuredHost()), m_port(configuredPort()) {
    m_target = this;
    m_terminalFlush = new QTimer(this);
    m_terminalFlush->setSingleShot(true);
    connect(m_terminalFlush, &QTimer::timeout, this, &DeviceLink::flushTerminalText);
    m_keepAlive = new QTimer(this);
    m_keepAlive->setInterval(m_keepAliveMs);
    connect(m_keepAlive, &QTimer::timeout, this, &DeviceLink::keepAliveTick);
    m_keepAlive->start();
    m_keepAliveRunning = true;
}

DeviceLink::~DeviceLink() {
    stopThread();
    if (m_exchange)
        m_exchange->endWith(ExchangeEnd::ShuttingDown);
    m_queue.close();
    m_usb.close();
    if (m_tcp) {
        m_tcp->disconnect(this);
        m_tcp->abort();
    }
}

QString DeviceLink::configuredHost() { return receiverAddress().host; }

quint16 DeviceLink::configuredPort() { return receiverAddress().port; }

QString DeviceLink::host() const {
    QMutexLocker guard(&m_lock);
    return m_host;
}

quint16 DeviceLink::port() const {
    QMutexLocker guard(&m_lock);
    return m_port;
}

void DeviceLink::setEndpoint(const QString &host, quint16 port) {
    QMutexLocker guard(&m_lock);
    m_host = host;
    m_port = port;
}

// ------------------------------------------------------------ link thread

void DeviceLink::startThread() {
    if (m_thread)
        return;
    m_homeThread = thread();
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("link"));
    moveWithTimers(m_thread);
    // Until the thread has started (a moment): what it set up for itself
    // (its event dispatcher) is then ordered before anything posted to it,
    // also for ThreadSanitizer.
    const char *ready = reinterpret_cast<const char *>(this) + 2;
    QSemaphore started;
    connect(
        m_thread, &QThread::started, m_thread,
        [&started, ready] {
            QSemaphore *done = &started;
            handOffRelease(ready);
            done->release();
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    m_thread->start();
    started.acquire();
    handOffAcquire(ready);
}

void DeviceLink::stopThread() {
    if (!m_thread)
        return;
    QThread *t = m_thread;
    QThread *home = m_homeThread;
    // The thread ends after what was posted before; the link goes home.
    const char *back = reinterpret_cast<const char *>(this) + 1;
    post([this, home, back] {
        if (m_exchange)
            m_exchange->endWith(ExchangeEnd::ShuttingDown);
        moveWithTimers(home);
        QThread::currentThread()->quit();
        handOffRelease(back);
    });
    t->wait();
    handOffAcquire(back);
    m_thread = nullptr;
    delete t;
}

void DeviceLink::moveWithTimers(QThread *to) {
    // A running timer moved to another thread is re-registered there by a
    // queued call of Qt's whose copy of the timer list leaks when the link
    // is deleted before that call runs (as it is when the window closes).
    // So the timers are stopped before the move and started again there, by
    // a job of the link's own, for what was left of their time.
    QList<std::pair<QTimer *, int>> running;
    for (QTimer *timer : {m_keepAlive, m_terminalFlush}) {
        if (timer->isActive()) {
            running.append({timer, qMax(0, timer->remainingTime())});
            timer->stop();
        }
    }
    moveToThread(to);
    if (!running.isEmpty())
        post([running] {
            // The keep-alive's tick arms it for its full interval again.
            for (const auto &[timer, left] : running)
                timer->start(left);
        });
}

bool DeviceLink::onLinkThread() const { return QThread::currentThread() == thread(); }

namespace {
// A job for the link thread, as an event of its own: it is whole before
// the hand-off is released, so that ThreadSanitizer sees the order that
// Qt's queue gives it (HandOff.h).
const QEvent::Type kLinkJob = QEvent::Type(QEvent::registerEventType());

class LinkJobEvent : public QEvent {
public:
    explicit LinkJobEvent(std::function<void()> job) : QEvent(kLinkJob), job(std::move(job)) {}
    std::function<void()> job;
};
} // namespace

void DeviceLink::post(std::function<void()> job) {
    auto *e = new LinkJobEvent(std::move(job));
    handOffRelease(this);
    QCoreApplication::postEvent(this, e);
}

bool DeviceLink::startOperation(const QString &name, std::function<void()> job,
                                QString *refusedBy, std::function<void()> yield) {
    quint64 id;
    std::function<void()> giveWay;
    {
        QMutexLocker guard(&m_lock);
        if (!m_opName.isEmpty()) {
            if (!m_opYield) {
                if (refusedBy)
                    *refusedBy = m_opName;
                return false;
            }
            // The running one gives way and this one follows it.
            giveWay = std::move(m_opYield);
            m_opYield = nullptr;
        }
        id = ++m_opCounter;
        m_opName = name;
        m_opId = id;
        m_opYield = std::move(yield);
    }
    // Outside the lock: stopping the running one may call back into the link.
    if (giveWay)
        giveWay();
    emit operationChanged(name);
    post([this, id, job = std::move(job)] {
        job();
        finishOperation(id);
    });
    return true;
}

void DeviceLink::finishOperation(quint64 id) {
    {
        QMutexLocker guard(&m_lock);
        if (m_opId != id)
            return; // a later one has taken over
        m_opName.clear();
        m_opYield = nullptr;
    }
    emit operationChanged(QString());
}

// ------------------------------------------------------------ state

void DeviceLink::setWlanChecked(bool on) {
    if (m_wlanChecked.exchange(on) == on)
        return;
    emit wlanCheckedChanged(on);
}

QString DeviceLink::usbDeviceText() const {
    QMutexLocker guard(&m_lock);
    return m_usbText;
}

QString DeviceLink::wlanDeviceText() const {
    QMutexLocker guard(&m_lock);
    return m_wlanText;
}

void DeviceLink::setUsbDeviceText(const QString &t) {
    {
        QMutexLocker guard(&m_lock);
        m_usbText = t;
    }
    emit usbDeviceTextChanged(t);
}

void DeviceLink::setWlanDeviceText(const QString &t) {
    {
        QMutexLocker guard(&m_lock);
        m_wlanText = t;
    }
    emit wlanDeviceTextChanged(t);
}

QString DeviceLink::usbLibraryError() const {
    QMutexLocker guard(&m_lock);
    return m_usbError;
}

bool DeviceLink::socketConnected() const {
    return m_tcp && m_tcp->state() == QAbstractSocket::ConnectedState;
}

void DeviceLink::noteSocketState() {
    const bool connected = socketConnected();
    m_tcpConnectedSeen = connected;
    m_tcpPortSeen = connected ? m_tcp->localPort() : 0;
    m_tcpLowDelaySeen =
        connected && m_tcp->socketOption(QAbstractSocket::LowDelayOption).toInt() == 1;
}

// The socket belongs to the link thread: others read what it last saw.
bool DeviceLink::tcpConnected() const {
    return onLinkThread() ? socketConnected() : m_tcpConnectedSeen.load();
}

quint16 DeviceLink::tcpLocalPort() const {
    if (!onLinkThread())
        return m_tcpPortSeen.load();
    return socketConnected() ? m_tcp->localPort() : 0;
}

bool DeviceLink::tcpLowDelay() const {
    if (!onLinkThread())
        return m_tcpLowDelaySeen.load();
    return socketConnected() &&
           m_tcp->socketOption(QAbstractSocket::LowDelayOption).toInt() == 1;
}

QString DeviceLink::runningOperation() const {
    {
        QMutexLocker guard(&m_lock);
        if (!m_opName.isEmpty())
            return m_opName;
    }
    return onLinkThread() && m_exchange ? m_exchange->operation() : QString();
}

bool DeviceLink::exchangeRunning() const {
    {
        QMutexLocker guard(&m_lock);
        if (!m_opName.isEmpty())
            return true;
    }
    return onLinkThread() && m_exchange != nullptr;
}

// ------------------------------------------------------------ operations

bool DeviceLink::claim(Exchange *ex, QString *refusedBy) {
    if (m_exchange && m_exchange->yields()) {
        // The running one gives way (the live mirror): it ends its wait now
        // and finds its exchange over when it wakes.
        Exchange *old = m_exchange;
        old->yieldNow();
        if (m_exchange == old) {
            old->endWith(ExchangeEnd::Aborted);
            release(old);
        }
    }
    if (m_exchange) {
        if (refusedBy)
            *refusedBy = m_exchange->operation();
        return false;
    }
    m_exchange = ex;
    return true;
}

void DeviceLink::noteTerminalFrame(const quint8 *payload, int length) {
    // What waits for the window is bounded at any rate: beyond the bound a
    // frame is counted, not kept.
    if (m_terminalPendingBytes + length > kTerminalHeldBytes) {
        m_terminalNotShown += length;
    } else {
        m_terminalPending.append(QByteArray(reinterpret_cast<const char *>(payload), length));
        m_terminalPendingBytes += length;
    }
    // Without a thread of its own (lmkctl) the text goes out at once.
    constexpr int kTerminalGatherMs = 33;
    constexpr qsizetype kTerminalGatherFrames = 2048;
    if (m_thread && m_terminalInFlight)
        return; // the next list leaves when the window has taken this one
    if (!m_thread || m_terminalPending.size() >= kTerminalGatherFrames ||
        !m_terminalFlushed.isValid() || m_terminalFlushed.elapsed() >= kTerminalGatherMs) {
        flushTerminalText();
        return;
    }
    if (!m_terminalFlush->isActive())
        m_terminalFlush->start(int(kTerminalGatherMs - m_terminalFlushed.elapsed()));
}

void DeviceLink::flushTerminalText() {
    m_terminalFlush->stop();
    if (m_thread && m_terminalInFlight)
        return;
    if (m_terminalPending.isEmpty() && m_terminalNotShown == 0)
        return;
    m_terminalFlushed.start();
    // One list at a time on its way to another thread; with nobody to take
    // it, nobody waits for it.
    m_terminalInFlight =
        m_thread && isSignalConnected(QMetaMethod::fromSignal(&DeviceLink::terminalText));
    const qint64 notShown = std::exchange(m_terminalNotShown, 0);
    m_terminalPendingBytes = 0;
    emit terminalText(std::exchange(m_terminalPending, {}), notShown);
}

void DeviceLink::terminalTextTaken() {
    const auto taken = [this] {
        m_terminalInFlight = false;
        if (m_terminalPending.isEmpty() && m_terminalNotShown == 0)
            return;
        // At most about 30 lists a second, as always.
        constexpr int kTerminalGatherMs = 33;
        const qint64 since = m_terminalFlushed.isValid() ? m_terminalFlushed.elapsed() : kTerminalGatherMs;
        if (since >= kTerminalGatherMs)
            flushTerminalText();
        else if (!m_terminalFlush->isActive())
            m_terminalFlush->start(int(kTerminalGatherMs - since));
    };
    if (onLinkThread())
        taken();
    else
        post(taken);
}

void DeviceLink::release(Exchange *ex) {
    if (m_exchange != ex)
        return;
    flushTerminalText(); // what came during the operation, before what follows it
    m_exchange = nullptr;
    if (ex->owesReply() && !ex->mayStillSend()) {
        // The late reply is awaited until the request's own reply time has
        // passed once more after it ran out (at least kLateReplyGraceMs).
        m_replyOwed = true;
        m_owedClock.start();
        const qint64 sinceSent = ex->sinceLastRequest();
        const int replyMs = ex->lastReplyMs();
        m_owedUntilMs = qMax<qint64>(0, replyMs + qMax(replyMs, kLateReplyGraceMs) - sinceSent);
        m_owedUntilMs = qMax<qint64>(m_owedUntilMs, kLinkSliceMs);
    }
    if (ex->mayStillSend()) {
        m_quietNeeded = true;
        m_lastFrame.start();
        if (!m_owedClock.isValid() || !m_replyOwed) {
            m_owedClock.start();
            m_owedUntilMs = kLateReplyGraceMs;
        }
    }
}

bool DeviceLink::settleBeforeRequest(const std::function<bool()> &stop) {
    // Frames and bytes that are there now came before this request: they
    // are handled as frames nobody asked for.
    while (auto e = m_queue.pop(0))
        routeEvent(*e);
    if (m_tcp && m_tcp->bytesAvailable() > 0)
        readSocket();
    // Frames nobody asked for that are still coming (the rest of a stream
    // after its request ended) are let pass first, for at most the grace.
    QElapsedTimer settling;
    settling.start();
    const auto unsettled = [this, &settling] {
        if (m_shutdown || !hasTransport())
            return false;
        if (m_lastUnasked.isValid() && m_lastUnasked.elapsed() < kQuietAfterAbortMs &&
            settling.elapsed() < kLateReplyGraceMs)
            return true;
        if (!m_owedClock.isValid())
            return false;
        if (m_owedClock.elapsed() >= m_owedUntilMs)
            return false;
        if (m_replyOwed || m_rx.RxCount > 0)
            return true;
        return m_quietNeeded && m_lastFrame.elapsed() < kQuietAfterAbortMs;
    };
    bool stopped = false;
    while (unsettled()) {
        if (stopRequested() || (stop && stop())) {
            stopped = true;
            break;
        }
        waitForInput(kLinkSliceMs);
    }
    // A frame begun before this request and never completed is dropped.
    if (m_rx.RxCount > 0) {
        emit staleInputDropped(m_rx.RxCount);
        m_rx.reset();
    }
    m_replyOwed = false;
    m_quietNeeded = false;
    m_owedClock.invalidate();
    return !stopped;
}

bool DeviceLink::sendUnasked(const QByteArray &bytes) {
    if (m_exchange)
        return false;
    return transmit(bytes);
}

void DeviceLink::requestVersion(bool viaSocket) {
    if (terminalMode()) { // the reply is terminal text there, as every frame
        transmit(QByteArray(1, char(0x12)), viaSocket);
        return;
    }
    Exchange version(*this, QStringLiteral("Version"));
    if (!version.claimed())
        return;
    version.sink.version = [&version](const QString &) { version.finish(); };
    version.startReplyTimer(kVersionReplyMs);
    if (version.send(QByteArray(1, char(0x12)), true, viaSocket))
        version.waitForStatus();
}

void DeviceLink::setTerminalMode(bool on) {
    m_terminalMode = on;
    // Also while closing: the receiver is told to leave terminal mode.
    if (usbOpen())
        writeUsb(QByteArray::fromRawData(on ? "\x0D\x01" : "\x0D\x00", 2));
}

// --------------------------------------------------------------- sending

bool DeviceLink::transmit(const QByteArray &bytes, bool viaSocket) {
    if (m_shutdown)
        return false;
    if (viaSocket) // the keep-alive: straight to the socket, its clock not restarted
        return socketConnected() && writeSocket(bytes);
    if (usbOpen()) {
        writeUsb(bytes);
        return true;
    }
    if (!m_wlanChecked)
        return false;
    if (!socketConnected() && !openTcp())
        return false;
    const bool ok = writeSocket(bytes);
    restartKeepAlive();
    return ok;
}

bool DeviceLink::writeSocket(const QByteArray &bytes) {
    if (m_shutdown)
        return false;
    if (!socketConnected()) {
        wlanFailed();
        return false;
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&DeviceLink::requestSent)))
        emit requestSent(bytes, QStringLiteral("wlan"));
    qint64 done = 0;
#ifdef Q_OS_UNIX
    // Straight onto the socket while nothing of an earlier write waits in
    // its buffer (the order stays): QAbstractSocket's write and flush turn
    // its write notifier on and off again, which wakes the thread's event
    // dispatcher twice for every request. What the socket does not take at
    // once, and any error, goes the socket's own way.
    if (m_tcp->bytesToWrite() == 0) {
        const ssize_t n = ::send(int(m_tcp->socketDescriptor()), bytes.constData(),
                                 size_t(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n == bytes.size())
            return true;
        if (n > 0)
            done = n;
    }
#endif
    const qint64 rest = bytes.size() - done;
    if (m_tcp->write(bytes.constData() + done, rest) != rest) {
        wlanFailed();
        return false;
    }
    m_tcp->flush();
    return true;
}

void DeviceLink::writeUsb(const QByteArray &bytes) {
    if (isSignalConnected(QMetaMethod::fromSignal(&DeviceLink::requestSent)))
        emit requestSent(bytes, QStringLiteral("usb"));
    m_usb.write(reinterpret_cast<const quint8 *>(bytes.constData()), int(bytes.size()));
}

// ------------------------------------------------------------- receiving

void DeviceLink::setEventTarget(QObject *target) { m_target = target ? target : this; }
QObject *DeviceLink::eventTarget() const { return m_target; }

bool DeviceLink::handleDeviceEvent(QEvent *e) {
    if (e->type() == WM_DEVICE_DATA) {
        auto *d = static_cast<DeviceDataEvent *>(e);
        queueFrame(QByteArray(reinterpret_cast<const char *>(d->payload()), d->length()),
                   d->fromWlan());
        return true;
    }
    return e->type() == WM_DEVICE_NOTIFY;
}

bool DeviceLink::event(QEvent *e) {
    handOffAcquire(this); // what was posted to the link (HandOff.h)
    if (e->type() == kLinkJob) {
        const auto job = std::move(static_cast<LinkJobEvent *>(e)->job);
        job();
        return true;
    }
    if (handleDeviceEvent(e))
        return true;
    return QObject::event(e);
}

void DeviceLink::queueFrame(QByteArray payload, bool fromWlan) {
    m_queue.push(std::move(payload), fromWlan);
    // Between operations the link thread's loop takes the frames: one
    // wake-up for all that are queued, not one per frame.
    if (!m_drainPosted.exchange(true))
        post([this] { drainQueue(); });
}

void DeviceLink::drainQueue() {
    m_drainPosted = false;
    // What is queued now, not what keeps coming meanwhile: a flood must
    // not keep the link thread from its next posted job (the close steps).
    for (qsizetype n = m_queue.frames(); n > 0 && !m_shutdown; --n) {
        auto e = m_queue.pop(0);
        if (!e)
            return;
        routeEvent(*e);
    }
    if (m_shutdown) {
        while (m_queue.pop(0)) { // dropped: nothing is shown any more
        }
        return;
    }
    if (m_queue.frames() > 0 && !m_drainPosted.exchange(true))
        post([this] { drainQueue(); });
}

void DeviceLink::deliverUsbFrame(const QByteArray &payload) { queueFrame(payload, false); }

void DeviceLink::routeEvent(const DeviceDataEvent &e) {
    route(e.payload(), e.length(), e.fromWlan(), e.serial());
}

void DeviceLink::deliverPayload(const QByteArray &payload, bool fromWlan) {
    DeviceDataEvent e(payload, fromWlan);
    routeEvent(e);
}

void DeviceLink::deliverFromUsb(void *context, const unsigned char *payload, int length) {
    auto *self = static_cast<DeviceLink *>(context);
    if (!self || length < 0)
        return;
    self->queueFrame(QByteArray(reinterpret_cast<const char *>(payload), length), false);
}

void DeviceLink::waitForInput(int ms, bool socket) {
    ms = qBound(0, ms, kLinkSliceMs);
    // Frames queued already come first (USB, or handed to the window).
    if (auto e = m_queue.pop(0)) {
        routeEvent(*e);
        return;
    }
    if ((socket || !usbOpen()) && socketConnected()) {
        if (m_tcp->bytesAvailable() > 0)
            readSocket();
        else if (ms > 0)
            waitOnSocket(ms);
        return;
    }
    if (auto e = m_queue.pop(ms))
        routeEvent(*e);
}

void DeviceLink::wakeWaits() { m_queue.wake(); }

void DeviceLink::waitOnSocket(int ms) {
#ifdef Q_OS_UNIX
    // The way a blocking client waits: poll() on the socket and read what
    // came straight into the receive buffer. QAbstractSocket's own wait
    // asks how much the socket holds before it reads (a system call more
    // for every reply) and passes it through its own buffer and a signal.
    // The socket's own buffer is empty here (waitForInput); anything but
    // plain data (the peer closing, an error) is left to the socket, which
    // reports it as it always does.
    const int fd = int(m_tcp->socketDescriptor());
    if (fd >= 0 && m_rx.space() > 0) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, ms);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            return; // the slice ran out
        if (ready > 0 && p.revents == POLLIN) {
            const ssize_t n = ::recv(fd, m_rx.RxBuffer + m_rx.RxCount, size_t(m_rx.space()),
                                     MSG_DONTWAIT);
            if (n > 0) {
                takeReceived(int(n));
                return;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                return;
        }
        m_tcp->waitForReadyRead(0); // readyRead: readSocket(); a close or an error: reported
        return;
    }
#endif
    m_tcp->waitForReadyRead(ms); // readyRead: readSocket()
}

void DeviceLink::readSocket() {
    if (!m_tcp)
        return;
    while (m_tcp->bytesAvailable() > 0) {
        const qint64 n =
            m_tcp->read(reinterpret_cast<char *>(m_rx.RxBuffer) + m_rx.RxCount, m_rx.space());
        if (n <= 0)
            break;
        takeReceived(int(n));
        if (!m_tcp)
            break;
    }
}

void DeviceLink::takeReceived(int n) {
    m_rx.RxCount += n;
    const ExtractResult r = extractFrames(
        m_rx, [] { return true; },
        [this](const quint8 *p, int len) {
            if (m_versionFrameCut) { // the reply to "Find WLAN Connection"
                m_versionFrameCut = false;
                len = qMin(len, 8);
            }
            // Handled whole before the next frame is cut.
            if (len > 0)
                route(p, len, true, deviceEventSerial().fetch_add(1));
        });
    if (r == ExtractResult::Oversized) {
        // No frame is that long: the stream cannot be followed. What is
        // held is dropped; a waiting request ends as if its time ran out.
        emit staleInputDropped(m_rx.RxCount);
        m_rx.reset();
        if (m_exchange)
            m_exchange->endWith(ExchangeEnd::Timeout);
    }
}

void DeviceLink::showVersion(const QString &text, bool toWlanField) {
    if (toWlanField)
        setWlanDeviceText(text);
    else
        setUsbDeviceText(text);
}

void DeviceLink::route(const quint8 *payload, int length, bool fromWlan, quint64 serial) {
    if (length <= 0 || !payload)
        return;
    m_lastFrame.start();
    if (isSignalConnected(QMetaMethod::fromSignal(&DeviceLink::frameDelivered)))
        emit frameDelivered(QByteArray(reinterpret_cast<const char *>(payload), length));
    if (m_exchange && m_exchange->accepts(serial)) {
        m_exchange->takeFrame(payload, length, fromWlan);
        return;
    }
    // Nobody asked for this frame (a late one, perhaps, for an exchange that
    // has ended but is still unwinding).
    const bool owed = m_replyOwed && m_owedClock.isValid() && m_owedClock.elapsed() < m_owedUntilMs;
    m_replyOwed = false;
    // One status word and nothing else: 00, 55 or 5A, then three bytes 00.
    const bool statusWord = length == 4 && payload[1] == 0 && payload[2] == 0 && payload[3] == 0 &&
                            (payload[0] == kReplyReady || payload[0] == kReplyWorking ||
                             payload[0] == kReplyBoot);
    if (owed && m_terminalMode && statusWord) {
        // The late answer of a request whose time ran out (the keep-alive's
        // 5A 00 00 00 after its 200 ms): dropped like any late reply, never
        // terminal text. Text that merely begins with "U" or "Z" stays text.
        m_lastUnasked.start();
        emit staleInputDropped(length);
        return;
    }
    m_lastUnasked.start();
    if (m_exchange)
        m_exchange->lateFrameCame();
    if (m_terminalMode) {
        noteTerminalFrame(payload, length);
        return;
    }
    ReplyState scratch;
    bool shown = false;
    ReplyHandlers h;
    h.version = [&](const QString &text, bool toWlan) {
        showVersion(text, toWlan);
        shown = true;
    };
    dispatchFrame(scratch, kPageUpdate, fromWlan, payload, length, h);
    if (!shown)
        emit staleInputDropped(length);
}

// ------------------------------------------------------------- connection

int DeviceLink::openUsb() {
    if (m_shutdown) // closed for good: nothing opens again
        return m_usbConnected;
    if (!m_usb.isLoaded())
        m_usb.load(UsbLibrary::configuredPath());
    // The library's open stops its reader thread first, which may be
    // waiting for room in the full delivery queue, room that only this
    // thread makes: the queue is closed before (that delivery ends, the
    // frame is dropped) and opened again for the new connection.
    m_queue.close();
    const int result = m_usb.open(this, &DeviceLink::deliverFromUsb);
    m_queue.open();
    m_usbConnected = result;
    {
        QMutexLocker guard(&m_lock);
        m_usbError = m_usb.errorString();
    }
    return result;
}

void DeviceLink::closeUsb() {
    // A delivery that waits for room in the queue ends now, so the library
    // can end its thread.
    m_queue.close();
    m_usb.close();
}

void DeviceLink::setUsbOpenForTest(bool open) {
    m_usbConnected = open ? 1 : 0;
    if (open)
        m_queue.open();
}

bool DeviceLink::probeAccessPoint(int ms) {
#ifdef Q_OS_UNIX
    bool stopped = false;
    const int fd = connectWithin(host(), port(), ms, [this] { return shuttingDown() || stopRequested(); }, &stopped);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
#else
    QTcpSocket probe;
    probe.connectToHost(host(), port());
    const bool ok = probe.waitForConnected(ms);
    probe.abort();
    return ok;
#endif
}

bool DeviceLink::openTcp() {
    if (m_shutdown)
        return false;
    if (!m_tcp) {
        m_tcp = new QTcpSocket(this);
        connect(m_tcp, &QAbstractSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError e) {
                    // A wait for data that ran out is no failure of the link.
                    if (e != QAbstractSocket::SocketTimeoutError)
                        wlanFailed();
                });
        connect(m_tcp, &QIODevice::readyRead, this, &DeviceLink::readSocket);
        connect(m_tcp, &QAbstractSocket::stateChanged, this, &DeviceLink::noteSocketState);
    }
    if (socketConnected())
        return true;
    m_tcp->abort();
    m_rx.reset();
#ifdef Q_OS_UNIX
    // Connected in slices: closing the window or Ctrl+C ends the connect at
    // once, quietly (nothing to report to a window that is gone).
    bool stopped = false;
    const int fd = connectWithin(host(), port(), kConnectLimitMs,
                                 [this] { return shuttingDown() || stopRequested(); }, &stopped);
    if (fd < 0) {
        if (!stopped)
            wlanFailed();
        return false;
    }
    if (!m_tcp->setSocketDescriptor(fd, QAbstractSocket::ConnectedState)) {
        ::close(fd);
        wlanFailed();
        return false;
    }
    if (socketConnected()) {
#else
    m_tcp->connectToHost(host(), port());
    if (m_tcp->waitForConnected(kConnectLimitMs) && socketConnected()) {
#endif
        // A new connection: nothing that was owed on the old one comes here.
        if (!usbOpen())
            m_owedClock.invalidate();
        // Socket options only take effect on a connected socket.
        m_tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        noteSocketState();
        return true;
    }
#ifdef Q_OS_UNIX
    return false;
#endif
    if (m_tcp->error() == QAbstractSocket::SocketTimeoutError) {
        // Our own limit ran out: the error handler let it pass.
        m_tcp->abort();
        wlanFailed();
    }
    return false;
}

void DeviceLink::closeTcp() {
    m_versionFrameCut = false;
    // Nothing more can come for a request that waits over WLAN.
    if (m_exchange && !usbOpen() && socketConnected())
        m_exchange->endWith(ExchangeEnd::LinkLost);
    if (m_tcp)
        m_tcp->abort();
    noteSocketState();
    m_rx.reset();
}

void DeviceLink::wlanFailed() {
    if (m_exchange && !usbOpen())
        m_exchange->endWith(ExchangeEnd::LinkLost);
    setWlanChecked(false);
    closeTcp();
    m_keepAlive->stop();
    m_keepAliveRunning = false;
    setWlanDeviceText(QString());
    // Nobody is there to be told any more once the window closes.
    if (!m_shutdown)
        emit connectionLost();
}

void DeviceLink::startupWlan() {
    const bool answered = probeAccessPoint(kProbeMs);
    if (m_shutdown) // the window closed meanwhile
        return;
    if (!answered) {
        emit accessPointNotFound();
        return;
    }
    setWlanChecked(true);
    openTcp();
}

void DeviceLink::findUsbDevice() {
    if (openUsb() != 0)
        requestVersion();
}

void DeviceLink::findWlanConnection() {
    setWlanChecked(false);
    setWlanDeviceText(QString());
    closeTcp();
    if (!probeAccessPoint(kProbeMs)) {
        // A close or Ctrl+C during the probe is no missing access point.
        if (!shuttingDown() && !stopRequested())
            emit accessPointNotFound();
        return;
    }
    if (!openTcp())
        return;
    setWlanChecked(true);
    // The top row shows the version reply; the operation ends with it, so
    // nothing after it takes it for its own answer.
    m_versionFrameCut = true;
    requestVersion(true);
    if (socketConnected())
        restartKeepAlive();
}

void DeviceLink::restartKeepAlive() {
    // Every send restarts the keep-alive clock. The timer itself is only
    // re-armed when it is not running with the full interval; when it fires
    // early, it is armed again for the rest (see keepAliveTick).
    m_lastSend.start();
    if (!m_keepAlive->isActive() || m_keepAlive->interval() != m_keepAliveMs) {
        m_keepAlive->stop();
        m_keepAlive->setInterval(m_keepAliveMs);
        m_keepAlive->start();
    }
    m_keepAliveRunning = true;
}

void DeviceLink::keepAliveTick() {
    if (m_lastSend.isValid()) {
        const qint64 since = m_lastSend.elapsed();
        if (since < m_keepAliveMs) {
            m_keepAlive->start(int(m_keepAliveMs - since));
            return;
        }
    }
    if (m_keepAlive->interval() != m_keepAliveMs)
        m_keepAlive->start(m_keepAliveMs);
    sendKeepAlive();
}

void DeviceLink::sendKeepAlive() {
    // A request like any other: its answer (5A 00 00 00) is its own, so it
    // never reaches the terminal or a later request. While an operation
    // runs, its own requests keep the connection busy.
    if (!m_wlanChecked || !socketConnected() || m_exchange || exchangeRunning())
        return;
    Exchange keepAlive(*this, QStringLiteral("Keep-alive"));
    if (!keepAlive.claimed())
        return;
    keepAlive.startReplyTimer(kKeepAliveReplyMs);
    if (keepAlive.send(QByteArray(1, char(0x55)), true, /*viaSocket=*/true))
        keepAlive.waitForStatus();
    keepAlive.stopReplyTimer();
}

void DeviceLink::beginShutdown() {
    m_shutdown = true;
    wakeWaits();
    // The link thread ends its exchange at its next slice; on the link
    // thread itself it ends now.
    if (onLinkThread()) {
        if (m_exchange)
            m_exchange->endWith(ExchangeEnd::ShuttingDown);
        m_keepAlive->stop();
        m_keepAliveRunning = false;
    } else {
        post([this] {
            m_keepAlive->stop();
            m_keepAliveRunning = false;
        });
    }
}

void DeviceLink::setKeepAliveIntervalForTest(int ms) {
    m_keepAliveMs = ms;
    const auto apply = [this, ms] {
        m_keepAlive->setInterval(ms);
        m_lastSend.invalidate();
    };
    if (onLinkThread()) {
        apply();
        return;
    }
    const char *back = reinterpret_cast<const char *>(this) + 1;
    QSemaphore done;
    post([&] {
        apply();
        handOffRelease(back);
        done.release();
    });
    done.acquire();
    handOffAcquire(back);
}

void DeviceLink::drainWlan() {
    // What comes now is handled as frames nobody asked for, until nothing
    // has come for 100 ms.
    QElapsedTimer spent;
    spent.start();
    while (socketConnected() && spent.elapsed() < kDrainLimitMs) {
        if (m_tcp->bytesAvailable() > 0) {
            // Dropped unread: during the close nothing is shown any more.
            m_tcp->skip(m_tcp->bytesAvailable());
            continue;
        }
        const int left = int(kDrainLimitMs - spent.elapsed());
        if (left <= 0 || !m_tcp->waitForReadyRead(qMin(kDrainQuietMs, left)))
            break;
    }
    m_rx.reset();
}

} // namespace lmk
