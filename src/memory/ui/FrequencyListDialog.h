#pragma once
// File, Import Frequency List… of the memory editor: a gqrx bookmarks file,
// a CHIRP CSV or the EiBi schedule with the format its content shows (or
// the one chosen), its entries in a table with check boxes, the filters
// (text, range in kHz, on air at a UTC time on a day; schedule rows not on
// air only when asked for), the first slot (a CHIRP list: each channel at
// its Location unless a first slot is chosen), whether the slots keep their
// other settings, and what each chosen entry becomes. The list is read again
// with each change of the filters, keeping at most kShownEntries of the
// entries they let through, so that a list of any size costs little memory.
// Import puts the chosen entries onto the slots as one undo step. Every text
// from the file is shown with its control characters escaped.
//
// File, Export Frequency List… writes the slots as gqrx bookmarks or as a
// CHIRP CSV. Both files go through the dialogs seam.

#include "memory/FrequencyList.h"

#include <QDialog>
#include <QSet>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace lmk {

class MemoryEditor;
class SlotTableModel;

class FrequencyListDialog : public QDialog {
    Q_OBJECT
  public:
    // Table columns.
    enum Column {
        ColChosen,
        ColFrequency,
        ColName,
        ColMode,
        ColTime,
        ColDays,
        ColPersistence,
        ColDates,
        ColDetails,
        ColBecomes,
        ColumnCount
    };
    // The entries the table shows at most.
    static constexpr qsizetype kShownEntries = 1000;

    FrequencyListDialog(SlotTableModel &model, const QString &path, const QByteArray &bytes,
                        QWidget *parent = nullptr);

    // The list as read now (in the format chosen).
    const FrequencyList &list() const { return m_list; }
    QTableWidget *table() const { return m_table; }
    // The entries that would be imported: checked, shown by the filters and
    // holdable, in the list's order.
    QList<int> chosenEntries() const;
    // Puts them onto the slots as one undo step; the refusal, or empty when
    // they are on the slots now (and the dialog is accepted).
    QString importChosen();
    // What the import did, for the editor's status line.
    QString resultText() const { return m_result; }

  private:
    void readList(FrequencyListFormat format);
    void fillTable();
    void applyFilters();
    void updatePreview();
    FrequencyFilter currentFilter(QStringList *problems = nullptr) const;
    FrequencyPlacement placement() const;

    SlotTableModel &m_model;
    QString m_path;
    QByteArray m_bytes;
    FrequencyList m_list;
    QString m_result;
    QComboBox *m_format = nullptr;
    QLabel *m_notes = nullptr;
    QLineEdit *m_match = nullptr;
    QLineEdit *m_range = nullptr;
    QLineEdit *m_onAir = nullptr;
    QComboBox *m_day = nullptr;
    QSpinBox *m_firstSlot = nullptr;
    QCheckBox *m_includeOffAir = nullptr;
    QCheckBox *m_keepSettings = nullptr;
    FrequencyListFormat m_chosenFormat = FrequencyListFormat::Gqrx;
    QStringList m_choiceNotes;
    QSet<int> m_unchecked; // lines the user unchecked
    QTableWidget *m_table = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_import = nullptr;
    bool m_filling = false;
};

// File, Import Frequency List…: asks for the file, then opens the dialog
// (window-modal); `showStatus` gets what an import did.
void openFrequencyListImport(MemoryEditor &editor, const std::function<void(const QString &)> &showStatus);

// File, Export Frequency List…: asks for the file and its format; the text
// for the status line, or empty when cancelled or refused.
QString exportFrequencyListFile(MemoryEditor &editor);

} // namespace lmk
