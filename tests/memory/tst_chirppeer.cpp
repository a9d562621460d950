// Our CHIRP CSV against CHIRP itself: Debian's chirp package (installed by
// scripts/install-deps.sh), its generic CSV driver run headless through
// tests/memory/peers/chirp_csv.py. What lmkctl exports, CHIRP loads with
// every slot at its Location, frequency, mode and name; what CHIRP saves
// (channels with gaps between their Locations, AM, NAM, USB, CW, Auto)
// lmkctl imports with every channel in its slot.
#include "CtlRun.h"
#include "TestFiles.h"

#include "memory/SlotRecord.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>

using namespace lmk;
using namespace lmk::test;

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kHelper = QStringLiteral(LMK_SOURCE_DIR "/tests/memory/peers/chirp_csv.py");

struct Run {
    int rc = -1;
    QByteArray out;
    QByteArray err;
};

Run chirp(const QStringList &args, const QByteArray &input = {}) {
    QProcess p;
    p.start(kPython, QStringList{kHelper} + args);
    Run r;
    if (!p.waitForStarted(10000))
        return r;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

struct Slot {
    int slot;
    const char *name;
    qint32 tenths;
    quint8 modulation;
};

QString nameIn(const QByteArray &image, int slot) {
    return slotNameText(reinterpret_cast<const quint8 *>(image.constData()) + (slot - 1) * kSlotSize);
}

} // namespace

class TstChirpPeer : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

  private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        if (!QFile::exists(kPython))
            QSKIP("Debian's python3 is not installed (scripts/install-deps.sh installs chirp and it)");
        const Run check = chirp({QStringLiteral("check")});
        if (check.rc != 0)
            QSKIP(qPrintable(QStringLiteral("CHIRP's generic CSV driver cannot be loaded (Debian's chirp "
                                            "package, which scripts/install-deps.sh installs): %1")
                                 .arg(QString::fromUtf8(check.err.trimmed().split('\n').last()))));
    }

    // Every slot our export writes, CHIRP loads at its Location with its
    // frequency, mode and name; the empty and the 0 Hz slot it does not see.
    void exportLoadsInChirp() {
        const Slot stations[] = {
            {1, "DCF77", 775000, 5},          {2, "Channel 292", 60700000, 1},
            {5, "FT8", 70740000, 3},          {6, "80m LSB", 36300000, 2},
            {9, "SSB Runde", 37000000, 4},    {17, "Beacon", 282000000, 0},
            {18, "Radio, \"Paris\"", 61750000, 1}, {40, "Z\xfcrich", 63000000, 1},
            {62, "=1+2", 99999999 * 10, 1},   {63, "17 characters ok!", 15000000, 3},
        };
        QByteArray image(kSlotImageSize, char(0));
        for (const Slot &s : stations) {
            char *r = image.data() + (s.slot - 1) * kSlotSize;
            std::memcpy(r + slot::kName, s.name, std::strlen(s.name));
            qToLittleEndian<qint32>(s.tenths, r + slot::kFrequency);
            r[slot::kModulation] = char(s.modulation);
        }
        // A name and no frequency: left out.
        std::memcpy(image.data() + 29 * kSlotSize + slot::kName, "Zero", 4);
        QVERIFY(writeFileContents(path(QStringLiteral("slots.Mem")), image));
        const CtlRun exported = runCtl({"memory", "export", path(QStringLiteral("slots.Mem")), "--format", "chirp",
                                        "-o", path(QStringLiteral("chirp.csv"))});
        QVERIFY2(exported.rc == 0, exported.err.constData());
        const Run loaded = chirp({QStringLiteral("load"), path(QStringLiteral("chirp.csv"))});
        QVERIFY2(loaded.rc == 0, loaded.err.constData());
        const QList<QByteArray> lines = loaded.out.trimmed().split('\n');
        QCOMPARE(lines.size(), qsizetype(std::size(stations)));
        const char *modes[] = {"Auto", "AM", "LSB", "USB", "USB", "CW"};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QList<QByteArray> f = lines[i].split('\t');
            QCOMPARE(f.size(), 4);
            const Slot &s = stations[i];
            QCOMPARE(f[0].toInt(), s.slot);
            QCOMPARE(f[1].toLongLong(), (qint64(s.tenths) + 5) / 10);
            QCOMPARE(f[2], QByteArray(modes[s.modulation]));
            // CHIRP keeps the spreadsheet guard of a formula-like name.
            const QString expected = QString::fromLatin1(s.name);
            QCOMPARE(QString::fromUtf8(f[3]),
                     expected.startsWith(QLatin1Char('=')) ? QLatin1Char('\'') + expected : expected);
        }
    }

    // What CHIRP saves imports back with every channel in its slot (the
    // gaps between Locations kept), its mode mapped; a file that starts at
    // Location 0 goes in from the first slot given.
    void chirpSavedImports() {
        const QByteArray memories = "1\t77500\tCW\tDCF77\n"
                                    "2\t6070000\tAM\tChannel 292\n"
                                    "5\t6175000\tNAM\tNarrow AM\n"
                                    "17\t7074000\tUSB\tFT8\n"
                                    "40\t3630000\tLSB\tRunde\n"
                                    "63\t9000000\tAuto\tAuto mode\n";
        const Run saved = chirp({QStringLiteral("save"), path(QStringLiteral("saved.csv"))}, memories);
        QVERIFY2(saved.rc == 0, saved.err.constData());
        QByteArray base(kSlotImageSize, char(0x5A));
        QVERIFY(writeFileContents(path(QStringLiteral("base.Mem")), base));
        const CtlRun r = runCtl({"memory", "import", path(QStringLiteral("saved.csv")), "--base",
                                 path(QStringLiteral("base.Mem")), "-o", path(QStringLiteral("out.Mem"))});
        QVERIFY2(r.rc == 0, r.err.constData());
        const QByteArray out = fileContents(path(QStringLiteral("out.Mem")));
        struct Want {
            int slot;
            const char *name;
            qint32 tenths;
            int modulation;
        } const wants[] = {{1, "DCF77", 775000, 5},      {2, "Channel 292", 60700000, 1},
                           {5, "Narrow AM", 61750000, 1}, {17, "FT8", 70740000, 3},
                           {40, "Runde", 36300000, 2},    {63, "Auto mode", 90000000, 0}};
        QList<int> filled;
        for (const Want &w : wants) {
            filled << w.slot;
            const auto *u = reinterpret_cast<const quint8 *>(out.constData()) + (w.slot - 1) * kSlotSize;
            QCOMPARE(nameIn(out, w.slot), QString::fromLatin1(w.name));
            QCOMPARE(qFromLittleEndian<qint32>(u + slot::kFrequency), w.tenths);
            QCOMPARE(int(u[slot::kModulation]), w.modulation);
        }
        for (int s = 1; s <= kSlotCount; ++s)
            if (!filled.contains(s))
                QCOMPARE(out.mid((s - 1) * kSlotSize, kSlotSize), base.mid((s - 1) * kSlotSize, kSlotSize));
        QVERIFY2(!r.err.contains("not one of the receiver's"), r.err.constData()); // NAM and Auto map

        // CHIRP's own numbering from 0: refused without a first slot,
        // shifted with one.
        const Run zero = chirp({QStringLiteral("save"), path(QStringLiteral("zero.csv"))},
                               "0\t6070000\tAM\tFirst\n3\t7074000\tUSB\tFourth\n");
        QVERIFY2(zero.rc == 0, zero.err.constData());
        const CtlRun refused = runCtl({"memory", "import", path(QStringLiteral("zero.csv")), "--base",
                                       path(QStringLiteral("base.Mem")), "-o", path(QStringLiteral("z.Mem"))});
        QCOMPARE(refused.rc, 2);
        QVERIFY2(refused.err.contains("Location 0 (line 2) has no slot"), refused.err.constData());
        const CtlRun shifted = runCtl({"memory", "import", path(QStringLiteral("zero.csv")), "--base",
                                       path(QStringLiteral("base.Mem")), "-o", path(QStringLiteral("z.Mem")),
                                       "--first-slot", "10"});
        QVERIFY2(shifted.rc == 0, shifted.err.constData());
        const QByteArray z = fileContents(path(QStringLiteral("z.Mem")));
        QCOMPARE(nameIn(z, 10), QStringLiteral("First"));
        QCOMPARE(nameIn(z, 13), QStringLiteral("Fourth"));
        QVERIFY2(shifted.err.contains("into slots 10, 13"), shifted.err.constData());
    }
};

QTEST_GUILESS_MAIN(TstChirpPeer)
#include "tst_chirppeer.moc"
