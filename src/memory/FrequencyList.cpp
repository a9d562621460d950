#include "memory/FrequencyList.h"

#include "memory/FrequencyListChirp.h"
#include "memory/FrequencyListEibi.h"
#include "memory/FrequencyListGqrx.h"
#include "memory/SlotRecord.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace lmk {

namespace {

constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QStringList cellsOf(const QString &line, QChar sep) {
    QStringList cells;
    for (QString c : line.split(sep)) {
        c = c.trimmed();
        if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')))
            c = c.mid(1, c.size() - 2).trimmed();
        cells << c;
    }
    return cells;
}

bool containsCell(const QStringList &cells, const char *name) {
    for (const QString &c : cells)
        if (c.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Greek capitals U+0391..U+03A9 and Cyrillic capitals U+0410..U+042F in
// Latin letters (lower case letters are spelled in lower case).
constexpr std::array<const char *, 25> kGreek{
    "A", "V", "G", "D", "E", "Z", "I", "Th", "I", "K", "L", "M", "N",
    "X", "O", "P", "R", "",  "S", "T", "Y", "F", "Ch", "Ps", "O"};
constexpr std::array<const char *, 32> kCyrillic{
    "A", "B", "V", "G", "D", "E",  "Zh", "Z",    "I", "Y", "K",  "L", "M",  "N",  "O",  "P",
    "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "", "Y", "", "E", "Yu", "Ya"};

struct Spelling {
    char16_t from;
    const char *to;
};
constexpr Spelling kSpellings[] = {
    {0x0141, "L"},   {0x0142, "l"},   {0x0110, "D"},  {0x0111, "d"},  {0x0126, "H"},
    {0x0127, "h"},   {0x0131, "i"},   {0x0152, "OE"}, {0x0153, "oe"}, {0x0132, "IJ"},
    {0x0133, "ij"},  {0x017F, "s"},   {0x014A, "NG"}, {0x014B, "ng"}, {0x0401, "E"},
    {0x0451, "e"},   {0x0406, "I"},   {0x0456, "i"},  {0x0407, "Yi"}, {0x0457, "yi"},
    {0x0404, "Ye"},  {0x0454, "ye"},  {0x0490, "G"},  {0x0491, "g"},  {0x03C2, "s"},
    {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},  {0x2032, "'"},  {0x201C, "\""},
    {0x201D, "\""},  {0x201E, "\""},  {0x2033, "\""}, {0x2010, "-"},  {0x2011, "-"},
    {0x2012, "-"},   {0x2013, "-"},   {0x2014, "-"},  {0x2212, "-"},  {0x2026, "..."},
    {0x20AC, "EUR"}, {0x2022, "*"},   {0x2122, "TM"}, {0x00A0, " "},  {0x2009, " "},
    {0x202F, " "},
};

std::optional<QString> spelled(char16_t c) {
    for (const Spelling &s : kSpellings)
        if (s.from == c)
            return QString::fromLatin1(s.to);
    if (c >= 0x0391 && c <= 0x03A9)
        return QString::fromLatin1(kGreek[c - 0x0391]);
    if (c >= 0x03B1 && c <= 0x03C9)
        return QString::fromLatin1(kGreek[c - 0x03B1]).toLower();
    if (c >= 0x0410 && c <= 0x042F)
        return QString::fromLatin1(kCyrillic[c - 0x0410]);
    if (c >= 0x0430 && c <= 0x044F)
        return QString::fromLatin1(kCyrillic[c - 0x0430]).toLower();
    return std::nullopt; // not spelled here
}

// "lines 3, 7 and 2 more" for a note; `count` lines in all.
QString lineList(const QList<int> &lines, qsizetype count) {
    QStringList shown;
    for (qsizetype i = 0; i < lines.size() && i < 5; ++i)
        shown << QString::number(lines[i]);
    QString text = (count == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) +
                   shown.join(QStringLiteral(", "));
    if (count > shown.size())
        text += QStringLiteral(" and %1 more").arg(count - shown.size());
    return text;
}

QString hertzText(qint64 tenths) {
    const qint64 m = tenths < 0 ? -tenths : tenths;
    return QString::fromLatin1(tenths < 0 ? "-" : "") + QString::number(m / 10) +
           QLatin1Char('.') + QString::number(m % 10) + QStringLiteral(" Hz");
}

} // namespace

QString frequencyListFormatKey(FrequencyListFormat format) {
    switch (format) {
    case FrequencyListFormat::Own:
        return QStringLiteral("own");
    case FrequencyListFormat::Gqrx:
        return QStringLiteral("gqrx");
    case FrequencyListFormat::Chirp:
        return QStringLiteral("chirp");
    case FrequencyListFormat::Eibi:
        return QStringLiteral("eibi");
    }
    return {};
}

std::optional<FrequencyListFormat> frequencyListFormatFromKey(const QString &key) {
    for (FrequencyListFormat f : {FrequencyListFormat::Own, FrequencyListFormat::Gqrx,
                                  FrequencyListFormat::Chirp, FrequencyListFormat::Eibi})
        if (frequencyListFormatKey(f).compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

QString frequencyListFormatName(FrequencyListFormat format) {
    switch (format) {
    case FrequencyListFormat::Own:
        return QStringLiteral("slot CSV");
    case FrequencyListFormat::Gqrx:
        return QStringLiteral("gqrx bookmarks");
    case FrequencyListFormat::Chirp:
        return QStringLiteral("CHIRP CSV");
    case FrequencyListFormat::Eibi:
        return QStringLiteral("EiBi schedule");
    }
    return {};
}

namespace {

// Whether `bytes` are UTF-8 throughout; `multiByte` whether they hold a
// sequence of more than one byte.
bool isUtf8(QByteArrayView bytes, bool *multiByte = nullptr) {
    const auto *p = reinterpret_cast<const quint8 *>(bytes.data());
    const qsizetype n = bytes.size();
    bool multi = false;
    for (qsizetype i = 0; i < n;) {
        const quint8 b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int follow;
        quint32 cp;
        if (b >= 0xC2 && b <= 0xDF) {
            follow = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            follow = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            follow = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + follow >= n)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const quint8 c = p[i + k];
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((follow == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (follow == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        multi = true;
        i += follow + 1;
    }
    if (multiByte)
        *multiByte = multi;
    return true;
}

QString fromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = quint8(bytes[i]);
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// Whether any line of `bytes` holds a UTF-8 sequence of more than one byte.
bool holdsUtf8Sequence(QByteArrayView bytes) {
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = from;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        bool multi = false;
        if (isUtf8(bytes.sliced(from, end - from), &multi) && multi)
            return true;
        from = end + 1;
    }
    return false;
}

} // namespace

FrequencyListLines::FrequencyListLines(QByteArrayView bytes) : m_bytes(bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                           : QStringDecoder::Utf16BE);
        m_utf16 = utf16(bytes.sliced(2));
        m_encoding = Encoding::Utf16;
        return;
    }
    if (m_bytes.startsWith("\xEF\xBB\xBF"))
        m_bytes = m_bytes.sliced(3);
    if (isUtf8(m_bytes))
        m_encoding = Encoding::Utf8;
    else
        m_encoding = holdsUtf8Sequence(m_bytes) ? Encoding::Mixed : Encoding::Windows1252;
}

bool FrequencyListLines::next(QString &line) {
    if (m_encoding == Encoding::Utf16) {
        if (m_at >= m_utf16.size())
            return false;
        qsizetype end = m_at;
        while (end < m_utf16.size() && m_utf16[end] != QLatin1Char('\n') &&
               m_utf16[end] != QLatin1Char('\r'))
            ++end;
        line = m_utf16.mid(m_at, end - m_at);
        if (end + 1 < m_utf16.size() && m_utf16[end] == QLatin1Char('\r') &&
            m_utf16[end + 1] == QLatin1Char('\n'))
            ++end;
        m_at = end + 1;
        ++m_number;
        return true;
    }
    if (m_at >= m_bytes.size())
        return false;
    qsizetype end = m_at;
    while (end < m_bytes.size() && m_bytes[end] != '\n' && m_bytes[end] != '\r')
        ++end;
    const QByteArrayView raw = m_bytes.sliced(m_at, end - m_at);
    if (end + 1 < m_bytes.size() && m_bytes[end] == '\r' && m_bytes[end + 1] == '\n')
        ++end;
    m_at = end + 1;
    ++m_number;
    switch (m_encoding) {
    case Encoding::Windows1252:
        line = fromWindows1252(raw);
        break;
    case Encoding::Mixed:
        if (isUtf8(raw)) {
            line = QString::fromUtf8(raw);
        } else {
            line = fromWindows1252(raw);
            if (m_notUtf8.size() < 5)
                m_notUtf8 << m_number;
            ++m_notUtf8Count;
        }
        break;
    default:
        line = QString::fromUtf8(raw);
        break;
    }
    return true;
}

QString FrequencyListLines::encodingNote() const {
    switch (m_encoding) {
    case Encoding::Utf16:
        return QStringLiteral("read as UTF-16 text");
    case Encoding::Windows1252:
        return QStringLiteral("read as Windows-1252 text (it is not UTF-8)");
    case Encoding::Mixed:
        if (m_notUtf8Count > 0)
            return frequencyListLinesNote(m_notUtf8, m_notUtf8Count,
                                          QStringLiteral("not UTF-8: read as Windows-1252 text"));
        return {};
    case Encoding::Utf8:
        break;
    }
    return {};
}

QString decodeFrequencyListText(QByteArrayView bytes, QString *note) {
    FrequencyListLines lines(bytes);
    QStringList all;
    QString line;
    while (lines.next(line))
        all << line;
    if (note)
        *note = lines.encodingNote();
    return all.join(QLatin1Char('\n'));
}

std::optional<FrequencyListFormat> recognizeFrequencyList(QByteArrayView bytes) {
    FrequencyListLines source(bytes.first(qMin<qsizetype>(bytes.size(), 65536)));
    QStringList lines;
    QString line;
    while (lines.size() < 40 && source.next(line)) {
        line = line.trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    if (lines.isEmpty())
        return std::nullopt;
    if (lines.first().startsWith(QLatin1String("sep="), Qt::CaseInsensitive) && lines.size() > 1)
        lines.removeFirst();
    // Comment lines before a CHIRP header.
    qsizetype headAt = 0;
    while (headAt + 1 < lines.size() && lines[headAt].startsWith(QLatin1Char('#')) &&
           !lines[headAt].startsWith(QLatin1String("# Frequency"), Qt::CaseInsensitive) &&
           !lines[headAt].startsWith(QLatin1String("# Tag name"), Qt::CaseInsensitive))
        ++headAt;
    const QString &head = lines.first();
    for (QChar sep : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')})
        if (containsCell(cellsOf(head, sep), "Platz"))
            return FrequencyListFormat::Own;
    const QStringList commaCells = cellsOf(lines[headAt], QLatin1Char(','));
    if (containsCell(commaCells, "Location") && containsCell(commaCells, "Frequency"))
        return FrequencyListFormat::Chirp;
    if (head.startsWith(QLatin1String("kHz:"), Qt::CaseInsensitive) ||
        head.contains(QLatin1String("Time(UTC)"), Qt::CaseInsensitive))
        return FrequencyListFormat::Eibi;
    for (const QString &l : std::as_const(lines))
        if (l.startsWith(QLatin1String("# Frequency"), Qt::CaseInsensitive) ||
            l.startsWith(QLatin1String("# Tag name"), Qt::CaseInsensitive))
            return FrequencyListFormat::Gqrx;
    static const QRegularExpression eibiRow(QStringLiteral("^\\d+(\\.\\d+)?;\\d{4}-\\d{4};"));
    static const QRegularExpression gqrxRow(
        QStringLiteral("^\\d+\\s*;[^;]*;[^;]*;\\s*-?\\d+\\s*(;|$)"));
    for (const QString &l : std::as_const(lines)) {
        if (eibiRow.match(l).hasMatch())
            return FrequencyListFormat::Eibi;
        if (gqrxRow.match(l).hasMatch())
            return FrequencyListFormat::Gqrx;
    }
    return std::nullopt;
}

FrequencyList readFrequencyList(QByteArrayView bytes, std::optional<FrequencyListFormat> format,
                                const FrequencyFilter *filter, qsizetype keep) {
    FrequencyList list;
    if (bytes.size() > kMaxFrequencyListSize) {
        list.error = QStringLiteral("The list is larger than 16 MiB.");
        return list;
    }
    if (!format)
        format = recognizeFrequencyList(bytes);
    if (!format) {
        list.error = QStringLiteral("This is no frequency list that can be read here (gqrx "
                                    "bookmarks, CHIRP CSV, EiBi schedule or the slot CSV).");
        return list;
    }
    FrequencyListLines lines(bytes);
    FrequencyCollector collect(filter, qMax<qsizetype>(keep, 0), *format == FrequencyListFormat::Eibi);
    switch (*format) {
    case FrequencyListFormat::Own:
        list.format = FrequencyListFormat::Own;
        list.error = QStringLiteral("The slot CSV names its slots itself; it is imported as it is.");
        return list;
    case FrequencyListFormat::Gqrx:
        list = readGqrxBookmarks(lines, collect);
        break;
    case FrequencyListFormat::Chirp:
        list = readChirpCsv(lines, collect);
        break;
    case FrequencyListFormat::Eibi:
        list = readEibiSchedule(lines, collect);
        break;
    }
    const QString note = lines.encodingNote();
    if (!note.isEmpty())
        list.notes.prepend(note);
    if (list.ok() && list.rows == 0)
        list.error = QStringLiteral("The %1 hold no entry.").arg(frequencyListFormatName(*format));
    return list;
}

// ------------------------------------------------------------ collecting

FrequencyCollector::FrequencyCollector(const FrequencyFilter *filter, qsizetype keep,
                                       bool sortByFrequency)
    : m_filter(filter), m_keep(keep), m_sort(sortByFrequency) {}

void FrequencyCollector::add(FrequencyEntry &&entry) {
    ++m_rows;
    if (m_filter) {
        if (!m_filter->includeOffAir) {
            switch (entryOffAir(entry, *m_filter)) {
            case OffAirReason::Inactive:
                ++m_inactive;
                return;
            case OffAirReason::OutOfDates:
                ++m_outOfDates;
                return;
            case OffAirReason::SpecialDays:
                ++m_specialDays;
                return;
            case OffAirReason::None:
                break;
            }
        }
        if (!entryPasses(entry, *m_filter))
            return;
    }
    ++m_passed;
    const bool fits = entryFitsGrid(entry);
    if (fits)
        ++m_holdable;
    qsizetype &kept = fits ? m_keptHoldable : m_keptOther;
    if (!m_sort) {
        if (kept >= m_keep) {
            m_cut = m_cut || fits;
            return;
        }
        ++kept;
        m_entries << std::move(entry);
        return;
    }
    // Lowest frequencies first: gather, and now and then keep only the
    // lowest `keep` of each kind.
    ++kept;
    m_entries << std::move(entry);
    if (m_entries.size() > 4 * qMax<qsizetype>(m_keep, 16))
        compact();
}

void FrequencyCollector::compact() {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const FrequencyEntry &a, const FrequencyEntry &b) { return a.tenths < b.tenths; });
    QList<FrequencyEntry> kept;
    qsizetype holdable = 0, other = 0;
    for (FrequencyEntry &e : m_entries) {
        const bool fits = entryFitsGrid(e);
        qsizetype &n = fits ? holdable : other;
        if (n >= m_keep) {
            m_cut = m_cut || fits;
            continue;
        }
        ++n;
        kept << std::move(e);
    }
    m_entries = std::move(kept);
    m_keptHoldable = holdable;
    m_keptOther = other;
}

void FrequencyCollector::finish(FrequencyList &list) {
    if (m_sort)
        compact();
    list.entries = std::move(m_entries);
    m_entries.clear();
    list.rows = m_rows;
    list.passed = m_passed;
    list.holdable = m_holdable;
    list.cut = m_cut;
    list.inactive = m_inactive;
    list.outOfDates = m_outOfDates;
    list.specialDays = m_specialDays;
}

std::optional<qint64> scaledDecimal(QStringView text, int scale, bool *rounded) {
    const QStringView s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        negative = s[i++] == QLatin1Char('-');
    qint64 whole = 0;
    int wholeDigits = 0;
    for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 0x80; ++i) {
        if (++wholeDigits > 12)
            return std::nullopt;
        whole = whole * 10 + (s[i].unicode() - u'0');
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool lost = false;
    bool roundUp = false;
    if (i < s.size() && (s[i] == QLatin1Char('.') || s[i] == QLatin1Char(','))) {
        ++i;
        const qsizetype first = i;
        for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 0x80; ++i) {
            const int d = s[i].unicode() - u'0';
            if (fractionDigits < scale) {
                fraction = fraction * 10 + d;
                ++fractionDigits;
            } else {
                if (i - first == scale)
                    roundUp = d >= 5;
                lost = lost || d != 0;
            }
        }
        if (i == first && wholeDigits == 0)
            return std::nullopt;
    }
    if (i != s.size() || (wholeDigits == 0 && fractionDigits == 0 && !lost))
        return std::nullopt;
    for (int k = fractionDigits; k < scale; ++k)
        fraction *= 10;
    qint64 value = whole;
    for (int k = 0; k < scale; ++k)
        value *= 10;
    value += fraction + (roundUp ? 1 : 0);
    if (rounded)
        *rounded = lost;
    return negative ? -value : value;
}

std::optional<int> dayFromText(const QString &text) {
    static const char *const names[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    static const char *const long_[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
    const QString t = text.trimmed();
    for (int d = 0; d < 7; ++d)
        if (t.compare(QLatin1String(names[d]), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String(long_[d]), Qt::CaseInsensitive) == 0 ||
            t == QString::number(d + 1))
            return d + 1;
    return std::nullopt;
}

std::optional<int> minuteFromText(const QString &text) {
    QString t = text.trimmed();
    if (t.size() == 5 && t[2] == QLatin1Char(':'))
        t.remove(2, 1);
    if (t.size() != 4)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int h = t.left(2).toInt();
    const int m = t.mid(2).toInt();
    if (h > 23 || m > 59)
        return std::nullopt;
    return h * 60 + m;
}

bool parseKhzRange(const QString &text, FrequencyFilter &filter) {
    const QString t = text.trimmed();
    const qsizetype dash = t.indexOf(QLatin1Char('-'), 1);
    if (dash < 0)
        return false;
    const std::optional<qint64> low = scaledDecimal(QStringView(t).left(dash), 4);
    const std::optional<qint64> high = scaledDecimal(QStringView(t).mid(dash + 1), 4);
    if (!low || !high || *low < 0 || *high < *low)
        return false;
    filter.lowTenths = low;
    filter.highTenths = high;
    return true;
}

QDate nextDateOnDay(const QDate &from, int day) {
    if (!from.isValid() || day < 1 || day > 7)
        return from;
    return from.addDays((day - from.dayOfWeek() + 7) % 7);
}

bool entryOnAir(const FrequencyEntry &entry, std::optional<int> minute, std::optional<int> day) {
    if (!entry.scheduled)
        return true;
    const auto on = [&](int d) { return (entry.days >> ((d + 6) % 7)) & 1; }; // d 1..7
    const int s = entry.startMinute;
    const int e = entry.endMinute;
    const bool crosses = e < s;
    const int previous = day ? (*day + 5) % 7 + 1 : 0;
    if (!minute) {
        if (!day)
            return true;
        return on(*day) || (crosses && e > 0 && on(previous));
    }
    const int m = *minute;
    if (s == e || (s == 0 && e >= 1440))
        return !day || on(*day);
    if (!crosses)
        return m >= s && m < e && (!day || on(*day));
    if (m >= s)
        return !day || on(*day);
    if (m < e)
        return !day || on(previous);
    return false;
}

OffAirReason entryOffAir(const FrequencyEntry &entry, const FrequencyFilter &filter) {
    if (!entry.scheduled)
        return OffAirReason::None;
    if (entry.persistence == kEibiInactive)
        return OffAirReason::Inactive;
    if (filter.date && filter.date->isValid() && (entry.validFrom || entry.validTo)) {
        const int md = filter.date->month() * 100 + filter.date->day();
        const int from = entry.validFrom;
        const int to = entry.validTo;
        bool inside;
        if (from && to)
            inside = from <= to ? md >= from && md <= to : md >= from || md <= to; // across new year
        else if (from)
            inside = md >= from;
        else
            inside = md <= to;
        if (!inside)
            return OffAirReason::OutOfDates;
    }
    if (!entry.daysUnderstood && (filter.day || filter.onAirMinute))
        return OffAirReason::SpecialDays;
    return OffAirReason::None;
}

bool entryPasses(const FrequencyEntry &entry, const FrequencyFilter &filter) {
    if (!filter.match.trimmed().isEmpty() &&
        !entry.name.contains(filter.match.trimmed(), Qt::CaseInsensitive))
        return false;
    if (filter.lowTenths && entry.tenths < *filter.lowTenths)
        return false;
    if (filter.highTenths && entry.tenths > *filter.highTenths)
        return false;
    if (!filter.includeOffAir && entryOffAir(entry, filter) != OffAirReason::None)
        return false;
    // A row on special days is asked about only when it is let in: then
    // its days count as every day.
    return entryOnAir(entry, filter.onAirMinute, filter.day);
}

bool entryFitsGrid(const FrequencyEntry &entry) {
    return entry.tenths >= 0 && entry.tenths < kMaxEntryTenths;
}

FrequencyChoice chooseFrequencyEntries(const FrequencyList &list, const FrequencyFilter &filter) {
    FrequencyChoice choice;
    QStringList skipped;
    qsizetype skippedCount = 0;
    qsizetype holdable = 0;
    qsizetype offAir[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < list.entries.size(); ++i) {
        const FrequencyEntry &e = list.entries[i];
        if (!filter.includeOffAir) {
            const OffAirReason why = entryOffAir(e, filter);
            if (why != OffAirReason::None) {
                ++offAir[int(why)];
                continue;
            }
        }
        if (!entryPasses(e, filter))
            continue;
        if (!entryFitsGrid(e)) {
            if (++skippedCount <= 5)
                skipped << QStringLiteral("line %1 \"%2\" %3").arg(e.line).arg(e.name, hertzText(e.tenths));
            continue;
        }
        ++holdable;
        if (filter.limit && choice.indices.size() >= *filter.limit)
            continue;
        choice.indices << int(i);
    }
    // What the reader left out already counts too.
    const qsizetype allSkipped = qMax(skippedCount, list.passed - list.holdable);
    holdable = qMax(holdable, list.holdable);
    choice.count = filter.limit ? qMin<qsizetype>(*filter.limit, holdable) : holdable;
    if (allSkipped > 0) {
        QString note = QStringLiteral("%1 %2 skipped: the slots hold frequencies from 0 Hz to below "
                                      "100 MHz (%3")
                           .arg(allSkipped)
                           .arg(allSkipped == 1 ? QStringLiteral("entry") : QStringLiteral("entries"),
                                skipped.join(QStringLiteral(", ")));
        if (allSkipped > skipped.size())
            note += QStringLiteral(", and %1 more").arg(allSkipped - skipped.size());
        choice.notes << note + QLatin1Char(')');
    }
    const qsizetype inactive = offAir[int(OffAirReason::Inactive)] + list.inactive;
    const qsizetype outOfDates = offAir[int(OffAirReason::OutOfDates)] + list.outOfDates;
    const qsizetype special = offAir[int(OffAirReason::SpecialDays)] + list.specialDays;
    if (inactive + outOfDates + special > 0) {
        QStringList parts;
        if (inactive)
            parts << QStringLiteral("%1 inactive (P 8)").arg(inactive);
        if (outOfDates)
            parts << QStringLiteral("%1 outside their Start/Stop dates on %2")
                         .arg(outOfDates)
                         .arg(filter.date ? filter.date->toString(Qt::ISODate) : QString());
        if (special)
            parts << QStringLiteral("%1 on special days (irregular, alternate, holidays, tests)")
                         .arg(special);
        const qsizetype all = inactive + outOfDates + special;
        choice.notes << QStringLiteral("rows not on air left out (%1): %2")
                            .arg(all)
                            .arg(parts.join(QStringLiteral(", ")));
    }
    return choice;
}

QString transliterateToLatin1(const QString &input) {
    // "Mu" + U+0308 is "Mü" first, so that the letter stays whole.
    const QString text = input.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            out += QLatin1Char(' ');
            continue;
        }
        if (c <= 0xFF) {
            out += QChar(char16_t(c));
            continue;
        }
        if (c <= 0xFFFF) {
            if (const std::optional<QString> s = spelled(char16_t(c))) {
                out += *s;
                continue;
            }
        }
        // A letter with marks: its letter without them ("Č" -> "C",
        // "ή" -> "i").
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
        QString base;
        for (QChar d : decomposed) {
            if (d.isMark())
                continue;
            if (d.unicode() >= 0x20 && d.unicode() <= 0xFF && d.unicode() != 0x7F &&
                !(d.unicode() >= 0x80 && d.unicode() < 0xA0))
                base += d;
            else if (const std::optional<QString> s = spelled(d.unicode()))
                base += *s;
            else
                base += QLatin1Char('?');
        }
        out += base.isEmpty() ? QStringLiteral("?") : base;
    }
    return out;
}

SlotFromEntry slotFromEntry(const FrequencyEntry &entry) {
    SlotFromEntry s;
    s.tenths = qint32(qBound(qint64(std::numeric_limits<qint32>::min()), entry.tenths,
                             qint64(std::numeric_limits<qint32>::max())));
    // A name written decomposed ("Mu" + U+0308) is the same name composed.
    const QString original = entry.name.trimmed().normalized(QString::NormalizationForm_C);
    const QString latin1 = transliterateToLatin1(original).trimmed();
    QString name = latin1;
    if (name.size() > slot::kNameLength)
        name = name.left(slot::kNameLength).trimmed();
    s.name = name;
    if (latin1 != original && name != latin1)
        s.notes << QStringLiteral("name \"%1\" stored as \"%2\" (changed to the slots' characters "
                                  "and cut to %3)")
                       .arg(original, name)
                       .arg(slot::kNameLength);
    else if (latin1 != original)
        s.notes << QStringLiteral("name \"%1\" stored as \"%2\" (changed to the slots' characters)")
                       .arg(original, name);
    else if (name != latin1)
        s.notes << QStringLiteral("name \"%1\" cut to %2 characters: \"%3\"")
                       .arg(original)
                       .arg(slot::kNameLength)
                       .arg(name);
    QString mode = entry.mode.trimmed().toUpper();
    mode.remove(QLatin1Char(' '));
    static const char *const am[] = {"AM", "NAM", "WAM", "AM-SYNC", "AMSYNC", "SAM", "DSB"};
    static const char *const cw[] = {"CW", "CW-L", "CW-U", "CWL", "CWU", "CWR", "CW-R", "NCW", "NCWR"};
    const auto among = [&](const auto &names) {
        return std::any_of(std::begin(names), std::end(names),
                           [&](const char *n) { return mode == QLatin1String(n); });
    };
    if (among(am))
        s.modulation = 1;
    else if (mode == QLatin1String("LSB"))
        s.modulation = 2;
    else if (mode == QLatin1String("USB"))
        s.modulation = 3;
    else if (among(cw))
        s.modulation = 5;
    else if (mode == QLatin1String("AUTO"))
        s.modulation = 0;
    else {
        s.modulation = 0;
        s.notes << (mode.isEmpty() ? QStringLiteral("no mode: Modulation Auto")
                                   : QStringLiteral("mode \"%1\" is not one of the receiver's: "
                                                    "Modulation Auto")
                                         .arg(entry.mode.trimmed()));
    }
    if (entry.bandwidth) {
        if (*entry.bandwidth >= 0 && *entry.bandwidth <= 0xFFFF)
            s.bandwidth = quint16(*entry.bandwidth);
        else
            s.notes << QStringLiteral("bandwidth %1 Hz does not fit (0 to 65535)").arg(*entry.bandwidth);
    }
    return s;
}

namespace {
const FrequencyEntry &entry(const FrequencyList &list, int index) { return list.entries[index]; }
} // namespace

quint16 usualBandwidth(quint8 modulation) {
    switch (modulation) {
    case 2: // LSB
    case 3: // USB
    case 4: // SSB
        return 2700;
    case 5: // CW
        return 500;
    default: // Auto, DSB
        return 9000;
    }
}

FrequencySlots placeFrequencyEntries(const FrequencyList &list, const QList<int> &chosen,
                                     const FrequencyPlacement &placement) {
    FrequencySlots out;
    if (placement.firstSlot && (*placement.firstSlot < 1 || *placement.firstSlot > kSlotCount)) {
        out.error = QStringLiteral("The first slot must be from 1 to 63, not %1.").arg(*placement.firstSlot);
        return out;
    }
    for (int index : chosen)
        if (index < 0 || index >= list.entries.size()) {
            out.error = QStringLiteral("No entry %1 in the list.").arg(index);
            return out;
        }
    out.byLocation = list.format == FrequencyListFormat::Chirp && list.hasLocations && !chosen.isEmpty();
    if (!out.byLocation) {
        const int first = placement.firstSlot.value_or(1);
        const int room = kSlotCount - first + 1;
        if (chosen.size() > room) {
            out.error = QStringLiteral("%1 entries are chosen, but from slot %2 to 63 there %3 only "
                                       "%4 %5.")
                            .arg(chosen.size())
                            .arg(first)
                            .arg(room == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                            .arg(room)
                            .arg(room == 1 ? QStringLiteral("slot") : QStringLiteral("slots"));
            return out;
        }
        for (qsizetype k = 0; k < chosen.size(); ++k)
            out.numbers << first + int(k);
        return out;
    }
    // Each channel at its Location, or the lowest chosen one at the first
    // slot with the gaps between them kept.
    int lowest = std::numeric_limits<int>::max();
    for (int index : chosen)
        lowest = qMin(lowest, *list.entries[index].location);
    const qint64 shift = placement.firstSlot ? qint64(*placement.firstSlot) - lowest : 0;
    QHash<int, int> lineOfSlot;
    QStringList outside;
    qsizetype outsideCount = 0;
    for (int index : chosen) {
        const FrequencyEntry &e = list.entries[index];
        const qint64 slot = qint64(*e.location) + shift;
        if (slot < 1 || slot > kSlotCount) {
            if (++outsideCount <= 5)
                outside << QStringLiteral("%1 (line %2)").arg(*e.location).arg(e.line);
            out.numbers << 0;
            continue;
        }
        if (const auto at = lineOfSlot.constFind(int(slot)); at != lineOfSlot.cend()) {
            out.error = QStringLiteral("Location %1 is on lines %2 and %3: one slot cannot take both.")
                            .arg(*e.location)
                            .arg(*at)
                            .arg(e.line);
            out.numbers.clear();
            return out;
        }
        lineOfSlot.insert(int(slot), e.line);
        out.numbers << int(slot);
    }
    if (outsideCount > 0) {
        QString where = outside.join(QStringLiteral(", "));
        if (outsideCount > outside.size())
            where += QStringLiteral(" and %1 more").arg(outsideCount - outside.size());
        out.error = placement.firstSlot
                        ? QStringLiteral("Location %1 would go beyond slot 63 from slot %2 on (the "
                                         "gaps between Locations are kept).")
                              .arg(where)
                              .arg(*placement.firstSlot)
                        : QStringLiteral("Location %1 has no slot: the slots are 1 to 63 (a first "
                                         "slot puts the lowest Location chosen there).")
                              .arg(where);
        out.numbers.clear();
    }
    return out;
}

FrequencyImport applyFrequencyEntries(const FrequencyList &list, const QList<int> &chosen,
                                      const QByteArray &base, int firstSlot) {
    FrequencyPlacement placement;
    placement.firstSlot = firstSlot;
    return applyFrequencyEntries(list, chosen, base, placement);
}

FrequencyImport applyFrequencyEntries(const FrequencyList &list, const QList<int> &chosen,
                                      const QByteArray &base, const FrequencyPlacement &placement) {
    FrequencyImport result;
    const FrequencySlots placed = placeFrequencyEntries(list, chosen, placement);
    if (!placed.ok()) {
        result.error = placed.error;
        return result;
    }
    QByteArray image = base;
    if (image.size() < kSlotImageSize)
        image.append(kSlotImageSize - image.size(), char(0));
    for (qsizetype k = 0; k < chosen.size(); ++k) {
        const int slotNumber = placed.numbers[k];
        const SlotFromEntry s = slotFromEntry(list.entries[chosen[k]]);
        char *r = image.data() + qsizetype(slotNumber - 1) * kSlotSize;
        std::memset(r + slot::kName, 0, slot::kNameLength);
        const QByteArray latin1 = s.name.toLatin1();
        std::memcpy(r + slot::kName, latin1.constData(),
                    size_t(qMin<qsizetype>(latin1.size(), slot::kNameLength)));
        r[slot::kModulation] = char(s.modulation);
        qToLittleEndian<qint32>(s.tenths, r + slot::kFrequency);
        QStringList notes = s.notes;
        if (entry(list, chosen[k]).bandwidth && !s.bandwidth)
            for (QString &n : notes)
                if (n.startsWith(QLatin1String("bandwidth ")))
                    n += placement.keepSlotSettings
                             ? QStringLiteral(": Bandbreite unchanged")
                             : QStringLiteral(": Bandbreite %1 Hz, the mode's usual one")
                                   .arg(usualBandwidth(s.modulation));
        if (placement.keepSlotSettings) {
            if (s.bandwidth)
                qToLittleEndian<quint16>(*s.bandwidth, r + slot::kBandwidth);
        } else {
            // A slot that receives what it names, wherever it was tuned.
            r[slot::kFilterHp] = 0;
            r[slot::kFilterTp] = 0;
            r[slot::kAbschwaecher] = 0;
            qToLittleEndian<qint16>(0, r + slot::kShift);
            qToLittleEndian<quint16>(s.bandwidth.value_or(usualBandwidth(s.modulation)),
                                     r + slot::kBandwidth);
        }
        for (const QString &n : std::as_const(notes))
            result.notes << QStringLiteral("Slot %1: %2").arg(slotNumber).arg(n);
        result.filled << slotNumber;
    }
    result.image = image;
    return result;
}

bool slotIsEmpty(const QByteArray &record) {
    if (record.size() < kSlotSize)
        return true;
    const auto *r = reinterpret_cast<const quint8 *>(record.constData());
    return slotNameText(r).trimmed().isEmpty() && qFromLittleEndian<qint32>(r + slot::kFrequency) == 0;
}

QList<SlotListing> slotsForExport(const QByteArray &image, QStringList &notes) {
    QList<SlotListing> out;
    for (int s = 1; s <= kSlotCount && qint64(s) * kSlotSize <= image.size(); ++s) {
        const QByteArray record = image.mid(qsizetype(s - 1) * kSlotSize, kSlotSize);
        if (slotIsEmpty(record))
            continue;
        const auto *r = reinterpret_cast<const quint8 *>(record.constData());
        const qint32 tenths = qFromLittleEndian<qint32>(r + slot::kFrequency);
        if (tenths < 0) {
            notes << QStringLiteral("Slot %1: left out, its frequency %2 is below 0")
                         .arg(s)
                         .arg(hertzText(tenths));
            continue;
        }
        if (tenths == 0) {
            notes << QStringLiteral("Slot %1: left out, its frequency is 0 Hz").arg(s);
            continue;
        }
        SlotListing l;
        l.slot = s;
        QString name = slotNameText(r);
        bool controls = false;
        for (QChar &c : name)
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) {
                c = QLatin1Char(' ');
                controls = true;
            }
        if (controls)
            notes << QStringLiteral("Slot %1: control characters of the name written as spaces").arg(s);
        l.name = name.trimmed();
        l.hertz = (qint64(tenths) + 5) / 10;
        if (tenths % 10 != 0)
            notes << QStringLiteral("Slot %1: %2 written as %3 Hz").arg(s).arg(hertzText(tenths)).arg(l.hertz);
        l.modulation = r[slot::kModulation];
        l.bandwidth = qFromLittleEndian<quint16>(r + slot::kBandwidth);
        out << l;
    }
    return out;
}

namespace {
// A spreadsheet runs a cell that starts with = + - or @ as a formula.
bool formulaLike(QStringView s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char('\''))
        ++i;
    return i < s.size() && QStringView(u"=+-@").contains(s[i]);
}
} // namespace

QString listNameGuarded(const QString &name) {
    return formulaLike(name) ? QLatin1Char('\'') + name : name;
}

QString listNameUnguarded(const QString &cell) {
    return cell.startsWith(QLatin1Char('\'')) && formulaLike(cell) ? cell.mid(1) : cell;
}

// Shared by the readers.
QString frequencyListLinesNote(const QList<int> &lines, const QString &what) {
    return lineList(lines, lines.size()) + QLatin1Char(' ') + what;
}

QString frequencyListLinesNote(const QList<int> &lines, qsizetype count, const QString &what) {
    return lineList(lines, count) + QLatin1Char(' ') + what;
}

} // namespace lmk
