#include "ctl/CtlTexts.h"

#include "link/Exchange.h"
#include "link/MessageTexts.h"
#include "upload/TaskListCodec.h"

namespace lmk::ctl {

QString uploadPhaseName(UploadPhase phase) {
    return phase == UploadPhase::Clearing ? QStringLiteral("clearing") : QStringLiteral("sending");
}

QString uploadPhaseText(UploadPhase phase) {
    return phase == UploadPhase::Clearing ? QStringLiteral("Clearing memory:")
                                          : QStringLiteral("Bytes sent:");
}

QString uploadFileText(const upload::UploadFile &file) {
    switch (file.problem) {
    case upload::UploadFileProblem::None:
        break;
    case upload::UploadFileProblem::Unreadable:
        return QStringLiteral("File \"%1\" cannot be read: %2").arg(file.shownName, file.readError);
    case upload::UploadFileProblem::Empty:
        return QStringLiteral("File \"%1\" is empty: there is nothing to load.").arg(file.shownName);
    case upload::UploadFileProblem::TooLarge:
        return QStringLiteral("File \"%1\" is %2 bytes; at most %3 bytes (%4 MiB) can be loaded "
                              "into the receiver.")
            .arg(file.shownName)
            .arg(file.size)
            .arg(upload::kMaxUploadSize)
            .arg(upload::kMaxUploadSize >> 20);
    }
    return QString();
}

QString uploadText(const UploadResult &r) {
    switch (r.outcome) {
    case UploadOutcome::NotStarted:
        return QStringLiteral("No connection or file available!");
    case UploadOutcome::Unreadable:
        return uploadFileText(r.file);
    case UploadOutcome::Declined:
    case UploadOutcome::Abandoned:
        return QString();
    case UploadOutcome::NoTaskIds:
        return QString::fromLatin1(upload::kNoTasksFound);
    case UploadOutcome::IdTooLarge:
        return QStringLiteral("Task id %1 is larger than FFFF and cannot be sent: nothing loaded!")
            .arg(r.tooLargeId);
    case UploadOutcome::Completed:
        return QStringLiteral("File transfer finished successfully!");
    case UploadOutcome::Refused:
        return QStringLiteral("Exception caused by device driver!");
    case UploadOutcome::Ended:
        return r.end == ExchangeEnd::Timeout ? QString::fromLatin1(kTimeoutText)
                                             : QStringLiteral("File cannot be loaded into LMK!");
    case UploadOutcome::Busy:
        return operationBusyText(r.busyWith);
    }
    return QString();
}

QString searchText(const SearchResult &r) {
    switch (r.outcome) {
    case SearchOutcome::BootloaderNotActive:
        return QStringLiteral("Bootloader not active!");
    case SearchOutcome::NoConnection:
        return QStringLiteral("No connection or no file available!");
    case SearchOutcome::Finished:
        return QStringLiteral("Transfer finished!");
    case SearchOutcome::Busy:
        return operationBusyText(r.busyWith);
    }
    return QString();
}

QString scanText(const ScanOutcome &o) {
    switch (o.end) {
    case ScanEnd::Complete:
        return QStringLiteral("All data received!");
    case ScanEnd::Incomplete:
        return QStringLiteral("Scan incomplete: %1 of %2 columns missing!")
            .arg(o.missingColumns)
            .arg(o.columns);
    case ScanEnd::Timeout:
        return QString::fromLatin1(kTimeoutText);
    case ScanEnd::NoConnection:
        return QStringLiteral("No connection available!");
    case ScanEnd::Busy:
        return o.busyWith.isEmpty() ? QString() : operationBusyText(o.busyWith);
    default:
        return QStringLiteral("Device doesn't respond!");
    }
}

QString terminalText(const std::optional<TerminalProblem> &problem) {
    if (!problem)
        return QString();
    const TerminalProblem &p = *problem;
    const bool ssid = p.field == ApField::Ssid;
    switch (p.refusal) {
    case TerminalRefusal::NoUsb:
        return QString::fromLatin1(kNoUsbText);
    case TerminalRefusal::LineTooLong:
        return QString::fromLatin1(kLineTooLongText);
    case TerminalRefusal::LineUnsendable:
        return QString::fromLatin1(kUnsendableLineText).arg(p.characters.join(QLatin1Char(' ')));
    case TerminalRefusal::Busy:
        return operationBusyText(p.busyWith);
    case TerminalRefusal::FieldTooShort:
        return QString::fromLatin1(ssid ? kSsidLengthText : kPasskeyLengthText);
    case TerminalRefusal::FieldTooLong:
        return QString::fromLatin1(ssid ? kSsidTooLongText : kPasskeyTooLongText).arg(p.value);
    case TerminalRefusal::FieldCharacters:
        return QString::fromLatin1(ssid ? kSsidCharactersText : kPasskeyCharactersText)
            .arg(p.value, p.characters.join(QLatin1Char(' ')));
    case TerminalRefusal::FieldNotNumber:
        return QString::fromLatin1(p.field == ApField::Channel ? kChannelUnusableText
                                                               : kPowerUnusableText)
            .arg(p.value);
    }
    return QString();
}

QStringList terminalTexts(const QList<TerminalProblem> &problems) {
    QStringList texts;
    for (const TerminalProblem &p : problems)
        texts << terminalText(p);
    return texts;
}

} // namespace lmk::ctl
