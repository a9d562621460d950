// The slot CSV through a real spreadsheet: LibreOffice Calc headless
// (libreoffice-calc-nogui, installed by scripts/install-deps.sh) opens each
// dialect as a user would (English or German, the dialect's separator) and
// saves it as CSV again; importing that onto the exported image keeps every
// name, those a spreadsheet takes for numbers, dates, times, truth values or
// formulas included. One LibreOffice start for every case
// (tests/memory/peers/calc_roundtrip.py, through UNO), with its own profile
// in the build tree.
#include "memory/SlotCsv.h"
#include "memory/SlotRecord.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>

using namespace lmk;

namespace {

// Names a spreadsheet is known to change, and plain ones beside them.
const char *const kNames[] = {
    "7.074",     "0049",      "03.04.",     "1E5",        "12:30",        "1/2",
    "50%",       "(5)",       "5 Mar",      "3. Mai",     "TRUE",         "=1+2",
    "+49 Funk",  "-10 dB",    "@home",      "'quoted",    "''=twice",     "Z\xfcrich \xdf",
    "Radio, 1",  "A;B",       "5\" dish",   " lead",      "DCF77",        "40m CW",
    "1.234,5",   "0,5",       "2024-01-02", "Ctl\x07" "bel", "back\\slash", "17 characters ok!",
};

QString nameIn(const QByteArray &image, int slot) {
    QString n = slotNameText(reinterpret_cast<const quint8 *>(image.constData()) + (slot - 1) * kSlotSize);
    while (n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    return n;
}

} // namespace

struct Case {
    const char *name;
    SlotCsvDialect dialect;
    int language; // LibreOffice's language number
    bool wholeImage; // numbers too: the dialect's own locale
};
const Case kCases[] = {
    {"plain-en", SlotCsvDialect::Plain, 1033, true},
    {"plain-de", SlotCsvDialect::Plain, 1031, false},
    {"excel-de-en", SlotCsvDialect::ExcelGerman, 1033, false},
    {"excel-de-de", SlotCsvDialect::ExcelGerman, 1031, true},
};

class TstSpreadsheetPeer : public QObject {
    Q_OBJECT
    QByteArray m_image;
    QTemporaryDir m_dir;

  private slots:
    void initTestCase() {
        const QString python = QStringLiteral("/usr/bin/python3");
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice Calc is not installed (libreoffice-calc-nogui, which "
                  "scripts/install-deps.sh installs)");
        QProcess check;
        check.start(python, {QStringLiteral("-c"), QStringLiteral("import uno")});
        if (!check.waitForFinished(30000) || check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
            QSKIP("LibreOffice's Python bridge is not installed (python3-uno, which "
                  "scripts/install-deps.sh installs)");
        QVERIFY(m_dir.isValid());
        m_image = QByteArray(kSlotImageSize, char(0));
        for (int i = 0; i < int(std::size(kNames)); ++i) {
            char *r = m_image.data() + i * kSlotSize;
            std::memcpy(r + slot::kName, kNames[i], std::strlen(kNames[i]));
            qToLittleEndian<qint32>(775000 + i * 10005, r + slot::kFrequency);
            r[slot::kModulation] = char(i % 6);
            qToLittleEndian<quint16>(quint16(300 * i), r + slot::kBandwidth);
            qToLittleEndian<qint16>(qint16(i % 2 ? -250 : 150), r + slot::kShift);
        }
        // Each dialect opened as a user opens it (its separator, UTF-8, the
        // language's number formats) and saved as CSV with that separator.
        QStringList args{QStringLiteral(LMK_SOURCE_DIR "/tests/memory/peers/calc_roundtrip.py"),
                         QStringLiteral(LMK_BINARY_DIR "/tests/libreoffice-profile")};
        for (const Case &c : kCases) {
            const QString in = m_dir.filePath(QStringLiteral("%1.csv").arg(QLatin1String(c.name)));
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(exportSlotCsv(m_image, c.dialect));
            f.close();
            const char *sep = c.dialect == SlotCsvDialect::ExcelGerman ? "59" : "44";
            args << in << m_dir.filePath(QStringLiteral("%1-saved.csv").arg(QLatin1String(c.name)))
                 << QStringLiteral("%1,34,76,1,,%2").arg(QLatin1String(sep)).arg(c.language);
        }
        QProcess lo;
        lo.setProcessChannelMode(QProcess::MergedChannels);
        lo.start(python, args);
        QVERIFY(lo.waitForStarted(30000));
        QVERIFY2(lo.waitForFinished(240000), "LibreOffice did not end within 240 s");
        QVERIFY2(lo.exitStatus() == QProcess::NormalExit && lo.exitCode() == 0, lo.readAll().constData());
    }

    void roundTrip_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }
    void roundTrip() {
        QFETCH(int, index);
        const Case &c = kCases[index];
        QFile saved(m_dir.filePath(QStringLiteral("%1-saved.csv").arg(QLatin1String(c.name))));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray back = saved.readAll();
        const SlotCsvImport r = importSlotCsv(back, m_image);
        QVERIFY2(r.ok(), qPrintable(r.error + QLatin1Char('\n') + QString::fromUtf8(back)));
        for (int i = 0; i < int(std::size(kNames)); ++i)
            QVERIFY2(nameIn(r.image, i + 1) == nameIn(m_image, i + 1),
                     qPrintable(QStringLiteral("slot %1: \"%2\" came back as \"%3\"")
                                    .arg(i + 1)
                                    .arg(nameIn(m_image, i + 1), nameIn(r.image, i + 1))));
        QVERIFY2(!r.notes.join(QLatin1Char('|')).contains(QLatin1String("differ")),
                 qPrintable(r.notes.join(QLatin1Char('|'))));
        if (c.wholeImage)
            QVERIFY(r.image == m_image);
    }
};

QTEST_GUILESS_MAIN(TstSpreadsheetPeer)
#include "tst_spreadsheetpeer.moc"
