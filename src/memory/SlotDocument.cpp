#include "memory/SlotDocument.h"

#include "memory/SlotEdits.h"
#include "memory/SlotRecord.h"

#include <tuple>

namespace lmk {

namespace {

// The slots 1-63 whose bytes differ between `a` and `b` (a byte one of them
// lacks differs), first to last; both 0 when none does.
std::pair<int, int> changedSlots(const QByteArray &a, const QByteArray &b) {
    const qsizetype end = qMin<qsizetype>(kSlotImageSize, qMax(a.size(), b.size()));
    const auto differs = [&](qsizetype i) {
        return i >= a.size() || i >= b.size() || a[i] != b[i];
    };
    qsizetype first = 0;
    while (first < end && !differs(first))
        ++first;
    if (first == end)
        return {0, 0};
    qsizetype last = end - 1;
    while (last > first && !differs(last))
        --last;
    return {int(first / kSlotSize) + 1, int(last / kSlotSize) + 1};
}

} // namespace

SlotDocument::SlotDocument(QObject *parent) : QObject(parent) {}

void SlotDocument::replace(const QByteArray &bytes, const QString &what, Origin origin) {
    MemoryImage image;
    image.write(bytes);
    image.setPosition(0);
    apply(image, what, origin);
}

void SlotDocument::changeSlots(const QList<int> &chosen, const QList<QByteArray> &records,
                               const QString &what) {
    QByteArray bytes = wholeSlotImage(m_image.data());
    for (qsizetype i = 0; i < chosen.size() && i < records.size(); ++i) {
        const int s = chosen[i];
        if (s < 1 || s > kSlotCount || records[i].size() != kSlotSize)
            continue;
        bytes.replace(qsizetype(s - 1) * kSlotSize, kSlotSize, records[i]);
    }
    replace(bytes, what);
}

bool SlotDocument::loadFile(const QString &path, const QString &what, QString *error) {
    MemoryImage image;
    if (!image.loadFromFile(path, error))
        return false;
    image.setPosition(0);
    apply(image, what, Origin::Replace);
    return true;
}

bool SlotDocument::saveFile(const QString &path, QString *error) const {
    return m_image.saveToFile(path, error);
}

void SlotDocument::apply(MemoryImage image, const QString &what, Origin origin) {
    if (image.data() == m_image.data()) {
        m_image.setPosition(image.position());
        return;
    }
    SlotDocumentChange change;
    change.origin = origin;
    change.what = what;
    change.before = m_image.data();
    std::tie(change.firstSlot, change.lastSlot) = changedSlots(change.before, image.data());
    m_image = std::move(image);
    emit changed(change);
}

} // namespace lmk
