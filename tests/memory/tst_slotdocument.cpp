// SlotDocument: the one owner of the window's slots. Every change ends in
// one changed() signal that names it, says which slots it touched and what
// the bytes were before; nothing changed, nothing said.
#include "memory/SlotDocument.h"
#include "memory/SlotRecord.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace lmk;

namespace {
QByteArray pattern(int n, int seed = 0) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    return b;
}

SlotDocumentChange lastChange(const QSignalSpy &spy) {
    return spy.last().at(0).value<SlotDocumentChange>();
}
} // namespace

class TstSlotDocument : public QObject {
    Q_OBJECT
  private slots:
    void replaceSaysWhatChanged_data();
    void replaceSaysWhatChanged();
    void changeSlotsPutsRecordsInPlace();
    void fileLoadIsOneReplace();
};

void TstSlotDocument::replaceSaysWhatChanged_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("firstSlot");
    QTest::addColumn<int>("lastSlot");

    const QByteArray whole = pattern(kSlotImageSize);
    QByteArray slot5 = whole;
    slot5[4 * kSlotSize + 18] = 'X';
    QByteArray slots2to40 = whole;
    slots2to40[kSlotSize] = 'A';
    slots2to40[39 * kSlotSize + 255] = 'B';
    QTest::newRow("first image") << QByteArray() << whole << 1 << 1 << 63;
    QTest::newRow("same bytes") << whole << whole << 0 << 0 << 0;
    QTest::newRow("one byte of slot 5") << whole << slot5 << 1 << 5 << 5;
    QTest::newRow("slots 2 and 40") << whole << slots2to40 << 1 << 2 << 40;
    QTest::newRow("bytes behind slot 63 only")
        << whole << whole + QByteArray(10, 'T') << 1 << 0 << 0;
    QTest::newRow("shorter: slot 63 goes") << whole << whole.left(62 * kSlotSize) << 1 << 63 << 63;
    QTest::newRow("emptied") << whole << QByteArray() << 1 << 1 << 63;
}

void TstSlotDocument::replaceSaysWhatChanged() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, changes);
    QFETCH(int, firstSlot);
    QFETCH(int, lastSlot);
    SlotDocument doc;
    doc.replace(before, {}, SlotDocument::Origin::Replace);
    doc.setPosition(77);
    QSignalSpy changed(&doc, &SlotDocument::changed);
    doc.replace(after, QStringLiteral("Edit"));
    QCOMPARE(doc.bytes(), after);
    QCOMPARE(changed.size(), changes);
    if (changes == 0) {
        QCOMPARE(doc.image().position(), qint64(0)); // the position is reset all the same
        return;
    }
    const SlotDocumentChange c = lastChange(changed);
    QCOMPARE(c.what, QStringLiteral("Edit"));
    QCOMPARE(c.origin, SlotDocument::Origin::Edit);
    QCOMPARE(c.before, before);
    QCOMPARE(c.firstSlot, firstSlot);
    QCOMPARE(c.lastSlot, lastSlot);
    QCOMPARE(doc.image().position(), qint64(0));
}

void TstSlotDocument::changeSlotsPutsRecordsInPlace() {
    SlotDocument doc;
    QSignalSpy changed(&doc, &SlotDocument::changed);
    // An empty image grows to 63 records first.
    doc.changeSlots({7, 3}, {pattern(kSlotSize, 1), pattern(kSlotSize, 2)},
                    QStringLiteral("Paste 2 cells"));
    QCOMPARE(doc.bytes().size(), qsizetype(kSlotImageSize));
    QCOMPARE(doc.image().slotRecord(7), pattern(kSlotSize, 1));
    QCOMPARE(doc.image().slotRecord(3), pattern(kSlotSize, 2));
    QCOMPARE(doc.image().slotRecord(4), QByteArray(kSlotSize, 0));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(lastChange(changed).what, QStringLiteral("Paste 2 cells"));
    QCOMPARE(lastChange(changed).firstSlot, 1); // every slot is new
    QCOMPARE(lastChange(changed).lastSlot, 63);
    // Slots outside 1-63 and records that are no whole record are left out;
    // the same bytes again change nothing.
    const QByteArray before = doc.bytes();
    doc.changeSlots({0, 64, 5}, {pattern(kSlotSize), pattern(kSlotSize), QByteArray(3, 'x')});
    doc.changeSlots({7}, {pattern(kSlotSize, 1)});
    QCOMPARE(doc.bytes(), before);
    QCOMPARE(changed.size(), 1);
    doc.changeSlots({9, 4}, {pattern(kSlotSize, 5), pattern(kSlotSize, 6)});
    QCOMPARE(changed.size(), 2);
    QCOMPARE(lastChange(changed).firstSlot, 4);
    QCOMPARE(lastChange(changed).lastSlot, 9);
    QCOMPARE(lastChange(changed).before, before);
    // Bytes behind slot 63 stay where they are.
    doc.replace(doc.bytes() + QByteArray(5, 'T'));
    doc.changeSlots({63}, {pattern(kSlotSize, 9)});
    QCOMPARE(doc.bytes().right(5), QByteArray(5, 'T'));
    QCOMPARE(doc.image().slotRecord(63), pattern(kSlotSize, 9));
}

void TstSlotDocument::fileLoadIsOneReplace() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.Mem"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pattern(300));
    }
    SlotDocument doc;
    doc.replace(pattern(kSlotImageSize, 4));
    QSignalSpy changed(&doc, &SlotDocument::changed);
    QVERIFY(doc.loadFile(path, QStringLiteral("Open a.Mem")));
    QCOMPARE(doc.bytes(), pattern(300));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(lastChange(changed).origin, SlotDocument::Origin::Replace);
    QCOMPARE(lastChange(changed).what, QStringLiteral("Open a.Mem"));
    // A file that cannot be read leaves the document as it was, unsaid.
    QString error;
    QVERIFY(!doc.loadFile(dir.filePath(QStringLiteral("none.Mem")), QStringLiteral("Open"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(doc.bytes(), pattern(300));
    QCOMPARE(changed.size(), 1);
    // Saved whole, as it is.
    const QString saved = dir.filePath(QStringLiteral("b.Mem"));
    QVERIFY(doc.saveFile(saved));
    QFile f(saved);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), pattern(300));
}

QTEST_MAIN(TstSlotDocument)
#include "tst_slotdocument.moc"
