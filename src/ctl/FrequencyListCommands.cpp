// lmkctl memory import LIST / memory export IMAGE --format: frequency lists
// of other programs onto the slots and the slots into them.
#include "ctl/FrequencyListCommands.h"
#include "ctl/CtlFiles.h"

#include "memory/FrequencyList.h"
#include "memory/FrequencyListChirp.h"
#include "memory/FrequencyListGqrx.h"
#include "memory/MemoryImage.h"
#include "memory/SlotCsv.h"
#include "memory/SlotNameEscape.h"
#include "memory/SlotRecord.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace lmk::ctl {

namespace {

const char *const kFilterOptions[] = {"first-slot", "match",           "range",
                                      "on-air",     "day",             "limit",
                                      "include-off-air", "keep-slot-settings"};

// A file's name as messages show it: its control characters escaped, as
// every text from a file is.
QString shownName(const QString &path) {
    return escapeControlCharacters(isStandardStream(path) ? shownInputName(path) : QFileInfo(path).fileName());
}

// "NAME: NOTE" on standard error; what came from the file escaped.
void printNotes(Context &ctx, const QString &name, const QStringList &notes) {
    for (const QString &note : notes)
        ctx.err << name << ": " << escapeControlCharacters(note) << Qt::endl;
}

QString dayName(int day) {
    static const char *const names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
    return QString::fromLatin1(names[(day - 1) % 7]);
}

bool saveTo(Context &ctx, const QString &path, const QByteArray &bytes) {
    ctx.out.flush();
    if (const QString error = writeOutput(path, bytes); !error.isEmpty()) {
        ctx.err << error << Qt::endl;
        return false;
    }
    return true;
}

// The filters and the first slot from the options; false after a usage
// error was printed (`rc` holds its code).
bool readFilter(Context &ctx, const QCommandLineParser &p, FrequencyFilter &filter,
                std::optional<int> &firstSlot, int &rc) {
    const auto fail = [&](const QString &text) {
        rc = ctx.usageError(text);
        return false;
    };
    if (p.isSet(QStringLiteral("first-slot"))) {
        bool ok = false;
        firstSlot = p.value(QStringLiteral("first-slot")).toInt(&ok);
        if (!ok || *firstSlot < 1 || *firstSlot > kSlotCount)
            return fail(QStringLiteral("--first-slot takes a slot from 1 to 63"));
    }
    filter.match = p.value(QStringLiteral("match"));
    if (p.isSet(QStringLiteral("range")) && !parseKhzRange(p.value(QStringLiteral("range")), filter))
        return fail(QStringLiteral("--range takes LOW-HIGH in kHz, e.g. 5900-6200"));
    if (p.isSet(QStringLiteral("on-air"))) {
        filter.onAirMinute = minuteFromText(p.value(QStringLiteral("on-air")));
        if (!filter.onAirMinute)
            return fail(QStringLiteral("--on-air takes a time in UTC as HHMM, e.g. 1800"));
    }
    if (p.isSet(QStringLiteral("day"))) {
        filter.day = dayFromText(p.value(QStringLiteral("day")));
        if (!filter.day)
            return fail(QStringLiteral("--day takes Mo, Tu, We, Th, Fr, Sa or Su"));
    }
    if (p.isSet(QStringLiteral("limit"))) {
        bool ok = false;
        const int limit = p.value(QStringLiteral("limit")).toInt(&ok);
        if (!ok || limit < 1)
            return fail(QStringLiteral("--limit takes a number from 1"));
        filter.limit = limit;
    }
    filter.includeOffAir = p.isSet(QStringLiteral("include-off-air"));
    return true;
}

// The slot CSV read from standard input: applied as "memory import" applies
// a CSV file.
int importOwnCsv(Context &ctx, const QByteArray &csv, const QString &name, const QByteArray &base,
                 const QString &out) {
    const SlotCsvImport result = importSlotCsv(csv, base);
    if (!result.ok()) {
        ctx.error(name + QStringLiteral(": ") + escapeControlCharacters(result.error));
        return ExitUsage;
    }
    printNotes(ctx, name, result.notes);
    return saveTo(ctx, out, result.image) ? ExitDone : ExitRefused;
}

} // namespace

std::optional<int> importFrequencyList(Context &ctx, const QCommandLineParser &p,
                                       const QString &listPath, const QString &basePath,
                                       const QString &out) {
    std::optional<FrequencyListFormat> format;
    if (p.isSet(QStringLiteral("format"))) {
        format = frequencyListFormatFromKey(p.value(QStringLiteral("format")));
        if (!format)
            return ctx.usageError(QStringLiteral("--format takes own, gqrx, chirp or eibi"));
    }
    const auto refuseFiltersForCsv = [&]() -> std::optional<int> {
        for (const char *o : kFilterOptions)
            if (p.isSet(QLatin1String(o)))
                return ctx.usageError(QStringLiteral("--%1 chooses entries of a frequency list; "
                                                     "the slot CSV names its slots itself")
                                          .arg(QLatin1String(o)));
        return std::nullopt;
    };
    if (format == FrequencyListFormat::Own) {
        if (const std::optional<int> rc = refuseFiltersForCsv())
            return rc;
        return std::nullopt;
    }
    const FileContents list = readInput(listPath, kMaxFrequencyListSize);
    if (!list.ok()) {
        ctx.err << list.error << Qt::endl;
        return ExitUsage;
    }
    const QString name = shownName(listPath);
    if (!format)
        format = recognizeFrequencyList(list.bytes);
    MemoryImage base; // all zero unless a base is named
    const auto loadBase = [&]() {
        if (basePath.isEmpty())
            return true;
        const FileContents read = readInput(basePath, MemoryImage::kMaxFileSize);
        if (!read.ok()) {
            ctx.err << read.error << Qt::endl;
            return false;
        }
        base.write(read.bytes);
        return true;
    };
    if (format == FrequencyListFormat::Own) {
        if (const std::optional<int> rc = refuseFiltersForCsv())
            return rc;
        if (!isStandardStream(listPath))
            return std::nullopt; // the CSV import reads the file and the base
    }
    // A base that cannot be read is named first, whatever the list is.
    if (!loadBase())
        return ExitUsage;
    if (!format) {
        ctx.error(name + QStringLiteral(": not a list that can be read (gqrx bookmarks, CHIRP CSV, "
                                        "EiBi schedule or the slot CSV); --format names it"));
        return ExitUsage;
    }
    if (*format == FrequencyListFormat::Own)
        return importOwnCsv(ctx, list.bytes, name, base.data(), out);

    FrequencyFilter filter;
    FrequencyPlacement placement;
    int rc = ExitDone;
    if (!readFilter(ctx, p, filter, placement.firstSlot, rc))
        return rc;
    placement.keepSlotSettings = p.isSet(QStringLiteral("keep-slot-settings"));
    if (*format != FrequencyListFormat::Eibi && (filter.onAirMinute || filter.day))
        return ctx.usageError(QStringLiteral("--on-air and --day choose rows of a schedule (EiBi); "
                                             "%1 is %2")
                                  .arg(name, frequencyListFormatName(*format)));
    if (*format != FrequencyListFormat::Eibi && filter.includeOffAir)
        return ctx.usageError(QStringLiteral("--include-off-air takes rows of a schedule (EiBi); "
                                             "%1 is %2")
                                  .arg(name, frequencyListFormatName(*format)));
    const QDate today = QDateTime::currentDateTimeUtc().date();
    if (filter.onAirMinute && !filter.day) {
        filter.day = today.dayOfWeek();
        ctx.note(QStringLiteral("On air at %1:%2 UTC on %3 (today in UTC; --day names another day)")
                     .arg(*filter.onAirMinute / 60, 2, 10, QLatin1Char('0'))
                     .arg(*filter.onAirMinute % 60, 2, 10, QLatin1Char('0'))
                     .arg(dayName(*filter.day)));
    }
    // A schedule row is valid on the day asked about: today, or the next
    // day named.
    if (*format == FrequencyListFormat::Eibi)
        filter.date = filter.day ? nextDateOnDay(today, *filter.day) : today;
    // Only what the slots can take is kept; the rest is counted.
    const FrequencyList entries = readFrequencyList(list.bytes, format, &filter, kSlotCount + 1);
    if (!entries.ok()) {
        ctx.error(name + QStringLiteral(": ") + escapeControlCharacters(entries.error));
        return ExitUsage;
    }
    const QString what = frequencyListFormatName(entries.format);
    const FrequencyChoice choice = chooseFrequencyEntries(entries, filter);
    printNotes(ctx, name, entries.notes + choice.notes);
    if (choice.indices.isEmpty()) {
        ctx.error(name + QStringLiteral(": no entry of the %1 is chosen by the options; nothing was "
                                        "written")
                             .arg(what));
        return ExitUsage;
    }
    const QString fewer = QStringLiteral(" Nothing was written; --limit N takes the first N, --match, "
                                         "--range or --on-air choose fewer.");
    if (choice.count > choice.indices.size()) { // more than the slots can take
        const int first = placement.firstSlot.value_or(1);
        ctx.error(name + QStringLiteral(": %1 entries are chosen, but from slot %2 to 63 there are "
                                        "only %3 slots.")
                             .arg(choice.count)
                             .arg(first)
                             .arg(kSlotCount - first + 1) +
                  fewer);
        return ExitUsage;
    }
    const FrequencyImport result = applyFrequencyEntries(entries, choice.indices, base.data(), placement);
    if (!result.ok()) {
        ctx.error(name + QStringLiteral(": ") + escapeControlCharacters(result.error) + fewer);
        return ExitUsage;
    }
    printNotes(ctx, name, result.notes);
    if (!saveTo(ctx, out, result.image))
        return ExitRefused;
    QList<int> filled = result.filled;
    std::sort(filled.begin(), filled.end());
    const bool consecutive = filled.last() - filled.first() + 1 == filled.size();
    QString where;
    if (filled.size() == 1)
        where = QStringLiteral("slot %1").arg(filled.first());
    else if (consecutive)
        where = QStringLiteral("slots %1 to %2").arg(filled.first()).arg(filled.last());
    else {
        QStringList numbers;
        for (int s : std::as_const(filled))
            numbers << QString::number(s);
        where = QStringLiteral("slots %1").arg(numbers.join(QStringLiteral(", ")));
    }
    ctx.note(QStringLiteral("%1 %2 of the %3 into %4%5")
                 .arg(result.filled.size())
                 .arg(result.filled.size() == 1 ? QStringLiteral("entry") : QStringLiteral("entries"),
                      what, where,
                      placement.keepSlotSettings
                          ? QString()
                          : QStringLiteral(" (filters Auto, shift 0, attenuator off, bandwidth of "
                                           "the list or the mode; --keep-slot-settings keeps "
                                           "them)")));
    return ExitDone;
}

std::optional<int> exportFrequencyList(Context &ctx, const QCommandLineParser &p,
                                       const QString &imagePath, const QString &out) {
    if (!p.isSet(QStringLiteral("format")))
        return std::nullopt;
    const std::optional<FrequencyListFormat> format =
        frequencyListFormatFromKey(p.value(QStringLiteral("format")));
    if (format == FrequencyListFormat::Own)
        return std::nullopt;
    if (!format || format == FrequencyListFormat::Eibi)
        return ctx.usageError(QStringLiteral("export writes --format gqrx, chirp or own (the slot "
                                             "CSV); the EiBi schedule is only read"));
    const FileContents read = readInput(imagePath, MemoryImage::kMaxFileSize);
    if (!read.ok()) {
        ctx.err << read.error << Qt::endl;
        return ExitUsage;
    }
    const bool merge = p.isSet(QStringLiteral("merge"));
    const QString target = out.isEmpty() ? QStringLiteral("-") : out;
    if (merge && *format != FrequencyListFormat::Gqrx)
        return ctx.usageError(QStringLiteral("--merge merges gqrx bookmarks (--format gqrx)"));
    if (merge && isStandardStream(target))
        return ctx.usageError(QStringLiteral("--merge needs the bookmarks file to merge into as -o FILE"));
    FrequencyExport written;
    if (merge && QFileInfo::exists(target)) {
        const FileContents existing = readInput(target, kMaxFrequencyListSize);
        if (!existing.ok()) {
            ctx.err << existing.error << Qt::endl;
            return ExitUsage;
        }
        written = mergeGqrxBookmarks(read.bytes, existing.bytes);
        if (!written.ok()) {
            ctx.error(shownName(target) + QStringLiteral(": ") + written.error);
            return ExitUsage;
        }
    } else {
        written = *format == FrequencyListFormat::Gqrx ? writeGqrxBookmarks(read.bytes)
                                                       : writeChirpCsv(read.bytes);
    }
    const QString name = shownName(imagePath);
    printNotes(ctx, name, written.notes);
    if (!saveTo(ctx, target, written.text))
        return ExitRefused;
    if (!isStandardStream(target))
        ctx.note(QStringLiteral("%1 slot%2 written as %3")
                     .arg(written.count)
                     .arg(written.count == 1 ? QString() : QStringLiteral("s"),
                          frequencyListFormatName(*format)));
    return ExitDone;
}

} // namespace lmk::ctl
