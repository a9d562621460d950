#include "texts/OutcomeTexts.h"

#include "link/Exchange.h"
#include "link/MessageTexts.h"
#include "upload/TaskListCodec.h"

#include <QDir>

namespace lmk {

QString uploadPhaseText(UploadPhase phase) {
    switch (phase) {
    case UploadPhase::Clearing:
        return QString::fromLatin1(kUploadClearingText);
    case UploadPhase::Sending:
        break;
    }
    return QString::fromLatin1(kUploadBytesSentText);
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
        return QString::fromLatin1(kUploadNoConnectionText);
    case UploadOutcome::Unreadable:
        return uploadFileText(r.file);
    case UploadOutcome::Declined:
    case UploadOutcome::Abandoned:
        return QString();
    case UploadOutcome::NoTaskIds:
        return QString::fromLatin1(upload::kNoTasksFound);
    case UploadOutcome::IdTooLarge:
        return QString::fromLatin1(kUploadIdTooLargeText).arg(r.tooLargeId);
    case UploadOutcome::Completed:
        return QString::fromLatin1(kUploadSuccessText);
    case UploadOutcome::Refused:
        return QString::fromLatin1(kUploadRefusedText);
    case UploadOutcome::Ended:
        return QString::fromLatin1(r.end == ExchangeEnd::Timeout ? kTimeoutText
                                                                 : kUploadCannotLoadText);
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

QString incompleteScanText(int missing, int width) {
    return QStringLiteral("Scan incomplete: %1 of %2 columns missing!").arg(missing).arg(width);
}

QString scanText(const ScanOutcome &o) {
    switch (o.end) {
    case ScanEnd::Complete:
        return QString::fromLatin1(kScanCompleteText);
    case ScanEnd::Incomplete:
        return incompleteScanText(o.missingColumns, o.columns);
    case ScanEnd::Timeout:
        return QString::fromLatin1(kTimeoutText);
    case ScanEnd::NoConnection:
        return QString::fromLatin1(kScanNoConnectionText);
    case ScanEnd::Busy:
        return o.busyWith.isEmpty() ? QString() : operationBusyText(o.busyWith);
    default:
        return QString::fromLatin1(kScanNoResponseText);
    }
}

QString recoveredChangesQuestion(const RecoveredChanges &recovered) {
    QString question =
        QStringLiteral("When the program last had to end, the memory slots had changes that were "
                       "not saved; they were kept in %1.")
            .arg(QDir::toNativeSeparators(recovered.newest));
    if (recovered.older > 0)
        question += QStringLiteral(" %1 older ones are listed under File, Backups… of the memory "
                                   "editor.")
                        .arg(recovered.older);
    question += QStringLiteral("\n\nOpen them in the memory editor?");
    return question;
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

} // namespace lmk
