// The scan picture repaints what a scan changed and no more: only the
// columns set since the last repaint, and at most about 30 times a second
// however fast the columns come.
#include "display/ui/ScanImageView.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QtTest>

using namespace lmk;

namespace {
// Every paint event of the view: its region, and how many there were.
class PaintWatch : public QObject {
public:
    QList<QRegion> regions;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};
} // namespace

class TstScanImageView : public QObject {
    Q_OBJECT

  private slots:
    // Two columns far apart: the repaint covers those two, not the picture
    // between them.
    void onlyTheColumnsSet() {
        ScanImageView view;
        view.resize(kPictureWidth, kPictureHeight);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PaintWatch watch;
        view.installEventFilter(&watch);
        // The first showing is painted whole, now; only what follows counts.
        view.repaint();
        QCoreApplication::sendPostedEvents();
        watch.regions.clear();
        const QByteArray white(3 * 100, char(0xff));
        const auto *rgb = reinterpret_cast<const quint8 *>(white.constData());
        view.setColumn(5, 10, rgb, 100);
        view.setColumn(700, 10, rgb, 100);
        QTRY_VERIFY(!watch.regions.isEmpty());
        QRegion painted;
        for (const QRegion &r : watch.regions)
            painted += r;
        QVERIFY(painted.contains(QPoint(5, 50)));
        QVERIFY(painted.contains(QPoint(700, 50)));
        QVERIFY2(!painted.contains(QPoint(300, 50)), "the picture between the columns was repainted");
        QCOMPARE(view.picture().pixelColor(700, 50), QColor(Qt::white));
    }

    // A column every millisecond for half a second: about 30 repaints a
    // second at most, and every column shown at the end.
    void atMostThirtyTimesASecond() {
        ScanImageView view;
        view.resize(kPictureWidth, kPictureHeight);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PaintWatch watch;
        view.installEventFilter(&watch);
        view.repaint();
        QCoreApplication::sendPostedEvents();
        watch.regions.clear();
        const QByteArray grey(3 * 480, char(0x80));
        const auto *rgb = reinterpret_cast<const quint8 *>(grey.constData());
        QElapsedTimer t;
        t.start();
        int x = 0;
        while (t.elapsed() < 500 && x < kPictureWidth) {
            view.setColumn(x++, 0, rgb, 480);
            QTest::qWait(1);
        }
        const qint64 took = t.elapsed();
        QTRY_VERIFY(!watch.regions.isEmpty() && watch.regions.last().contains(QPoint(x - 1, 100)));
        const qint64 most = took / 33 + 3;
        QVERIFY2(watch.regions.size() <= most,
                 qPrintable(QStringLiteral("%1 repaints in %2 ms").arg(watch.regions.size()).arg(took)));
    }
};

QTEST_MAIN(TstScanImageView)
#include "tst_scanimageview.moc"
