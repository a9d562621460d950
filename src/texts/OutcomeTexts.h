#pragma once
// What the window shows and lmkctl prints for the outcome of an operation:
// one table of the texts, so an operation reports only what happened (the
// window translates them where it shows them; lmkctl's exit codes are
// exitCodeFor's, src/ctl). Empty: nothing to show.

#include "display/ScanOperation.h"
#include "memory/SlotBackups.h"
#include "terminal/TerminalOperations.h"
#include "upload/TaskSearchOperation.h"
#include "upload/UploadFile.h"
#include "upload/UploadOperation.h"

#include <QString>

namespace lmk {

// The upload page.
inline constexpr const char *kUploadClearingText = "Clearing memory:";
inline constexpr const char *kUploadBytesSentText = "Bytes sent:";
inline constexpr const char *kUploadNoConnectionText = "No connection or file available!";
inline constexpr const char *kUploadCannotLoadText = "File cannot be loaded into LMK!";
inline constexpr const char *kUploadSuccessText = "File transfer finished successfully!";
inline constexpr const char *kUploadRefusedText = "Exception caused by device driver!";
// The question when a file's name does not fit the target.
inline constexpr const char *kUploadConfirmText = "File not related to selected task, load?";
// %1: the id as the task list shows it.
inline constexpr const char *kUploadIdTooLargeText =
    "Task id %1 is larger than FFFF and cannot be sent: nothing loaded!";

QString uploadPhaseText(UploadPhase phase);
// Why a file cannot be loaded; empty when it can.
QString uploadFileText(const upload::UploadFile &file);
QString uploadText(const UploadResult &result);
QString searchText(const SearchResult &result);

// The display page.
inline constexpr const char *kScanCompleteText = "All data received!";
inline constexpr const char *kScanNoConnectionText = "No connection available!";
inline constexpr const char *kScanNoResponseText = "Device doesn't respond!";

// "Scan incomplete: <missing> of <width> columns missing!"
QString incompleteScanText(int missing, int width);
QString scanText(const ScanOutcome &outcome);

// The memory slots: changes kept when the program last had to end, offered
// at the next start (Yes opens the newest in the memory editor).
QString recoveredChangesQuestion(const RecoveredChanges &recovered);

// The terminal page.
inline constexpr const char *kNoUsbText = "No USB connection available!";
inline constexpr const char *kLineTooLongText =
    "Line too long: at most 253 characters can be sent!";
inline constexpr const char *kUnsendableLineText =
    "Line not sent: the receiver cannot take the characters %1";
inline constexpr const char *kSsidLengthText = "Name / SSID muss 10 Zeichen lang sein!";
inline constexpr const char *kPasskeyLengthText = "Passwort muss 22 Zeichen lang sein!";
// A value the module would get only in part, or one the form cannot show
// (%1 is the value as it stands).
inline constexpr const char *kSsidTooLongText =
    "Name (SSID) \"%1\" is longer than 10 characters: it would be cut!";
inline constexpr const char *kPasskeyTooLongText =
    "Passkey \"%1\" is longer than 22 characters: it would be cut!";
inline constexpr const char *kSsidCharactersText =
    "Name (SSID) \"%1\" holds characters the WiFi module cannot take: %2";
inline constexpr const char *kPasskeyCharactersText =
    "Passkey \"%1\" holds characters the WiFi module cannot take: %2";
inline constexpr const char *kChannelUnusableText =
    "The receiver reported channel \"%1\", not a number from 0 to 11: choose the channel!";
inline constexpr const char *kPowerUnusableText =
    "The receiver reported TX-Power \"%1\", not a number from 0 to 19: choose the power!";

// In the terminal text, in place of the bytes that came faster than the
// window could show them (%1: how many).
inline constexpr const char *kTerminalNotShownText =
    "[%1 bytes not shown: they came faster than the window can show them]";

// Why a line or the settings were not sent; empty for nothing.
QString terminalText(const std::optional<TerminalProblem> &problem);
QStringList terminalTexts(const QList<TerminalProblem> &problems);

} // namespace lmk
