#include "memory/ui/SlotTableModel.h"

#include "ui/PageLanguage.h"
#include "memory/MemoryImage.h"
#include "memory/MemorySession.h"
#include "memory/SlotDiff.h"
#include "memory/SlotEdits.h"

#include <QBrush>
#include <QColor>
#include <QUndoCommand>

namespace lmk {

namespace {
// Oldest steps are dropped beyond this.
constexpr int kUndoLimit = 200;
const QColor kDiffering(255, 224, 140); // rows that differ from the receiver
} // namespace

// One change of the document, kept as the one byte range that differs, so
// undo and redo put back exact bytes whatever the change was. The step is
// made when the change has been made: its first redo does nothing.
class SlotImageStep : public QUndoCommand {
  public:
    SlotImageStep(SlotDocument &document, const QString &text, const QByteArray &before,
                  const QByteArray &after)
        : QUndoCommand(text), m_document(document) {
        qsizetype head = 0;
        const qsizetype common = qMin(before.size(), after.size());
        while (head < common && before[head] == after[head])
            ++head;
        qsizetype tail = 0;
        while (tail < common - head &&
               before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
        m_offset = head;
        m_before = before.mid(head, before.size() - head - tail);
        m_after = after.mid(head, after.size() - head - tail);
    }
    void redo() override {
        if (m_done) { // the change is already in the document
            m_done = false;
            return;
        }
        put(m_before.size(), m_after);
    }
    void undo() override { put(m_after.size(), m_before); }

  private:
    void put(qsizetype oldLength, const QByteArray &with) {
        QByteArray image = m_document.bytes();
        image.replace(m_offset, oldLength, with);
        m_document.replace(image, text(), SlotDocument::Origin::History);
    }

    SlotDocument &m_document;
    bool m_done = true;
    qsizetype m_offset = 0;
    QByteArray m_before;
    QByteArray m_after;
};

SlotTableModel &SlotTableModel::of(MemorySession &session) {
    if (auto *m = session.findChild<SlotTableModel *>(QString(), Qt::FindDirectChildrenOnly))
        return *m;
    return *new SlotTableModel(session);
}

SlotTableModel::SlotTableModel(MemorySession &session)
    : QAbstractTableModel(&session), m_session(session) {
    m_undo.setUndoLimit(kUndoLimit);
    // The headings and the numbers follow the window's language.
    connect(&PageLanguage::instance(), &PageLanguage::languageChanged, this, [this] {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        refresh();
    });
    connect(&session.document(), &SlotDocument::changed, this, &SlotTableModel::documentChanged);
    connect(&session, &MemorySession::saved, this, [this] { m_undo.setClean(); });
    connect(&session, &MemorySession::busyChanged, this, [this](bool now) {
        // A transfer changes the receiver: an older comparison no longer holds.
        if (now && hasComparison())
            setComparison({});
        emit lockedChanged(now);
    });
}

SlotTableModel::~SlotTableModel() {
    // The stack's clear() on destruction announces a last index change; the
    // views' handlers must not hear it while the session around the model is
    // already being torn down.
    m_undo.blockSignals(true);
}

SlotDocument &SlotTableModel::document() const {
    return m_session.document();
}

bool SlotTableModel::locked() const {
    return m_session.busy();
}

int SlotTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kSlotCount;
}

int SlotTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : SlotColumnCount;
}

QString SlotTableModel::cellText(int slot, int column) const {
    if (slot < 1 || slot > kSlotCount || column < 0 || column >= SlotColumnCount)
        return {};
    if (column == ColPlatz)
        return QString::number(slot);
    const MemoryImage &image = m_session.image();
    if (!image.holdsSlot(slot))
        return {}; // the image holds no whole record for this slot
    const QByteArray record = image.slotRecord(slot);
    const SlotRowTexts texts = slotRowTexts(record, numberFormat());
    if (texts[size_t(column)])
        return *texts[size_t(column)];
    // A byte with no table entry shows its raw value, marked; never the
    // text of an image shown before.
    for (const auto &[c, offset] : {std::pair{int(ColModulation), slot::kModulation},
                                    std::pair{int(ColFilterHp), slot::kFilterHp},
                                    std::pair{int(ColFilterTp), slot::kFilterTp}})
        if (c == column)
            return slotUnknownTableText(quint8(record[offset]));
    return {};
}

SlotNumberFormat SlotTableModel::numberFormat() {
    return PageLanguage::instance().language() == Language::English ? SlotNumberFormat::inEnglish()
                                                                   : SlotNumberFormat::inGerman();
}

QVariant SlotTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    const int slot = slotOf(index);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(slot, column);
    case Qt::BackgroundRole:
        if (m_differing.contains(slot) && column != ColPlatz)
            return QBrush(kDiffering);
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return differenceText(slot).isEmpty() ? QVariant() : QVariant(differenceText(slot));
    default:
        return {};
    }
}

QVariant SlotTableModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return PageLanguage::translate(slotGridHeadings().value(section));
    return QString::number(section + 1);
}

Qt::ItemFlags SlotTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() != ColPlatz && !locked())
        f |= Qt::ItemIsEditable;
    return f;
}

bool SlotTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return setCellText(slotOf(index), index.column(), value.toString()).isEmpty();
}

QString SlotTableModel::setCellText(int slot, int column, const QString &text) {
    return pasteCells(slot, column, {{text}});
}

QString SlotTableModel::pasteCells(int slot, int column, const QList<QStringList> &rows) {
    QString refusal;
    if (locked())
        refusal = QStringLiteral("The memory slots are being transferred; nothing was changed.");
    const QByteArray shown = wholeSlotImage(m_session.image().data());
    QByteArray image = shown;
    const SlotNumberFormat format = numberFormat();
    int cells = 0;
    int editedSlot = slot, editedColumn = column;
    for (qsizetype r = 0; r < rows.size() && refusal.isEmpty(); ++r) {
        const int s = slot + int(r);
        for (qsizetype c = 0; c < rows[r].size() && refusal.isEmpty(); ++c) {
            const int col = column + int(c);
            if (s > kSlotCount || col >= SlotColumnCount) {
                refusal = QStringLiteral("The block of %1 x %2 cells does not fit from slot %3, "
                                         "%4 on; nothing was changed.")
                              .arg(rows.size())
                              .arg(rows[r].size())
                              .arg(slot)
                              .arg(slotGridHeadings().value(column));
                break;
            }
            if (col == ColPlatz) // the slot number travels with a copied row
                continue;
            const qsizetype at = qsizetype(s - 1) * kSlotSize;
            const SlotCellEdit e = editSlotCell(image.mid(at, kSlotSize), col, rows[r][c], format);
            if (!e.ok()) {
                refusal = rows.size() * rows[r].size() > 1
                              ? QStringLiteral("Slot %1: %2; nothing was changed.").arg(s).arg(e.error)
                              : QStringLiteral("Slot %1: %2.").arg(s).arg(e.error);
                break;
            }
            image.replace(at, kSlotSize, e.record);
            ++cells;
            editedSlot = s;
            editedColumn = col;
        }
    }
    if (!refusal.isEmpty()) {
        emit editRefused(refusal);
        return refusal;
    }
    if (image == shown)
        return {}; // every value as it was: no step
    const QString text = cells == 1 ? QStringLiteral("Edit %1 of slot %2")
                                          .arg(slotGridHeadings().value(editedColumn))
                                          .arg(editedSlot)
                                    : QStringLiteral("Paste %1 cells").arg(cells);
    QList<int> changed;
    QList<QByteArray> records;
    for (int s = slot; s < slot + int(rows.size()) && s <= kSlotCount; ++s) {
        changed << s;
        records << image.mid(qsizetype(s - 1) * kSlotSize, kSlotSize);
    }
    document().changeSlots(changed, records, text);
    return {};
}

bool SlotTableModel::applyImage(const QString &text, const QByteArray &image) {
    if (locked())
        return false;
    document().replace(image, text);
    return true;
}

void SlotTableModel::undo() {
    if (!locked())
        m_undo.undo();
}

void SlotTableModel::redo() {
    if (!locked())
        m_undo.redo();
}

void SlotTableModel::documentChanged(const SlotDocumentChange &change) {
    using Origin = SlotDocumentChange::Origin;
    if (change.origin == Origin::Replace && change.before.isEmpty()) {
        // The first image opened or read is where the history begins: undo
        // never goes back to no slots at all.
        m_undo.clear();
    } else if (change.origin != Origin::History) {
        const QString text = !change.what.isEmpty() ? change.what : QStringLiteral("Slots replaced");
        m_undo.push(new SlotImageStep(document(), text, change.before, document().bytes()));
    }
    if (change.before.size() != document().bytes().size())
        refresh(); // a slot may have come or gone whole
    else if (change.firstSlot > 0)
        refresh(change.firstSlot, change.lastSlot);
    else
        updateComparison();
}

void SlotTableModel::refresh(int first, int last) {
    if (first < 1 || last < first) {
        first = 1;
        last = kSlotCount;
    }
    updateComparison();
    emit dataChanged(indexOf(first, 0), indexOf(last, SlotColumnCount - 1));
}

void SlotTableModel::setComparison(const QByteArray &receiver) {
    m_receiver = receiver;
    updateComparison();
    emit dataChanged(index(0, 0), index(kSlotCount - 1, SlotColumnCount - 1));
}

void SlotTableModel::updateComparison() {
    const QList<int> before = m_differing;
    m_differing.clear();
    m_differenceText = QStringList(kSlotCount);
    if (!m_receiver.isEmpty()) {
        const SlotImageDiff d = diffSlotImages(m_session.image().data(), m_receiver, numberFormat());
        for (const SlotDifference &s : d.differing) {
            m_differing << s.slot;
            m_differenceText[s.slot - 1] = slotDifferenceText(s, QStringLiteral("the image"),
                                                              QStringLiteral("the receiver"));
        }
    }
    if (before != m_differing || !m_receiver.isEmpty())
        emit comparisonChanged();
}

QString SlotTableModel::differenceText(int slot) const {
    if (slot < 1 || slot > kSlotCount || m_differenceText.size() != kSlotCount)
        return {};
    return m_differenceText[slot - 1];
}

} // namespace lmk
