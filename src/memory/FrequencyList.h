#pragma once
// Frequency lists from the programs listeners keep their frequencies in,
// put onto the memory slots: gqrx bookmarks (FrequencyListGqrx.h), CHIRP
// memory lists (FrequencyListChirp.h) and the EiBi shortwave broadcast
// schedule (FrequencyListEibi.h); our own slot CSV is SlotCsv.h.
//
// A list is read into entries (frequency, name, mode, bandwidth and for a
// schedule its hours and days), the user's filters choose some of them, and
// the chosen ones fill slots upward from a first slot in the list's order.
// Each filled slot takes from its entry:
//   Frequenz    the frequency in Hz with one decimal (ten times it in bytes
//               156..159); an entry below 0 Hz or from 100 MHz up is skipped
//   Name        normalised (a letter and its combining marks as one
//               character), transliterated to Latin-1, the grid's 8-bit set,
//               and cut to 17 characters, ended by zero bytes
//   Modulation  AM, NAM, AM-Sync -> DSB, LSB -> LSB, USB -> USB, CW and its
//               kinds -> CW, Auto -> Auto, any other mode -> Auto (noted)
// and, so that the slot receives what it names, the settings of a slot that
// tunes anywhere: Filter HP and Filter TP Auto, Verschiebung 0, Abschwächer
// off, Bandbreite the list's bandwidth when it is 0..65535, else the mode's
// usual one (DSB and Auto 9000 Hz, LSB and USB 2700 Hz, CW 500 Hz). Asked to
// keep the slot's settings, only name, frequency, modulation and a listed
// bandwidth change. Every other byte comes from the base image (Hochpass,
// Eingang, the version and the opaque bytes), and slots that no entry fills
// stay byte-identical.
//
// Example: the gqrx row "     7074000; FT8 ; USB ;  2800; Digital" put on
// slot 1 gives bytes 18.. "FT8" 00.., 45 = 00, 46 = 00 (filters Auto),
// 48 = 00, 51 = 03 (USB), 156.. = 20 68 37 04 (70740000), 202.. = 00 00,
// 204.. = F0 0A (2800); the grid shows "FT8", "07.074.000,0", "USB", "2.800".
//
// Lists are read line by line from their bytes (line ends LF, CRLF or CR
// alone); a reader keeps only the entries the filters let through, at most
// as many as the slots can take, and counts the rest, so that a list of any
// size costs little more memory than its bytes.
//
// Every function here is pure: it reads its arguments and nothing else.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lmk {

enum class FrequencyListFormat { Own, Gqrx, Chirp, Eibi };

// "own", "gqrx", "chirp", "eibi" and back (case does not matter).
QString frequencyListFormatKey(FrequencyListFormat format);
std::optional<FrequencyListFormat> frequencyListFormatFromKey(const QString &key);
// "our slot CSV", "gqrx bookmarks", "CHIRP CSV", "EiBi schedule".
QString frequencyListFormatName(FrequencyListFormat format);

// Lists larger than this are refused (a whole EiBi season is about 1 MiB).
constexpr qsizetype kMaxFrequencyListSize = 16 * 1024 * 1024;

// Frequencies the grid holds: 0 Hz up to, not including, 100 MHz.
constexpr qint64 kMaxEntryTenths = 1000000000; // 100 MHz in tenths of a Hz

// Days of a schedule row: bit 0 Monday .. bit 6 Sunday.
constexpr quint8 kEveryDay = 0x7F;

// A schedule row's persistence code (P) for a broadcast that is inactive.
constexpr int kEibiInactive = 8;

struct FrequencyEntry {
    int line = 0;      // where it is in the list, counted from 1
    qint64 tenths = 0; // the frequency in tenths of a Hz (may be out of range)
    QString name;      // the name (EiBi: the station), trimmed
    QString mode;      // as the list writes it; empty when it has none
    std::optional<qint64> bandwidth; // Hz (gqrx)
    std::optional<int> location;     // CHIRP: the channel's Location
    // A schedule row: minutes after 00:00 UTC of its start and end (end may
    // be before start: the span crosses midnight; equal: all day), its days
    // as they are written and as bits, and the rest of the row.
    bool scheduled = false;
    int startMinute = 0;
    int endMinute = 0;
    QString daysText;
    quint8 days = kEveryDay;
    bool daysUnderstood = true; // false: a special code (irr, alt, Ram, 24Dec, ...)
    int persistence = 0;        // P; 0 when the row gives none
    // The dates the row is valid (Start/Stop, DDMM) as month * 100 + day;
    // 0 when the row gives none. As written, for showing.
    int validFrom = 0;
    int validTo = 0;
    QString datesText;
    QString details; // EiBi: language, target and remarks, for showing
};

// The filters a user chooses entries by.
struct FrequencyFilter {
    QString match;                      // part of the name, any case
    std::optional<qint64> lowTenths;    // range, both ends included
    std::optional<qint64> highTenths;
    std::optional<int> onAirMinute;     // schedule rows on air then (UTC)
    std::optional<int> day;             // 1..7: on air that day
    // The date (UTC) a schedule row must be valid on; nothing: any date.
    std::optional<QDate> date;
    // Rows that are not on air (inactive, outside their dates, on special
    // days when a day or time is asked) pass too.
    bool includeOffAir = false;
    std::optional<int> limit;           // the first N of those left
};

// Why a schedule row is not on air; None when it is (or is no schedule row).
enum class OffAirReason { None, Inactive, OutOfDates, SpecialDays };
OffAirReason entryOffAir(const FrequencyEntry &entry, const FrequencyFilter &filter);

struct FrequencyList {
    FrequencyListFormat format = FrequencyListFormat::Gqrx;
    // The entries kept: those that passed the filters the list was read
    // with (all of them when none), at most the number asked for of those
    // the slots can hold and as many of those they cannot. EiBi rows
    // sorted by frequency, in the file's order within one.
    QList<FrequencyEntry> entries;
    QStringList notes;             // rows not read, the text's encoding
    QString error;                 // empty when the list was read
    qsizetype rows = 0;            // entries read from the list
    qsizetype passed = 0;          // of those, entries that passed the filters
    qsizetype holdable = 0;        // of those, entries the slots can hold
    bool cut = false;              // more passed than were kept
    bool hasLocations = false;     // CHIRP: every entry has its Location
    // Rows the filters left out because they are not on air.
    qsizetype inactive = 0;
    qsizetype outOfDates = 0;
    qsizetype specialDays = 0;
    bool ok() const { return error.isEmpty(); }
};

// The lines of a list's bytes, decoded one by one: UTF-8 (with or without
// a byte order mark), UTF-16 with one, Windows-1252 when no line holds a
// UTF-8 sequence of more than one byte (what older schedules are written
// in); in a UTF-8 text a line that is not UTF-8 is read as Windows-1252 on
// its own. Line ends are LF, CRLF or CR alone.
class FrequencyListLines {
  public:
    explicit FrequencyListLines(QByteArrayView bytes);
    // The next line without its end; false after the last.
    bool next(QString &line);
    // The number of the line `next` returned last, from 1.
    int number() const { return m_number; }
    // What is to be said about the encoding of the lines read so far
    // ("read as Windows-1252 text (it is not UTF-8)"); empty for UTF-8.
    QString encodingNote() const;

  private:
    enum class Encoding { Utf8, Mixed, Windows1252, Utf16 };
    QByteArrayView m_bytes;
    QString m_utf16; // the whole text of a UTF-16 list
    qsizetype m_at = 0;
    int m_number = 0;
    Encoding m_encoding = Encoding::Utf8;
    QList<int> m_notUtf8; // lines read as Windows-1252 in a UTF-8 text
    qsizetype m_notUtf8Count = 0;
};

// Gathers what a reader finds: the entries that pass the filters (all of
// them without filters), at most `keep` of those the slots can hold and at
// most `keep` of those they cannot, counting every one. `sortByFrequency`:
// the ones kept are the lowest frequencies (the order EiBi rows are given
// in), else the first in the list's order.
class FrequencyCollector {
  public:
    FrequencyCollector(const FrequencyFilter *filter, qsizetype keep, bool sortByFrequency);
    void add(FrequencyEntry &&entry);
    // Puts the entries and counts into `list`.
    void finish(FrequencyList &list);

  private:
    void compact();
    const FrequencyFilter *m_filter;
    qsizetype m_keep;
    bool m_sort;
    QList<FrequencyEntry> m_entries;
    qsizetype m_keptHoldable = 0;
    qsizetype m_keptOther = 0;
    qsizetype m_rows = 0, m_passed = 0, m_holdable = 0;
    qsizetype m_inactive = 0, m_outOfDates = 0, m_specialDays = 0;
    bool m_cut = false;
};

// How many entries a reader keeps when it is not told: more than any
// screen of choices needs, few enough that any list costs little memory.
constexpr qsizetype kDefaultKeptEntries = 5000;

// The text of a list: see FrequencyListLines; `note` says so when it is not
// UTF-8. (Whole texts for tests and small lists.)
QString decodeFrequencyListText(QByteArrayView bytes, QString *note = nullptr);

// The format the content shows: our CSV (a "Platz" heading), CHIRP (a
// "Location,...,Frequency" header), EiBi (a "kHz:75;Time(UTC)" header or
// rows "6070;0000-2400;...") or gqrx ("# Frequency ;" heading or rows
// "7074000; FT8; USB; 2800; ..."). Nothing when it shows none.
std::optional<FrequencyListFormat> recognizeFrequencyList(QByteArrayView bytes);

// Reads a gqrx, CHIRP or EiBi list (`format`, or what the content shows),
// keeping the entries `filter` lets through (every one without a filter),
// at most `keep` of them (see FrequencyCollector). Rows that cannot be read
// are left out and named in the notes; a list without a single entry is an
// error. Own CSV is not read here (SlotCsv.h).
FrequencyList readFrequencyList(QByteArrayView bytes,
                                std::optional<FrequencyListFormat> format = std::nullopt,
                                const FrequencyFilter *filter = nullptr,
                                qsizetype keep = kDefaultKeptEntries);

// A number with an optional decimal part ("6070", "6070.5", "7,074" with a
// decimal comma) times 10^scale, rounded half up to a whole number; nothing
// for anything else. `rounded` says whether digits were lost.
std::optional<qint64> scaledDecimal(QStringView text, int scale, bool *rounded = nullptr);

// "Mo", "tu", "1" (Monday) .. "Su", "7" as 1..7; nothing for anything else.
std::optional<int> dayFromText(const QString &text);
// "1800" as minutes after midnight (0..1439); nothing for anything else.
std::optional<int> minuteFromText(const QString &text);
// The first date from `from` on (that day included) that falls on `day`
// (1..7, Monday first).
QDate nextDateOnDay(const QDate &from, int day);

// "5900-6200" (kHz, decimals allowed) into the filter's range; false when
// it is not such a range.
bool parseKhzRange(const QString &text, FrequencyFilter &filter);

// Whether a schedule row's span is on air at `minute` (UTC) of `day`
// (1..7). The row's days name the day its span starts: "Mo 2200-0200" is
// on air on Tuesday at 01:00. Without a day, any day. Only the days and
// hours: entryOffAir tells the rest.
bool entryOnAir(const FrequencyEntry &entry, std::optional<int> minute, std::optional<int> day);

// Whether an entry passes the filters, the limit aside.
bool entryPasses(const FrequencyEntry &entry, const FrequencyFilter &filter);

// Whether the grid can hold the entry's frequency (0 Hz to below 100 MHz).
bool entryFitsGrid(const FrequencyEntry &entry);

struct FrequencyChoice {
    QList<int> indices; // into the list's entries, in the list's order
    qsizetype count = 0; // how many the filters choose in the whole list
    QStringList notes;  // entries skipped because the grid cannot hold them,
                        // rows left out because they are not on air
};

// The entries that pass the filters and that the grid can hold, in the
// list's order, at most `limit` of them.
FrequencyChoice chooseFrequencyEntries(const FrequencyList &list, const FrequencyFilter &filter);

// What one entry becomes in a slot.
struct SlotFromEntry {
    qint32 tenths = 0;
    QString name;           // as stored: Latin-1, at most 17 characters
    quint8 modulation = 0;  // index of the grid's table
    std::optional<quint16> bandwidth; // the list's; nothing: it has none that fits
    QStringList notes;      // name cut or changed, mode, bandwidth
};
SlotFromEntry slotFromEntry(const FrequencyEntry &entry);

// The bandwidth (Hz) a slot of this modulation index usually has.
quint16 usualBandwidth(quint8 modulation);

// `text` in the grid's 8-bit set: a letter and its combining marks become
// one character first (NFC: "Mu" + U+0308 -> "Mü"); letters with accents
// outside Latin-1 lose them ("ł" -> "l", "Č" -> "C"), Greek and Cyrillic
// letters are spelled in Latin ones, typographic quotes and dashes become
// plain ones, controls become spaces and anything else '?'.
QString transliterateToLatin1(const QString &text);

struct FrequencyImport {
    QByteArray image;  // the base with the entries applied; empty on error
    QString error;     // empty when it was applied
    QStringList notes; // per slot: "Slot 3: name ... cut to 17 characters"
    QList<int> filled; // the slot each chosen entry went to
    bool ok() const { return error.isEmpty(); }
};

// Where the chosen entries go and what else of a slot changes.
struct FrequencyPlacement {
    // Nothing: a CHIRP list's channels go to the slot of their Location,
    // every other list's entries from slot 1 upward. A slot: from there
    // upward in the list's order; a CHIRP list's channels keep the gaps of
    // their Locations, the lowest chosen one in this slot.
    std::optional<int> firstSlot;
    // Only name, frequency, modulation and a listed bandwidth change; the
    // filters, shift, attenuator and bandwidth stay as the slot had them.
    bool keepSlotSettings = false;
};

// The slot for each chosen entry (in their order), or why they cannot be
// placed (a slot outside 1..63, two on one slot, more entries than slots).
struct FrequencySlots {
    QList<int> numbers;
    QString error;
    bool byLocation = false;
    bool ok() const { return error.isEmpty(); }
};
FrequencySlots placeFrequencyEntries(const FrequencyList &list, const QList<int> &chosen,
                                     const FrequencyPlacement &placement);

// Puts the chosen entries onto `base` (grown with zero bytes to 63 whole
// records when shorter) where `placement` says. Entries that cannot all be
// placed: an error naming why, and nothing is applied.
FrequencyImport applyFrequencyEntries(const FrequencyList &list, const QList<int> &chosen,
                                      const QByteArray &base, const FrequencyPlacement &placement);
// From `firstSlot` (1..63) upward (see FrequencyPlacement).
FrequencyImport applyFrequencyEntries(const FrequencyList &list, const QList<int> &chosen,
                                      const QByteArray &base, int firstSlot);

// Slots an export writes: those that hold a name or a frequency.
bool slotIsEmpty(const QByteArray &record);

// One slot as the writers see it.
struct SlotListing {
    int slot = 0;
    QString name;      // trimmed
    qint64 hertz = 0;  // the frequency rounded to the whole Hz
    quint8 modulation = 0;
    quint16 bandwidth = 0;
};
// The slots of `image` that hold something, in slot order; slots at 0 Hz
// or below are left out, a frequency with tenths is rounded and control
// characters of a name become spaces, each named in `notes`.
QList<SlotListing> slotsForExport(const QByteArray &image, QStringList &notes);

// A name as a list export writes it: one that a spreadsheet would run as a
// formula (= + - @ first, after any apostrophes) behind one more
// apostrophe ("=1+2" -> "'=1+2"); the readers take it away again.
QString listNameGuarded(const QString &name);
QString listNameUnguarded(const QString &cell);

// "lines 3, 7, 9 WHAT" (the first five lines named), for the readers'
// notes about rows they leave out.
QString frequencyListLinesNote(const QList<int> &lines, const QString &what);
// The same with the number of lines known apart from the ones named.
QString frequencyListLinesNote(const QList<int> &lines, qsizetype count, const QString &what);

struct FrequencyExport {
    QByteArray text;
    int count = 0;     // entries written
    QStringList notes; // slots left out or written differently
    QString error;     // nothing can be written (a merge into a file that is no such list)
    bool ok() const { return error.isEmpty(); }
};

} // namespace lmk
