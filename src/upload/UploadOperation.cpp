#include "upload/UploadOperation.h"

#include "link/DeviceLink.h"
#include "link/Exchange.h"
#include "files/UserFiles.h"
#include "upload/TaskListCodec.h"
#include "upload/UploadFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace lmk {

using namespace upload;

UploadOperation::UploadOperation(DeviceLink &link, QObject *parent)
    : QObject(parent), m_link(link) {}

int UploadOperation::progressFor(qint64 sent, qint64 size) {
    if (size <= 0)
        return kProgressMax;
    return int(qMin<qint64>(kProgressMax, qint64(kProgressMax) * sent / size));
}

UploadResult UploadOperation::run(const UploadRequest &req) {
    PreparedUpload prepared;
    const UploadResult checked = prepare(req, prepared);
    if (!prepared.ready)
        return checked;
    return transfer(prepared);
}

UploadResult UploadOperation::prepare(const UploadRequest &req, PreparedUpload &prepared) {
    UploadResult result;
    prepared = PreparedUpload{};
    auto done = [&](UploadOutcome outcome) {
        result.outcome = outcome;
        emit finished(result);
        return result;
    };

    // 1. Preconditions.
    const QFileInfo info(req.filePath);
    const bool fileThere = req.contents || info.exists() || nameNotDecodable(req.filePath);
    if (!req.fileChosen || req.filePath.isEmpty() || !fileThere || !m_link.hasTransport())
        return done(UploadOutcome::NotStarted);

    // 2. The whole file, read once (see UploadFile.h for what is refused).
    UploadFile file = req.contents ? checkUploadBytes(*req.contents, req.filePath)
                                   : loadUploadFile(req.filePath);
    if (!file.ok()) {
        result.file = std::move(file);
        return done(UploadOutcome::Unreadable);
    }
    QByteArray bytes = std::move(file.bytes);
    result.size = bytes.size();

    // 3. Name check.
    const QString fileName = info.fileName();
    if (!nameMatchesTarget(req.target, fileName, req.taskEntry)) {
        if (!m_confirm || !m_confirm())
            return done(UploadOutcome::Declined);
    }

    // 4. Header.
    QByteArray header;
    if (req.target == Target::Configuration) {
        header = configurationHeader(quint32(bytes.size()));
    } else {
        const TaskEntryIds parsed = parseTaskEntry(req.taskEntry);
        if (!parsed.tooLarge.isEmpty()) {
            result.tooLargeId = parsed.tooLarge;
            return done(UploadOutcome::IdTooLarge);
        }
        if (!parsed.ids)
            return done(UploadOutcome::NoTaskIds);
        header = externalHeader(quint32(bytes.size()), *parsed.ids);
    }
    prepared.ready = true;
    prepared.header = header;
    prepared.bytes = std::move(bytes);
    // The name block comes from the file being sent.
    prepared.nameBlock = nameBlock(fileName);
    prepared.byteCounter = req.byteCounter;
    return result;
}

UploadResult UploadOperation::transfer(const PreparedUpload &prepared) {
    UploadResult result;
    result.size = prepared.bytes.size();
    auto done = [&](UploadOutcome outcome) {
        result.outcome = outcome;
        emit finished(result);
        return result;
    };
    // 5.-7. The transfer.
    Exchange exchange(m_link, QStringLiteral("Upload"));
    if (!exchange.claimed()) {
        result.busyWith = exchange.refusedBy();
        return done(UploadOutcome::Busy);
    }
    UploadPacketizer packets(prepared.bytes, prepared.nameBlock);
    result.transferred = true;
    const ExchangeResult end = transfer(exchange, prepared.header, packets, prepared.byteCounter);
    result.sent = packets.sent();
    result.end = end.end;
    result.code = end.code;
    if (m_link.shuttingDown() || end.end == ExchangeEnd::ShuttingDown) // nobody to tell
        return done(UploadOutcome::Abandoned);
    if (end.isStatus(0) && !packets.hasNext())
        return done(UploadOutcome::Completed);
    if (end.end == ExchangeEnd::Status)
        return done(UploadOutcome::Refused);
    return done(UploadOutcome::Ended);
}

ExchangeResult UploadOperation::transfer(Exchange &exchange, const QByteArray &header,
                                        UploadPacketizer &packets, qint64 counter) {
    qint64 workingSeen = 0;
    exchange.startReplyTimer(kReplyMs);
    emit started();
    emit phaseChanged(UploadPhase::Clearing);
    // A request that did not go out ends the upload with the reason: the
    // status word of the one before must not count as its answer.
    const auto notSent = [&exchange] {
        return exchange.ended() ? ExchangeResult{exchange.end(), -1}
                                : ExchangeResult{ExchangeEnd::LinkLost, -1};
    };
    const bool headerSent = exchange.send(header);
    emit progressChanged(0);
    if (!headerSent) {
        exchange.stopReplyTimer();
        return notSent();
    }

    const qint64 size = packets.size();
    bool bytesPhase = false;
    int progress = 0;
    // The counter, bytes and bar leave at most every kProgressEveryMs (the
    // window wakes for them no more often), and once at the end.
    QElapsedTimer shown;
    bool counterDirty = false;
    const auto showProgress = [&](bool force) {
        if (!counterDirty || (!force && shown.isValid() && shown.elapsed() < kProgressEveryMs))
            return;
        shown.start();
        counterDirty = false;
        emit progressShown(counter, packets.sent(), size, progressFor(packets.sent(), size));
    };
    ExchangeResult r;
    for (;;) {
        r = exchange.waitForStatus();
        exchange.stopReplyTimer();
        // Every working reply counts, one handled together with the reply
        // after it as well.
        for (; workingSeen < exchange.workingReplies(); ++workingSeen) {
            emit counterChanged(++counter);
            counterDirty = true;
        }
        showProgress(false);
        if (r.end != ExchangeEnd::Status)
            break;
        if (r.code == 0x55) {
            exchange.startReplyTimer(kReplyMs);
            exchange.clearStatus(); // the next wait reads the next frame
        } else if (r.code == 0x00) {
            counter = packets.sent();
            emit counterChanged(counter);
            emit bytesSent(packets.sent(), size);
            if (const int p = progressFor(packets.sent(), size); p != progress) {
                progress = p;
                emit progressChanged(p);
            }
            counterDirty = true;
            showProgress(!packets.hasNext());
            if (!packets.hasNext())
                break;
            const qint64 n = packets.groupCounter();
            if (!bytesPhase && n >= 65 && n <= 119) {
                bytesPhase = true;
                emit phaseChanged(UploadPhase::Sending);
            }
            const QByteArray &packet = packets.next();
            exchange.startReplyTimer(kReplyMs);
            if (!exchange.send(packet)) {
                r = notSent();
                break;
            }
        } else {
            break; // refused
        }
    }
    showProgress(true);
    exchange.stopReplyTimer();
    return r;
}

} // namespace lmk
