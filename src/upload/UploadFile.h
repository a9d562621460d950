#pragma once
// The file that "Start" loads into the receiver, read whole before anything
// is sent. A file the receiver cannot take is refused with what is wrong:
// not readable or not a regular file (a FIFO would block the read), empty
// (nothing to load), or larger than kMaxUploadSize.

#include <QByteArray>
#include <QString>

namespace lmk::upload {

// Configuration images and task programs are a few MiB; the header could
// carry up to 4 GiB - 1, but such a file would be read into memory whole
// and sent for hours. Larger files are refused unread.
constexpr qint64 kMaxUploadSize = 64 * 1024 * 1024;

enum class UploadFileProblem {
    None,
    Unreadable, // readError says why (not a regular file, the system's reason)
    Empty,
    TooLarge,   // above kMaxUploadSize: `size` holds its size
};

struct UploadFile {
    QByteArray bytes;
    UploadFileProblem problem = UploadFileProblem::None;
    QString shownName; // the file as the user named it
    qint64 size = 0;   // TooLarge: the file's size
    QString readError; // Unreadable: why, from the file layer
    bool ok() const { return problem == UploadFileProblem::None; }
};

// Reads `path` whole and checks it.
UploadFile loadUploadFile(const QString &path);

// Checks bytes that were read already (lmkctl's standard input); `shownName`
// names them.
UploadFile checkUploadBytes(QByteArray bytes, const QString &shownName);
// A file that could not be read: `readError` says why.
UploadFile unreadableUploadFile(const QString &shownName, const QString &readError);

} // namespace lmk::upload
