#pragma once
// "Start": loads a file into the receiver's configuration or into one of its
// external tasks (packets in UploadCodec.h).
//
// The operation checks its preconditions, reads the file whole, checks its
// name against the target (asking the user through `confirm`), sends the
// header, then one packet after every ready reply (00) until the whole file
// is out. Working replies (55) restart the 3000 ms reply timer and raise the
// byte counter by one; any other status refuses the transfer. Every wait
// reads on until a status or the reply timer decides, so frames that carry
// no status (02, C0 words) are passed over on both transports.
// The outcome is one typed value; progress goes out through the signals.

#include "link/Exchange.h"
#include "upload/UploadCodec.h"
#include "upload/UploadFile.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace lmk {
class DeviceLink;

struct UploadRequest {
    bool fileChosen = false; // LB_Applikation holds a line
    QString filePath;        // UploadFileName
    // The file's bytes when they were read already (lmkctl's standard
    // input); filePath then only names them.
    std::optional<QByteArray> contents;
    upload::Target target = upload::Target::Configuration;
    QString taskEntry;      // text of the selected CB_Tasks entry ("" when none)
    qint64 byteCounter = 0; // what L_Bytes shows now (working replies add one)
};

enum class UploadOutcome {
    NotStarted, // a precondition failed: nothing sent
    Unreadable, // the file cannot be loaded (unreadable, not a regular file,
                // empty or too large): nothing sent, `file` says why
    Declined,   // the user declined the name check: nothing sent, nothing to tell
    NoTaskIds,  // the selected entry holds no task ids: nothing sent
    IdTooLarge, // a task id above FFFF (`tooLargeId`): nothing sent
    Completed,  // the receiver took the whole file
    Refused,    // the receiver answered with another status than ready
    Ended,      // timeout, lost link or an unrouted reply (end says which)
    Abandoned,  // the window closed during the transfer: nobody to tell
    Busy,       // another operation (`busyWith`) held the link: nothing sent
};

// The transfer's phases: the receiver erases, then takes the bytes.
enum class UploadPhase { Clearing, Sending };

// An upload whose checks and question are behind it: what goes out.
struct PreparedUpload {
    bool ready = false;   // false: `result` is the outcome, nothing to send
    QByteArray header;
    QByteArray bytes;     // the file's content
    QByteArray nameBlock; // from the file's name
    qint64 byteCounter = 0;
};

struct UploadResult {
    UploadOutcome outcome = UploadOutcome::NotStarted;
    upload::UploadFile file;  // Unreadable: what is wrong with it (no bytes)
    QString tooLargeId;       // IdTooLarge: the id as the task list shows it
    QString busyWith;         // Busy: the operation that held the link
    bool transferred = false; // the header went out (controls were disabled)
    qint64 size = 0;
    qint64 sent = 0;
    // How the transfer's exchange ended (Status: the last status code).
    ExchangeEnd end = ExchangeEnd::NoTransport;
    int code = -1;
};

class UploadOperation : public QObject {
    Q_OBJECT
  public:
    static constexpr int kReplyMs = 3000;
    static constexpr int kProgressMax = 100;
    // Progress leaves at most this often (and once at the end): ten times
    // a second moves the bar smoothly and leaves the counter readable; each
    // showing costs the window a repaint of the page's counters.
    static constexpr int kProgressEveryMs = 100;

    explicit UploadOperation(DeviceLink &link, QObject *parent = nullptr);

    // Asks whether a file whose name does not fit the target is loaded all
    // the same (prepare(), before anything is sent); true continues. Without
    // one such a file is not loaded (Declined).
    void setConfirm(std::function<bool()> confirm) {
        m_confirm = std::move(confirm);
    }

    // Both steps below, one after the other (lmkctl).
    UploadResult run(const UploadRequest &request);
    // The checks, the file and the name question (on the window's thread:
    // the question is asked before anything is sent). When `prepared` is
    // not ready, the returned result is the outcome (finished() emitted).
    UploadResult prepare(const UploadRequest &request, PreparedUpload &prepared);
    // The transfer itself (on the link thread).
    UploadResult transfer(const PreparedUpload &prepared);

    // The bar's position for `sent` of `size` bytes (full when above).
    static int progressFor(qint64 sent, qint64 size);

  signals:
    // The transfer starts: the page's own controls are to be disabled.
    void started();
    void phaseChanged(lmk::UploadPhase phase);
    void counterChanged(qint64 value);
    void progressChanged(int position);
    // The receiver has taken `sent` bytes of the file's `size`.
    void bytesSent(qint64 sent, qint64 size);
    // For the window, gathered: the counter, the bytes taken and the bar's
    // position as they stand, at most every kProgressEveryMs and once at
    // the end (the window wakes no more often for them).
    void progressShown(qint64 counter, qint64 sent, qint64 size, int position);
    // The transfer has ended, before its message is shown.
    void finished(const lmk::UploadResult &result);

  private:
    ExchangeResult transfer(Exchange &exchange, const QByteArray &header,
                            upload::UploadPacketizer &packets, qint64 counter);

    DeviceLink &m_link;
    std::function<bool()> m_confirm;
};

} // namespace lmk
