#pragma once
// The memory slots as the window works on them: the SlotDocument that owns
// the image, what the page shows beside the grid (the file list's item, the
// byte counter, whether the buttons may start an operation), the page's
// operations (read, write and clear all slots; .Mem open and save) and the
// document's file.
//
// Busy is the link's own fact: a read, write or clear of the slots holds
// the link (DeviceLink::operationChanged). A transfer works on a copy of the
// document on the link thread; its result reaches the document when the
// link has let the operation go.
//
// The hidden page "Speicherplätze" and the memory editor window are two
// views of one session, so they always show the same image and state.

#include "memory/SlotDocument.h"
#include "memory/SlotTransferOperation.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace lmk {

class DeviceLink;
class MemoryImage;
struct ReceiverSlots;

class MemorySession : public QObject {
    Q_OBJECT
  public:
    explicit MemorySession(DeviceLink &link, QObject *parent = nullptr);

    DeviceLink &link() { return m_link; }
    // The one owner of the window's slots.
    SlotDocument &document() { return *m_document; }
    const MemoryImage &image() const { return m_document->image(); }

    // LB_Speicher's one item: "keine", a status text or a file name.
    QString statusItem() const { return m_statusItem; }
    // L_SBytes.
    QString bytesText() const { return m_bytesText; }
    // A read, write or clear of the slots holds the link (B_Laden and
    // B_Speichern are disabled, nothing changes the document's slots): the
    // page's own transfers, the editor's comparison and its backup read.
    bool busy() const { return m_busy; }
    // What runs while busy: "Writing slot 12 of 63…".
    QString activity() const { return m_activity; }
    // How the last write ended, when it says more than the counter: "63
    // slots written and verified". Empty while an operation runs.
    QString resultText() const { return m_resultText; }
    // The receiver's slot replies carry 248 of a record's 256 bytes (seen
    // in a read, a backup or a comparison); a write then asks first.
    void noteShortReplies(bool shortReplies) { m_shortReplies = shortReplies; }
    bool shortReplies() const { return m_shortReplies; }
    // B_Speichern outside an operation.
    bool writeEnabled() const { return m_writeEnabled; }

    // The .Mem file last opened or saved (empty: none, or the image came
    // from the receiver since).
    QString filePath() const { return m_filePath; }

    // B_LadenClick, B_SpeichernClick, B_LoeschenClick: the outcome is shown
    // through the dialogs.
    void readAll();
    // `beforeSending` runs before a write or clear sends anything (after the
    // clear's question, and only when there is something to send); it calls
    // its continuation with false to end the operation with nothing sent.
    // The editor backs up the receiver's slots there (a read on the link
    // thread, then perhaps a question), so it may call it later.
    using Continue = std::function<void(bool go)>;
    using BeforeSending = std::function<void(const Continue &next)>;
    // `verify`: the 63 slots are read back and compared afterwards (the
    // editor window; the hidden page writes as its button always did).
    void writeAll(const BeforeSending &beforeSending = {}, bool verify = false);
    void clearAll(const BeforeSending &beforeSending = {});

    // Reads the receiver's 63 slots on the link thread into an image of its
    // own (the document stays as it is); `done` gets them on this thread
    // once the link has let the read go. The session is busy meanwhile.
    void readReceiver(const QByteArray &seed,
                      const std::function<void(const ReceiverSlots &)> &done);

    // .Mem open and save; false after an error, which has been shown.
    bool openFile(const QString &path);
    bool saveFile(const QString &path);

  signals:
    // statusItem, bytesText, busy, writeEnabled or filePath may have
    // changed.
    void stateChanged();
    // busy() changed.
    void busyChanged(bool busy);
    // The image as it is now is what a file or the receiver holds: loaded,
    // saved, read, or written whole while it stayed as it was sent.
    void saved();

  private:
    void run(SlotTransferOperation::Kind kind, const BeforeSending &beforeSending = {},
             bool verify = false);
    void transfer(SlotTransferOperation::Kind kind, bool verify);
    struct TransferEnd;
    void transferEnded(SlotTransferOperation::Kind kind, const TransferEnd &end);
    void setStatusItem(const QString &text);
    void setBytesText(const QString &text);
    void notify();
    // Starts `job` on the link thread as the operation `name`; what it
    // returns runs here once the link has let the operation go. False (and
    // *refusedBy) when the link refused it.
    bool startOnLink(const QString &name, std::function<std::function<void()>()> job,
                     QString *refusedBy);
    // The link's running operation changed.
    void linkOperationChanged();
    void runEnded();

    DeviceLink &m_link;
    SlotDocument *m_document;
    QString m_statusItem = QStringLiteral("keine");
    QString m_bytesText = QStringLiteral("0");
    // What the link last said it runs is a slot operation.
    bool m_busy = false;
    // The operation this session started and the link still holds (its
    // name), and its end once its result came back.
    QString m_ownOperation;
    bool m_ownHeld = false;
    std::function<void()> m_ended;
    QString m_activity;
    QString m_resultText;
    bool m_shortReplies = false;
    // As they were when the running transfer started (a failed read puts
    // them back).
    QString m_statusBefore;
    bool m_writeBefore = false;
    bool m_writeEnabled = false;
    QString m_filePath;
};

} // namespace lmk
