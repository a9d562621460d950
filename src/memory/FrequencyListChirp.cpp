#include "memory/FrequencyListChirp.h"

namespace lmk {

namespace {

struct Row {
    int line = 0;
    QStringList cells;
};

// The next row of comma-separated cells with "..." quoting ("" inside for a
// quote); a quoted cell may span lines. A quote that is never closed runs
// to the end. Blank lines and comment lines ('#' first) are passed over.
bool nextRow(FrequencyListLines &lines, Row &row) {
    QString text;
    for (;;) {
        if (!lines.next(text))
            return false;
        const QString t = text.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
            continue;
        break;
    }
    row.line = lines.number();
    row.cells.clear();
    QString cell;
    bool quoted = false;
    bool cellStart = true;
    for (qsizetype i = 0;; ++i) {
        if (i >= text.size()) {
            if (quoted) {
                QString more;
                if (lines.next(more)) {
                    cell += QLatin1Char('\n');
                    text = more;
                    i = -1;
                    continue;
                }
            }
            break;
        }
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && cellStart) {
            quoted = true;
            cellStart = false;
            continue;
        }
        if (c == QLatin1Char(',')) {
            row.cells << cell;
            cell.clear();
            cellStart = true;
            continue;
        }
        cell += c;
        if (!c.isSpace())
            cellStart = false;
    }
    row.cells << cell;
    return true;
}

int columnOf(const QStringList &header, const char *name) {
    for (qsizetype i = 0; i < header.size(); ++i)
        if (header[i].trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString csvCell(const QString &s) {
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) &&
        !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')))
        return s;
    QString q = s;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

FrequencyList readChirpCsv(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    FrequencyListLines lines(bytes);
    FrequencyCollector collect(nullptr, kDefaultKeptEntries, false);
    return readChirpCsv(lines, collect);
}

FrequencyList readChirpCsv(FrequencyListLines &lines, FrequencyCollector &collect) {
    FrequencyList list;
    list.format = FrequencyListFormat::Chirp;
    Row header;
    if (!nextRow(lines, header)) {
        list.error = QStringLiteral("The CHIRP CSV has no header row.");
        return list;
    }
    const int frequency = columnOf(header.cells, "Frequency");
    const int name = columnOf(header.cells, "Name");
    const int mode = columnOf(header.cells, "Mode");
    const int location = columnOf(header.cells, "Location");
    if (frequency < 0) {
        list.error = QStringLiteral("The CHIRP CSV has no column \"Frequency\".");
        return list;
    }
    QList<int> unread, noLocation;
    qsizetype unreadCount = 0, noLocationCount = 0;
    Row row;
    while (nextRow(lines, row)) {
        bool blank = true;
        for (const QString &c : std::as_const(row.cells))
            blank = blank && c.trimmed().isEmpty();
        if (blank)
            continue;
        const std::optional<qint64> tenths = scaledDecimal(row.cells.value(frequency), 7);
        std::optional<int> at;
        if (location >= 0) {
            bool ok = false;
            const int l = row.cells.value(location).trimmed().toInt(&ok);
            if (ok && l >= 0)
                at = l;
        }
        if (!tenths) {
            if (unread.size() < 5)
                unread << row.line;
            ++unreadCount;
            continue;
        }
        if (location >= 0 && !at) {
            if (noLocation.size() < 5)
                noLocation << row.line;
            ++noLocationCount;
            continue;
        }
        FrequencyEntry e;
        e.line = row.line;
        e.tenths = *tenths;
        e.location = at;
        e.name = name >= 0 ? listNameUnguarded(row.cells.value(name).trimmed()) : QString();
        e.mode = mode >= 0 ? row.cells.value(mode).trimmed() : QString();
        collect.add(std::move(e));
    }
    collect.finish(list);
    list.hasLocations = location >= 0;
    if (unreadCount > 0)
        list.notes << frequencyListLinesNote(unread, unreadCount,
                                             QStringLiteral("not read: no frequency in MHz"));
    if (noLocationCount > 0)
        list.notes << frequencyListLinesNote(noLocation, noLocationCount,
                                             QStringLiteral("not read: no Location (a whole "
                                                            "number from 0)"));
    return list;
}

FrequencyExport writeChirpCsv(const QByteArray &image) {
    FrequencyExport out;
    const QList<SlotListing> listed = slotsForExport(image, out.notes);
    QString text = QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                  "DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,"
                                  "RPT2CALL,DVCODE\n");
    for (const SlotListing &s : listed) {
        QString mode;
        switch (s.modulation) {
        case 0:
            mode = QStringLiteral("Auto");
            break;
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
            mode = QStringLiteral("CW");
            break;
        default:
            mode = QStringLiteral("Auto");
            out.notes << QStringLiteral("Slot %1: Modulation index %2 written as Auto")
                             .arg(s.slot)
                             .arg(s.modulation);
            break;
        }
        const QString mhz = QStringLiteral("%1.%2")
                                .arg(s.hertz / 1000000)
                                .arg(s.hertz % 1000000, 6, 10, QLatin1Char('0'));
        const QString name = listNameGuarded(s.name);
        if (name != s.name)
            out.notes << QStringLiteral("Slot %1: name \"%2\" written as \"%3\" (so that a "
                                        "spreadsheet does not run it as a formula)")
                             .arg(s.slot)
                             .arg(s.name, name);
        text += QString::number(s.slot) + QLatin1Char(',') + csvCell(name) + QLatin1Char(',') +
                mhz + QStringLiteral(",,0.000000,,88.5,88.5,023,NN,") + mode +
                QStringLiteral(",5.00,,,,,,\n");
        ++out.count;
    }
    out.text = text.toUtf8();
    return out;
}

} // namespace lmk
