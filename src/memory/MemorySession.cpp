#include "memory/MemorySession.h"

#include "link/DeviceLink.h"
#include "texts/Dialogs.h"
#include "memory/MemoryImage.h"
#include "memory/MemorySlots.h"
#include "memory/SlotRecord.h"
#include "memory/SlotBackups.h"
#include "memory/SlotWriteCheck.h"

#include <QFileInfo>
#include <QPointer>

#include <optional>

namespace lmk {

MemorySession::MemorySession(DeviceLink &link, QObject *parent)
    : QObject(parent), m_link(link), m_document(new SlotDocument(this)) {
    connect(m_document, &SlotDocument::changed, this, &MemorySession::notify);
    // Emitted where the operation starts (here) and where it ends (the link
    // thread, queued here behind the operation's own result).
    connect(&m_link, &DeviceLink::operationChanged, this, &MemorySession::linkOperationChanged);
    m_busy = SlotTransferOperation::isSlotOperation(m_link.runningOperation());
}

void MemorySession::notify() {
    emit stateChanged();
}

void MemorySession::setStatusItem(const QString &text) {
    m_statusItem = text;
    notify();
}

void MemorySession::setBytesText(const QString &text) {
    m_bytesText = text;
    notify();
}

void MemorySession::linkOperationChanged() {
    // What the link holds now, not what the signal said: a queued end may
    // arrive after the next operation has started.
    const QString running = m_link.runningOperation();
    if (m_ownHeld && running != m_ownOperation)
        m_ownHeld = false;
    const bool busy = SlotTransferOperation::isSlotOperation(running);
    if (busy != m_busy) {
        m_busy = busy;
        emit busyChanged(busy);
        notify();
    }
    runEnded();
}

void MemorySession::runEnded() {
    if (m_ownHeld || !m_ended)
        return;
    const std::function<void()> ended = std::move(m_ended);
    m_ended = nullptr;
    ended();
}

bool MemorySession::startOnLink(const QString &name, std::function<std::function<void()>()> job,
                                QString *refusedBy) {
    const QPointer<MemorySession> self(this);
    m_ownOperation = name;
    m_ownHeld = true; // before the start: the link announces it at once
    const bool started = m_link.startOperation(
        name,
        [self, job] {
            std::function<void()> ended = job();
            QMetaObject::invokeMethod(self, [self, ended] {
                if (!self)
                    return;
                self->m_ended = ended;
                self->runEnded();
            }, Qt::QueuedConnection);
        },
        refusedBy);
    if (!started)
        m_ownHeld = false;
    else
        linkOperationChanged(); // also when the link runs without a thread of its own
    return started;
}

void MemorySession::readAll() {
    run(SlotTransferOperation::Kind::Read);
}

void MemorySession::writeAll(const BeforeSending &beforeSending, bool verify) {
    run(SlotTransferOperation::Kind::Write, beforeSending, verify);
}

void MemorySession::clearAll(const BeforeSending &beforeSending) {
    if (m_busy || m_ownHeld || m_ended) {
        // The button stays enabled during a transfer; say why it does nothing.
        dialogs().information(QStringLiteral(
            "The memory slots are being transferred; wait until that has finished, then "
            "clear them."));
        return;
    }
    if (!dialogs().confirmYesNo(QStringLiteral("Wirklich alle Speicherplätze im LMK54 löschen?")))
        return;
    run(SlotTransferOperation::Kind::Clear, beforeSending);
}

// What a transfer on the link thread hands back to the window.
struct MemorySession::TransferEnd {
    SlotTransferOperation::Outcome outcome = SlotTransferOperation::Outcome::NoTransport;
    QString busyWith;
    QString text; // the operation's own message for its outcome
    bool partial = false;
    MemoryImage image; // the image as the transfer left it
    QByteArray sent;   // what a write sent
    std::optional<SlotWriteCheck> check;
};

void MemorySession::run(SlotTransferOperation::Kind kind, const BeforeSending &beforeSending,
                        bool verify) {
    using Kind = SlotTransferOperation::Kind;
    if (m_busy || m_ownHeld || m_ended)
        return; // the running one goes on; nothing else starts
    // A write of a short image is refused before anything is sent, and
    // without a connection nothing happens: nothing to prepare then.
    const bool sends = kind == Kind::Clear ||
                       (kind == Kind::Write && image().size() >= kSlotImageSize);
    const auto ask = [this, kind, sends, verify](bool go) {
        if (!go)
            return;
        // The 8 bytes of every slot that the receiver never sent back would
        // be overwritten from the image: only when the user says so, and
        // before anything is sent.
        if (kind == Kind::Write && sends && m_shortReplies && m_link.hasTransport() &&
            !dialogs().confirmYesNo(shortSlotRepliesText() + QStringLiteral("\n\nWrite anyway?")))
            return;
        transfer(kind, verify);
    };
    if (beforeSending && sends && m_link.hasTransport()) {
        beforeSending(ask);
        return;
    }
    ask(true);
}

void MemorySession::transfer(SlotTransferOperation::Kind kind, bool verify) {
    using Kind = SlotTransferOperation::Kind;
    m_resultText.clear();
    const bool reading = kind == Kind::Read;
    DeviceLink &link = m_link;
    m_statusBefore = m_statusItem;
    m_writeBefore = m_writeEnabled;
    // The transfer works on a copy of the document, on the link thread; the
    // document changes only when the result comes back.
    const MemoryImage snapshot = image();
    const QString verb = reading                ? QStringLiteral("Reading")
                         : kind == Kind::Write ? QStringLiteral("Writing")
                                               : QStringLiteral("Clearing");
    const QPointer<MemorySession> self(this);
    const auto job = [self, &link, kind, verify, verb, snapshot,
                      reading]() -> std::function<void()> {
        MemorySlots store(link);
        store.image() = snapshot;
        SlotTransferOperation op(store);
        // Progress goes to the window as queued calls.
        QObject::connect(&op, &SlotTransferOperation::started, &op, [self, verb, reading] {
            QMetaObject::invokeMethod(self, [self, verb, reading] {
                if (!self)
                    return;
                self->m_activity = QStringLiteral("%1 slot %2 of 63…").arg(verb).arg(1);
                if (reading)
                    self->m_statusItem = QStringLiteral("Try to read out...");
                self->setBytesText(QStringLiteral("0"));
            }, Qt::QueuedConnection);
        });
        QObject::connect(&op, &SlotTransferOperation::slotDone, &op, [self, verb, reading](int s) {
            QMetaObject::invokeMethod(self, [self, verb, reading, s] {
                if (!self)
                    return;
                self->m_activity = QStringLiteral("%1 slot %2 of 63…").arg(verb).arg(qMin(s + 1, kSlotCount));
                if (reading)
                    self->notify();
                else // a write or clear counts per acknowledged slot
                    self->setBytesText(slotBytesText(s));
            }, Qt::QueuedConnection);
        });
        // A read counts the bytes as the records arrive (slot number x 256).
        QObject::connect(&store, &MemorySlots::recordStored, &store,
                         [self](qint64 slot, const QByteArray &, bool) {
                             QMetaObject::invokeMethod(self, [self, slot] {
                                 if (self)
                                     self->setBytesText(slotBytesText(slot));
                             }, Qt::QueuedConnection);
                         });
        TransferEnd end;
        end.sent = snapshot.data();
        end.outcome = op.run(kind);
        end.busyWith = op.busyWith();
        end.text = op.outcomeText(kind, end.outcome);
        end.partial = op.partialRecords();
        if (kind == Kind::Write && end.outcome == SlotTransferOperation::Outcome::Done && verify)
            end.check = checkWrittenSlots(store, end.sent);
        end.image = store.image();
        return [self, kind, end] {
            if (self)
                self->transferEnded(kind, end);
        };
    };
    QString busy;
    if (!startOnLink(SlotTransferOperation::operationName(kind), job, &busy))
        dialogs().information(SlotTransferOperation::busyText(busy));
}

void MemorySession::transferEnded(SlotTransferOperation::Kind kind, const TransferEnd &end) {
    using Kind = SlotTransferOperation::Kind;
    using Outcome = SlotTransferOperation::Outcome;
    const bool reading = kind == Kind::Read;
    const Outcome outcome = end.outcome;
    if (reading && outcome == Outcome::Done)
        m_shortReplies = end.partial;
    const std::optional<SlotWriteCheck> &check = end.check;
    if (check) {
        m_shortReplies = m_shortReplies || check->partial;
        m_resultText = check->text();
    }
    m_activity.clear();
    if (outcome == Outcome::NoTransport || outcome == Outcome::Busy) {
        notify();
        if (!end.busyWith.isEmpty()) // another operation holds the link
            dialogs().information(end.text);
        return;
    }
    if (reading && outcome == Outcome::Done)
        m_document->replace(end.image.data(), QStringLiteral("Read from receiver"),
                            SlotDocument::Origin::Replace);
    if (!reading || outcome == Outcome::Done)
        m_document->setPosition(end.image.position());
    if (reading && outcome != Outcome::Done) {
        // The image and the grid are as before the read, and so is this.
        m_writeEnabled = m_writeBefore;
        m_statusItem = m_statusBefore;
    } else if (outcome != Outcome::ImageShort) {
        m_writeEnabled = true;
    }
    if (reading && outcome == Outcome::Done) {
        m_statusItem = QStringLiteral("Read from LMK54!");
        m_filePath.clear();
        notify();
        emit saved(); // the image is what the receiver holds
    } else if (kind == Kind::Write && outcome == Outcome::Done && image().data() == end.sent &&
               (!check || check->verified())) {
        notify();
        emit saved(); // the receiver holds what the window shows
    }
    notify();
    QString text = end.text;
    if (check && !check->verified())
        text = check->text() + QLatin1Char('.');
    if (!text.isEmpty())
        dialogs().information(text);
}

void MemorySession::readReceiver(const QByteArray &seed,
                                 const std::function<void(const ReceiverSlots &)> &done) {
    if (m_busy || m_ownHeld || m_ended) {
        ReceiverSlots busy;
        busy.outcome = SlotTransferOperation::Outcome::Busy;
        busy.error = QStringLiteral("the memory slots are being transferred");
        done(busy);
        return;
    }
    DeviceLink &link = m_link;
    QString busy;
    const bool started = startOnLink(
        SlotTransferOperation::operationName(SlotTransferOperation::Kind::Read),
        [&link, seed, done]() -> std::function<void()> {
            MemorySlots store(link);
            const ReceiverSlots read = readReceiverSlots(store, seed);
            return [done, read] { done(read); };
        },
        &busy);
    if (!started) {
        ReceiverSlots refused;
        refused.outcome = SlotTransferOperation::Outcome::Busy;
        refused.error = SlotTransferOperation::busyText(busy);
        done(refused);
    }
}

bool MemorySession::openFile(const QString &path) {
    setStatusItem(QFileInfo(path).fileName());
    QString error;
    if (!m_document->loadFile(path, QStringLiteral("Open %1").arg(QFileInfo(path).fileName()),
                              &error)) {
        dialogs().information(error);
        return false;
    }
    m_filePath = path;
    m_writeEnabled = true;
    notify();
    emit saved();
    return true;
}

bool MemorySession::saveFile(const QString &path) {
    // An empty image is no .Mem file anybody wants: nothing is written.
    if (m_document->isEmpty()) {
        dialogs().information(QStringLiteral("The memory image holds no slots (0 bytes); nothing "
                                             "was saved. Read the slots or open a .Mem file first."));
        return false;
    }
    setStatusItem(QFileInfo(path).fileName());
    QString error;
    if (!m_document->saveFile(path, &error)) {
        dialogs().information(error);
        return false;
    }
    m_filePath = path;
    notify();
    emit saved();
    return true;
}

} // namespace lmk
