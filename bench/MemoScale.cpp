// Memo at scale: the main window starts with a memo file of the given size, shows it in
// Memo1 and saves it at close, against what any Qt program that shows such a file and saves
// it does: QFile reads it, QPlainTextEdit is given its text with setPlainText and asked for it
// back with toPlainText, and QSaveFile writes it; by turns. Prints both times, the median
// ratio and a goal line.
//
//   memo_scale RUNS MB
#include "bench/Goal.h"
#include "bench/Median.h"
#include "clock/RealClock.h"
#include "platform/TApplication.h"
#include "ui/Fonts.h"
#include "ui/Unit1/TForm1.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace pomelk;

// Lines of mixed length, Japanese and ASCII, each ending in CR LF, to the given size.
QString memoText(qsizetype utf8Bytes) {
    const QString words[] = {QStringLiteral("UO時刻はラグ/巻き戻り/毎朝メンテ等でズレます。"),
                             QStringLiteral("Britain bank, 12 ingots "),
                             QStringLiteral("■使い方■"),
                             QStringLiteral("こまめな修正が必要です。"),
                             QStringLiteral("\t- check the vendor at 午後 07:36"),
                             QString()};
    QString text;
    qsizetype bytes = 0;
    for (unsigned i = 0; bytes < utf8Bytes; ++i) {
        QString line;
        for (unsigned w = 0; w < 1 + i % 4; ++w)
            line += words[(i * 7 + w) % 6];
        line += QStringLiteral("\r\n");
        bytes += line.toUtf8().size();
        text += line;
    }
    return text;
}

double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::exit(1);
}

double runOurs(const QByteArray& fileBytes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pomelk_ユーザーメモ.txt"));
    writeFile(path, fileBytes);
    QElapsedTimer t;
    t.start();
    TForm1 form({chooseDataFiles(folder.filePath(QStringLiteral("pomelk")), folder.path()), nowLocal});
    if (!form.FormClose())
        std::exit(1);
    const double elapsed = ms(t);
    QFile memo(path);
    if (!memo.open(QIODevice::ReadOnly) || memo.readAll() != fileBytes) {
        std::fprintf(stderr, "the memo came back changed\n");
        std::exit(1);
    }
    return elapsed;
}

double runControl(const QByteArray& fileBytes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("memo.txt"));
    writeFile(path, fileBytes);
    QElapsedTimer t;
    t.start();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        std::exit(1);
    QPlainTextEdit edit;
    edit.setFont(uiFont(13));
    edit.resize(292, 270);
    edit.setPlainText(QString::fromUtf8(in.readAll()));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(edit.toPlainText().toUtf8()) < 0 ||
        !out.commit())
        std::exit(1);
    return ms(t);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RUNS MB\n", argv[0]);
        return 2;
    }
    TApplication app(argc, argv);
    const int runs = std::atoi(argv[1]);
    const QString text = memoText(std::atoi(argv[2]) * qsizetype{1024 * 1024});
    const QByteArray fileBytes = "\xEF\xBB\xBF" + text.toUtf8();

    // Not counted: the first of each loads fonts and warms the caches.
    runControl(fileBytes);
    runOurs(fileBytes);
    std::vector<double> control, ours, ratios;
    for (int i = 0; i < runs; ++i) {
        control.push_back(runControl(fileBytes));
        ours.push_back(runOurs(fileBytes));
        ratios.push_back(ours.back() / control.back());
        std::printf("run %d  control %7.1f ms   ours %7.1f ms\n", i + 1, control.back(),
                    ours.back());
    }
    const double mb = static_cast<double>(fileBytes.size()) / (1024.0 * 1024.0);
    std::printf("memo of %.1f MB: control (QFile, setPlainText, toPlainText, QSaveFile) %.1f ms, "
                "ours (start with the memo, close saving it) %.1f ms, median ratio %.3f\n",
                mb, median(control), median(ours), median(ratios));
    std::printf("%s\n",
                goalLine(printed("memo %.0f MB, start with it and save it at close", mb),
                         printed("%.1f ms", median(ours)),
                         printed("QPlainTextEdit, QFile and QSaveFile %.1f ms", median(control)),
                         median(ratios), atMost(1.05))
                    .c_str());
    return 0;
}
