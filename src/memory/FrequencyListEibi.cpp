#include "memory/FrequencyListEibi.h"

#include <QDate>

#include <algorithm>

namespace lmk {

namespace {

constexpr int kDayMinutes = 24 * 60;

// "HHMM" as minutes; `end` allows 2400.
std::optional<int> clockMinute(QStringView t, bool end) {
    if (t.size() != 4)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int h = t.left(2).toInt();
    const int m = t.mid(2).toInt();
    if (m > 59 || h > 24 || (h == 24 && (!end || m != 0)))
        return std::nullopt;
    return h * 60 + m;
}

} // namespace

std::optional<quint8> eibiDays(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return kEveryDay;
    quint8 bits = 0;
    if (std::all_of(t.cbegin(), t.cend(),
                    [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('7'); })) {
        for (QChar c : t)
            bits |= quint8(1u << (c.unicode() - u'1'));
        return bits;
    }
    // Two-letter names only: a bare digit is a list above.
    const auto namesIn = [](const QString &text, quint8 &out) {
        if (text.isEmpty() || text.size() % 2 != 0)
            return false;
        for (qsizetype i = 0; i < text.size(); i += 2) {
            const std::optional<int> d = dayFromText(text.mid(i, 2));
            if (!d)
                return false;
            out |= quint8(1u << (*d - 1));
        }
        return true;
    };
    for (const QString &part : t.split(QLatin1Char(','))) {
        const QStringList ends = part.split(QLatin1Char('-'));
        if (ends.size() > 2)
            return std::nullopt;
        if (ends.size() == 1) {
            if (!namesIn(ends.first().trimmed(), bits))
                return std::nullopt;
            continue;
        }
        const QString a = ends.first().trimmed();
        const QString b = ends.last().trimmed();
        if (a.size() != 2 || b.size() != 2)
            return std::nullopt;
        const std::optional<int> from = dayFromText(a);
        const std::optional<int> to = dayFromText(b);
        if (!from || !to)
            return std::nullopt;
        for (int d = *from;; d = d % 7 + 1) {
            bits |= quint8(1u << (d - 1));
            if (d == *to)
                break;
        }
    }
    return bits;
}

std::optional<int> eibiDate(const QString &text) {
    QString t = text.trimmed();
    const qsizetype bracket = t.indexOf(QLatin1Char('['));
    if (bracket >= 0)
        t = t.left(bracket).trimmed();
    if (t.size() != 4)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int day = t.left(2).toInt();
    const int month = t.mid(2).toInt();
    if (month < 1 || month > 12 || day < 1 || day > QDate(2024, month, 1).daysInMonth())
        return std::nullopt;
    return month * 100 + day;
}

FrequencyList readEibiSchedule(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    FrequencyListLines lines(bytes);
    FrequencyCollector collect(nullptr, kDefaultKeptEntries, true);
    return readEibiSchedule(lines, collect);
}

FrequencyList readEibiSchedule(FrequencyListLines &lines, FrequencyCollector &collect) {
    FrequencyList list;
    list.format = FrequencyListFormat::Eibi;
    QList<int> unread;
    QList<int> oddDays;
    qsizetype unreadCount = 0, oddDaysCount = 0;
    QString raw;
    while (lines.next(raw)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("kHz"), Qt::CaseInsensitive))
            continue;
        const QStringList f = line.split(QLatin1Char(';'));
        std::optional<qint64> tenths;
        if (f.size() >= 5)
            tenths = scaledDecimal(f[0], 4);
        const QString time = f.value(1).trimmed();
        std::optional<int> start, end;
        if (time.size() == 9 && time[4] == QLatin1Char('-')) {
            start = clockMinute(QStringView(time).left(4), false);
            end = clockMinute(QStringView(time).mid(5), true);
        }
        if (!tenths || !start || !end) {
            if (unread.size() < 5)
                unread << lines.number();
            ++unreadCount;
            continue;
        }
        FrequencyEntry e;
        e.line = lines.number();
        e.tenths = *tenths;
        e.name = f[4].trimmed();
        e.scheduled = true;
        e.startMinute = *start;
        e.endMinute = *end == kDayMinutes && *start == 0 ? kDayMinutes : *end % kDayMinutes;
        e.daysText = f[2].trimmed();
        if (const std::optional<quint8> days = eibiDays(e.daysText)) {
            e.days = *days;
        } else {
            e.days = kEveryDay;
            e.daysUnderstood = false;
            if (oddDays.size() < 5)
                oddDays << e.line;
            ++oddDaysCount;
        }
        bool pOk = false;
        const int p = f.value(8).trimmed().toInt(&pOk);
        e.persistence = pOk ? p : 0;
        const QString from = f.value(9).trimmed();
        const QString to = f.value(10).trimmed();
        e.validFrom = eibiDate(from).value_or(0);
        e.validTo = eibiDate(to).value_or(0);
        if (!from.isEmpty() || !to.isEmpty())
            e.datesText = from + QLatin1Char('-') + to;
        const QString remarks = f.value(7).trimmed();
        e.mode = e.name.contains(QLatin1String("DRM")) || remarks.contains(QLatin1String("DRM"))
                     ? QStringLiteral("DRM")
                     : QStringLiteral("AM");
        QStringList details;
        for (int k : {3, 5, 6, 7}) {
            const QString v = f.value(k).trimmed();
            if (!v.isEmpty())
                details << v;
        }
        e.details = details.join(QStringLiteral(", "));
        collect.add(std::move(e));
    }
    collect.finish(list);
    if (unreadCount > 0)
        list.notes << frequencyListLinesNote(unread, unreadCount,
                                             QStringLiteral("not read: not a schedule row "
                                                            "(kHz;HHMM-HHMM;Days;ITU;Station;...)"));
    if (oddDaysCount > 0)
        list.notes << frequencyListLinesNote(oddDays, oddDaysCount,
                                             QStringLiteral("name special days, not days of every "
                                                            "week (irregular, alternate, holidays, "
                                                            "tests): not on air on a day asked "
                                                            "about unless rows not on air are "
                                                            "included"));
    return list;
}

} // namespace lmk
