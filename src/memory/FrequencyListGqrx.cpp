#include "memory/FrequencyListGqrx.h"

namespace lmk {

FrequencyList readGqrxBookmarks(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    FrequencyListLines lines(bytes);
    FrequencyCollector collect(nullptr, kDefaultKeptEntries, false);
    return readGqrxBookmarks(lines, collect);
}

FrequencyList readGqrxBookmarks(FrequencyListLines &lines, FrequencyCollector &collect) {
    FrequencyList list;
    list.format = FrequencyListFormat::Gqrx;
    QList<int> unread;
    qsizetype unreadCount = 0;
    QString raw;
    while (lines.next(raw)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        // A tag line: "Digital ; #c0c0c0".
        if (fields.size() == 2 && fields[1].trimmed().startsWith(QLatin1Char('#')))
            continue;
        std::optional<qint64> tenths;
        if (fields.size() >= 4)
            tenths = scaledDecimal(fields[0], 1);
        if (!tenths) {
            if (unread.size() < 5)
                unread << lines.number();
            ++unreadCount;
            continue;
        }
        FrequencyEntry e;
        e.line = lines.number();
        e.tenths = *tenths;
        e.name = listNameUnguarded(fields[1].trimmed());
        e.mode = fields[2].trimmed();
        if (const std::optional<qint64> bw = scaledDecimal(fields[3], 0))
            e.bandwidth = bw;
        collect.add(std::move(e));
    }
    collect.finish(list);
    if (unreadCount > 0)
        list.notes << frequencyListLinesNote(unread, unreadCount,
                                             QStringLiteral("not read: not a bookmark (Frequency; "
                                                            "Name; Modulation; Bandwidth; Tags)"));
    return list;
}

namespace {

QString headingLine() {
    return QStringLiteral("# Frequency").leftJustified(12) + QStringLiteral("; ") +
           QStringLiteral("Name").leftJustified(25) + QStringLiteral("; ") +
           QStringLiteral("Modulation").leftJustified(20) + QStringLiteral("; ") +
           QStringLiteral("Bandwidth").rightJustified(10) + QStringLiteral("; Tags");
}

QString tagLine(const QString &tag, const QString &colour) {
    return tag.leftJustified(20) + QStringLiteral("; ") + colour;
}

// The bookmark lines of the slots, tagged "LMK".
QStringList bookmarkLines(const QByteArray &image, FrequencyExport &out) {
    QStringList lines;
    const QList<SlotListing> listed = slotsForExport(image, out.notes);
    for (const SlotListing &s : listed) {
        QString name = s.name;
        if (name.contains(QLatin1Char(';'))) {
            name.replace(QLatin1Char(';'), QLatin1Char(','));
            out.notes << QStringLiteral("Slot %1: name \"%2\" written as \"%3\" (';' separates "
                                        "the fields)")
                             .arg(s.slot)
                             .arg(s.name, name);
        }
        if (const QString guarded = listNameGuarded(name); guarded != name) {
            out.notes << QStringLiteral("Slot %1: name \"%2\" written as \"%3\" (so that a "
                                        "spreadsheet does not run it as a formula)")
                             .arg(s.slot)
                             .arg(name, guarded);
            name = guarded;
        }
        QString mode;
        switch (s.modulation) {
        case 1:
            mode = QStringLiteral("AM");
            break;
        case 2:
            mode = QStringLiteral("LSB");
            break;
        case 3:
            mode = QStringLiteral("USB");
            break;
        case 4:
            mode = QStringLiteral("USB");
            out.notes << QStringLiteral("Slot %1: Modulation SSB written as USB").arg(s.slot);
            break;
        case 5:
            mode = QStringLiteral("CW-U");
            break;
        default:
            mode = QStringLiteral("AM");
            out.notes << QStringLiteral("Slot %1: Modulation %2 written as AM")
                             .arg(s.slot)
                             .arg(s.modulation == 0 ? QStringLiteral("Auto")
                                                    : QStringLiteral("index %1").arg(s.modulation));
            break;
        }
        lines << QString::number(s.hertz).rightJustified(12) + QStringLiteral("; ") +
                     name.leftJustified(25) + QStringLiteral("; ") + mode.leftJustified(20) +
                     QStringLiteral("; ") + QString::number(s.bandwidth).rightJustified(10) +
                     QStringLiteral("; LMK");
        ++out.count;
    }
    return lines;
}

bool taggedLmk(const QString &tags) {
    for (const QString &t : tags.split(QLatin1Char(',')))
        if (t.trimmed() == QLatin1String("LMK"))
            return true;
    return false;
}

} // namespace

FrequencyExport writeGqrxBookmarks(const QByteArray &image) {
    FrequencyExport out;
    const QStringList rows = bookmarkLines(image, out);
    QString text = QStringLiteral("# Tag name").leftJustified(20) + QStringLiteral(";  color\n") +
                   tagLine(QStringLiteral("LMK"), QStringLiteral("#c0c0c0")) + QStringLiteral("\n\n") +
                   headingLine() + QLatin1Char('\n');
    for (const QString &r : rows)
        text += r + QLatin1Char('\n');
    out.text = text.toUtf8();
    return out;
}

FrequencyExport mergeGqrxBookmarks(const QByteArray &image, QByteArrayView existing) {
    FrequencyExport out;
    // Only a bookmarks file is merged into: another file's lines would be
    // kept as bookmarks that are none.
    if (!existing.trimmed().isEmpty() &&
        recognizeFrequencyList(existing) != FrequencyListFormat::Gqrx) {
        out.error = QStringLiteral("The file to merge into is not a gqrx bookmarks file; nothing was "
                                   "written.");
        return out;
    }
    const QStringList ours = bookmarkLines(image, out);
    // The file's tag lines (up to the first empty line) and its bookmarks,
    // as they are.
    FrequencyListLines lines(existing);
    QStringList tags;
    QStringList kept;
    qsizetype replaced = 0;
    bool inTags = true;
    bool lmkTag = false;
    QString raw;
    while (lines.next(raw)) {
        const QString line = raw.trimmed();
        if (inTags) {
            if (line.isEmpty()) {
                inTags = false;
                continue;
            }
            if (line.startsWith(QLatin1Char('#')))
                continue; // the heading, written anew
            const QStringList f = line.split(QLatin1Char(';'));
            if (f.size() == 2 && f[1].trimmed().startsWith(QLatin1Char('#'))) {
                lmkTag = lmkTag || f[0].trimmed() == QLatin1String("LMK");
                tags << raw;
                continue;
            }
            inTags = false; // a file without tags
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(';'));
        if (f.size() >= 5 && taggedLmk(f[4])) {
            ++replaced;
            continue;
        }
        kept << raw;
    }
    if (!lmkTag)
        tags << tagLine(QStringLiteral("LMK"), QStringLiteral("#c0c0c0"));
    QString text = QStringLiteral("# Tag name").leftJustified(20) + QStringLiteral(";  color\n");
    for (const QString &t : std::as_const(tags))
        text += t + QLatin1Char('\n');
    text += QLatin1Char('\n') + headingLine() + QLatin1Char('\n');
    for (const QString &k : std::as_const(kept))
        text += k + QLatin1Char('\n');
    for (const QString &r : ours)
        text += r + QLatin1Char('\n');
    if (const QString note = lines.encodingNote(); !note.isEmpty())
        out.notes.prepend(QStringLiteral("the bookmarks file was %1").arg(note));
    out.notes << QStringLiteral("bookmarks of the file kept: %1; tagged LMK and replaced: %2")
                     .arg(kept.size())
                     .arg(replaced);
    out.text = text.toUtf8();
    return out;
}

} // namespace lmk
