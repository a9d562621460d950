// Peak memory and time of the readers of frequency lists and of the paste
// parser for inputs at their size limit (issue: a 16 MB list peaked at
// 480 MB before it was refused; a 10 MB clipboard of line breaks took
// 1.09 GB and 7 s to paste). Each case runs in a process of its own, so its
// peak resident memory (getrusage of the child: ru_maxrss) is its own:
//
//   lmkctl-gqrx, lmkctl-chirp, lmkctl-eibi   lmkctl memory import of a list
//                                            of 16 MiB (refused: more
//                                            entries than slots)
//   dialog-eibi                              the editor's Import Frequency
//                                            List dialog over that schedule
//   paste-breaks, paste-tabs                 Edit > Paste of a 10 MB
//                                            clipboard of line breaks / tabs
//                                            onto the memory editor
//   idle                                     the editor alone (the floor)
//
// Usage: bench_listmemory [--size-mb N] [--clipboard-mb N] [CASE...]
// Prints one table row per case: | case | input MB | wall ms | peak RSS MB |.
#include "link/DeviceLink.h"
#include "memory/FrequencyList.h"
#include "memory/MemorySession.h"
#include "memory/ui/FrequencyListDialog.h"
#include "memory/ui/MemoryEditor.h"
#include "memory/ui/MemoryEditorActions.h"
#include "memory/ui/MemoryPage.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray makeList(const QString &kind, qsizetype size) {
    QByteArray out;
    out.reserve(size);
    if (kind == QLatin1String("gqrx"))
        out = "# Frequency ; Name                     ; Modulation          ;  Bandwidth; Tags\n";
    else if (kind == QLatin1String("chirp"))
        out = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
              "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n";
    else
        out = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
              "Start:60;Stop:60;\n";
    for (int i = 0;; ++i) {
        QByteArray row;
        if (kind == QLatin1String("gqrx"))
            row = QByteArray::number(1000000 + i % 20000000).rightJustified(12) + "; Station " +
                  QByteArray::number(i) + "; AM; 9000; Broadcast\n";
        else if (kind == QLatin1String("chirp"))
            row = QByteArray::number(i % 1000) + ",Ch " + QByteArray::number(i) + "," +
                  QByteArray::number(1 + i % 29) + ".123000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,,,,,\n";
        else
            row = QByteArray::number(2000 + i % 26000) + ";" +
                  (i % 2 ? QByteArray("0000-2400;") : QByteArray("1200-1300;Mo-Fr")) + ";D;Station " +
                  QByteArray::number(i) + ";E;Eu;;1;;\n";
        if (out.size() + row.size() >= size)
            break;
        out += row;
    }
    return out;
}

int runCase(const QString &name, const QString &dir, double sizeMb, double clipboardMb) {
    if (name.startsWith(QLatin1String("lmkctl-"))) {
        const QString kind = name.mid(7);
        const QString path = dir + QStringLiteral("/list-") + kind + QStringLiteral(".csv");
        const QString out = dir + QStringLiteral("/out.Mem");
        const std::string ctl = LMK_BINARY_DIR "/src/lmkctl";
        const std::string p = path.toStdString();
        const std::string o = out.toStdString();
        // Errors (more entries than slots) are expected: quiet.
        if (!freopen("/dev/null", "w", stderr))
            return 1;
        execl(ctl.c_str(), ctl.c_str(), "memory", "import", p.c_str(), "--zero-base", "-o", o.c_str(),
              static_cast<char *>(nullptr));
        return 127;
    }
    int argc = 1;
    char arg0[] = "bench_listmemory";
    char *argv[] = {arg0, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lmk::DeviceLink link;
    link.setEndpoint(QStringLiteral("127.0.0.1"), 9);
    lmk::MemorySession session(link);
    lmk::MemoryEditor editor(session);
    editor.show();
    if (name == QLatin1String("dialog-eibi")) {
        QFile f(dir + QStringLiteral("/list-eibi.csv"));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = f.readAll();
        f.close();
        lmk::FrequencyListDialog dialog(editor.page()->model(), f.fileName(), bytes, &editor);
        std::printf("  (dialog: %lld entries kept)\n", qlonglong(dialog.list().entries.size()));
        return 0;
    }
    if (name.startsWith(QLatin1String("paste-"))) {
        const QChar fill = name == QLatin1String("paste-tabs") ? QLatin1Char('\t') : QLatin1Char('\n');
        QApplication::clipboard()->setText(QString(qsizetype(clipboardMb * 1e6), fill));
        QTableView *grid = editor.page()->grid();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        editor.actions()->paste();
        return 0;
    }
    (void)sizeMb;
    return 0; // idle
}

} // namespace

int main(int argc, char **argv) {
    double sizeMb = 16.0;
    double clipboardMb = 10.0;
    QStringList cases;
    QString childCase, childDir;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--size-mb") && i + 1 < argc)
            sizeMb = QString::fromLocal8Bit(argv[++i]).toDouble();
        else if (a == QLatin1String("--clipboard-mb") && i + 1 < argc)
            clipboardMb = QString::fromLocal8Bit(argv[++i]).toDouble();
        else if (a == QLatin1String("--child") && i + 2 < argc) {
            childCase = QString::fromLocal8Bit(argv[++i]);
            childDir = QString::fromLocal8Bit(argv[++i]);
        } else
            cases << a;
    }
    if (!childCase.isEmpty())
        return runCase(childCase, childDir, sizeMb, clipboardMb);
    if (cases.isEmpty())
        cases = {"idle", "lmkctl-gqrx", "lmkctl-chirp", "lmkctl-eibi", "dialog-eibi", "paste-breaks", "paste-tabs"};

    QTemporaryDir dir;
    // Just below the limit lists are read up to.
    const qsizetype size = qMin<qsizetype>(qsizetype(sizeMb * 1024 * 1024), lmk::kMaxFrequencyListSize) - 1;
    // The lists are made by a child, so that this process stays small: a
    // child's peak counts what it had before it ran the case.
    if (const pid_t maker = fork(); maker == 0) {
        for (const char *kind : {"gqrx", "chirp", "eibi"}) {
            QFile f(dir.filePath(QStringLiteral("list-%1.csv").arg(QLatin1String(kind))));
            if (!f.open(QIODevice::WriteOnly) || f.write(makeList(QLatin1String(kind), size)) < 0)
                _exit(1);
        }
        _exit(0);
    } else {
        int status = 0;
        if (waitpid(maker, &status, 0) != maker || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("(this process: %.1f MB resident at most, a floor of every case)\n",
                double(self.ru_maxrss) / 1024.0);
    std::printf("| case | input MB | wall ms | peak RSS MB | exit |\n|---|---|---|---|---|\n");
    for (const QString &c : std::as_const(cases)) {
        QElapsedTimer timer;
        timer.start();
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string cs = c.toStdString();
            const std::string ds = dir.path().toStdString();
            const std::string size = QByteArray::number(sizeMb).toStdString();
            const std::string clip = QByteArray::number(clipboardMb).toStdString();
            execl("/proc/self/exe", argv[0], "--size-mb", size.c_str(), "--clipboard-mb", clip.c_str(),
                  "--child", cs.c_str(), ds.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid)
            return 1;
        const double input = c.startsWith(QLatin1String("paste-")) ? clipboardMb
                             : c == QLatin1String("idle")          ? 0.0
                                                                   : double(size) / (1024 * 1024);
        std::printf("| %s | %.1f | %lld | %.1f | %d |\n", qPrintable(c), input,
                    qlonglong(timer.elapsed()), double(usage.ru_maxrss) / 1024.0,
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        std::fflush(stdout);
    }
    return 0;
}
