// Memo at scale: the main window starts with a memo file of the given size, shows it in
// Memo1 and saves it at close, against a bare QPlainTextEdit given the same text with
// setPlainText and asked for it back with toPlainText, by turns. Prints both times and the
// median ratio.
//
//   memo_scale RUNS MB
#include "bench/Median.h"
#include "clock/RealClock.h"
#include "platform/TApplication.h"
#include "ui/Fonts.h"
#include "ui/Unit1/TForm1.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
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

double runOurs(const QByteArray& fileBytes) {
    QTemporaryDir folder;
    QFile memo(folder.filePath(QStringLiteral("pomelk_ユーザーメモ.txt")));
    if (!memo.open(QIODevice::WriteOnly) || memo.write(fileBytes) != fileBytes.size())
        std::exit(1);
    memo.close();
    QElapsedTimer t;
    t.start();
    TForm1 form({chooseDataFiles(folder.filePath(QStringLiteral("pomelk")), folder.path()), nowLocal});
    if (!form.FormClose())
        std::exit(1);
    const double elapsed = ms(t);
    if (!memo.open(QIODevice::ReadOnly) || memo.readAll() != fileBytes) {
        std::fprintf(stderr, "the memo came back changed\n");
        std::exit(1);
    }
    return elapsed;
}

double runControl(const QString& text) {
    QElapsedTimer t;
    t.start();
    QPlainTextEdit edit;
    edit.setFont(uiFont(13));
    edit.resize(292, 270);
    edit.setPlainText(text);
    const QString back = edit.toPlainText();
    const double elapsed = ms(t);
    if (back.size() != text.size())
        std::exit(1);
    return elapsed;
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
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    // Not counted: the first of each loads fonts and warms the caches.
    runControl(plain);
    runOurs(fileBytes);
    std::vector<double> control, ours, ratios;
    for (int i = 0; i < runs; ++i) {
        control.push_back(runControl(plain));
        ours.push_back(runOurs(fileBytes));
        ratios.push_back(ours.back() / control.back());
        std::printf("run %d  control %7.1f ms   ours %7.1f ms\n", i + 1, control.back(),
                    ours.back());
    }
    std::printf("memo of %.1f MB: control (setPlainText + toPlainText) %.1f ms, ours (start "
                "with the memo, close saving it) %.1f ms, median ratio %.3f (goal <= 1.2)\n",
                static_cast<double>(fileBytes.size()) / (1024.0 * 1024.0), median(control),
                median(ours), median(ratios));
    return 0;
}
