#include "upload/UploadFile.h"

#include "files/UserFiles.h"

#include <QDir>
#include <QFileInfo>

namespace lmk::upload {

namespace {
UploadFile refused(UploadFileProblem problem, const QString &shownName, qint64 size = 0) {
    UploadFile file;
    file.problem = problem;
    file.shownName = shownName;
    file.size = size;
    return file;
}
} // namespace

UploadFile unreadableUploadFile(const QString &shownName, const QString &readError) {
    UploadFile file = refused(UploadFileProblem::Unreadable, shownName);
    file.readError = readError;
    return file;
}

UploadFile checkUploadBytes(QByteArray bytes, const QString &shownName) {
    if (bytes.isEmpty())
        return refused(UploadFileProblem::Empty, shownName);
    if (bytes.size() > kMaxUploadSize)
        return refused(UploadFileProblem::TooLarge, shownName, bytes.size());
    UploadFile file;
    file.shownName = shownName;
    file.bytes = std::move(bytes);
    return file;
}

UploadFile loadUploadFile(const QString &path) {
    const QString shown = QDir::toNativeSeparators(path);
    // A regular file above the limit is refused by its size, unread.
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxUploadSize)
        return refused(UploadFileProblem::TooLarge, shown, info.size());
    FileContents read = readRegularFile(path, kMaxUploadSize);
    if (!read.ok())
        return unreadableUploadFile(shown, read.error);
    return checkUploadBytes(std::move(read.bytes), shown);
}

} // namespace lmk::upload
