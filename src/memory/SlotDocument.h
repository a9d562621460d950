#pragma once
// The window's memory slots as a document: the one owner of its
// MemoryImage. Every change of the image, whoever makes it (a cell typed,
// an edit of the editor, an undo, a .Mem file opened, a recovery or an
// import, the slots read from the receiver), goes through replace() or
// changeSlots() and ends in one changed() signal that says what changed and
// the name the undo history gives it. No widgets and no link: the views,
// the undo history and the transfers all work on this.

#include "memory/MemoryImage.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace lmk {

struct SlotDocumentChange {
    // What made the change:
    // - Edit: the user changed slots (a cell, a paste, a move, an import);
    // - Replace: the image came whole from elsewhere (a file, a recovery,
    //   the receiver); the first such image is where the history begins;
    // - History: undo or redo put back the bytes of an earlier change.
    enum class Origin { Edit, Replace, History };

    Origin origin = Origin::Edit;
    // The name of the change in the undo history ("Open A.Mem", "Edit Name
    // of slot 3"); empty: not named.
    QString what;
    // The image's bytes before the change (implicitly shared: cheap).
    QByteArray before;
    // The slots 1-63 whose bytes changed, first to last (both 0: none of
    // them, only bytes behind slot 63 or the size).
    int firstSlot = 0;
    int lastSlot = 0;
};

class SlotDocument : public QObject {
    Q_OBJECT
  public:
    using Origin = SlotDocumentChange::Origin;

    explicit SlotDocument(QObject *parent = nullptr);

    const MemoryImage &image() const { return m_image; }
    const QByteArray &bytes() const { return m_image.data(); }
    bool isEmpty() const { return m_image.size() == 0; }

    // Makes `bytes` the image's content, its position at 0. Nothing happens
    // (no signal) when the bytes are the ones it holds.
    void replace(const QByteArray &bytes, const QString &what = {},
                 Origin origin = Origin::Edit);
    // The records of `chosen` (1-63, each 256 bytes, in the same order)
    // put in their places; an image shorter than 63 records grows with
    // zero bytes first. One change, like replace().
    void changeSlots(const QList<int> &chosen, const QList<QByteArray> &records,
                     const QString &what = {});

    // Loads a .Mem file whole (Origin::Replace) as one change named `what`,
    // its position at 0; on failure the
    // image is unchanged and `error` says why.
    bool loadFile(const QString &path, const QString &what, QString *error = nullptr);
    bool saveFile(const QString &path, QString *error = nullptr) const;

    // The read/write position (a read leaves it behind the last record, a
    // write behind the last one sent); no change of the content.
    void setPosition(qint64 pos) { m_image.setPosition(pos); }

  signals:
    void changed(const lmk::SlotDocumentChange &change);

  private:
    void apply(MemoryImage image, const QString &what, Origin origin);

    MemoryImage m_image;
};

} // namespace lmk

Q_DECLARE_METATYPE(lmk::SlotDocumentChange)
