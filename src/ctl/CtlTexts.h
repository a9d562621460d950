#pragma once
// What lmkctl prints for the outcome of an operation: the same words the
// window shows, one table for the command line (the exit codes are
// exitCodeFor's, CtlEnding.h). Empty: nothing to print.

#include "display/ScanOperation.h"
#include "terminal/TerminalOperations.h"
#include "upload/TaskSearchOperation.h"
#include "upload/UploadFile.h"
#include "upload/UploadOperation.h"

#include <QString>

namespace lmk::ctl {

// The question when a file's name does not fit the target (answered by --yes).
inline constexpr const char *kUploadConfirmText = "File not related to selected task, load?";

// The phase as the JSON lines name it ("clearing", "sending") and its text.
QString uploadPhaseName(UploadPhase phase);
QString uploadPhaseText(UploadPhase phase);
QString uploadFileText(const upload::UploadFile &file);
QString uploadText(const UploadResult &result);
QString searchText(const SearchResult &result);
QString scanText(const ScanOutcome &outcome);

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

// Why a line or the settings were not sent; empty for nothing.
QString terminalText(const std::optional<TerminalProblem> &problem);
QStringList terminalTexts(const QList<TerminalProblem> &problems);

} // namespace lmk::ctl
