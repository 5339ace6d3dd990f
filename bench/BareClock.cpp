// The reference for the start-up and idle benchmarks: the clock's widgets in a bare Qt
// window, without its files, its sound or its own window classes.
//
//   bare_clock [with-icon]    (with the clock's icon of ten sizes, which the start-up benchmark
//                             runs to show what the icon costs)
#include "res/Icons.h"
#include "store/MemoFile.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    using namespace pomelk;
    // Looked at first: QApplication takes options of its own from the command line.
    const bool withIcon = argc > 1 && std::strcmp(argv[1], "with-icon") == 0;
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare clock"));
    if (withIcon)
        window.setWindowIcon(appIcon());
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    QPalette cream = window.palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    window.setPalette(cream);
    window.setAutoFillBackground(true);
    window.setFont(uiFont(13));
    window.resize(300, 330);

    const QFont timeFont = uiFont(19, true);
    auto* time = new QLabel(QStringLiteral("午前 00:00"), &window);
    auto* alarm = new QLabel(QStringLiteral("午前 00:00"), &window);
    auto* timeCaption = new QLabel(QStringLiteral("現在の時刻"), &window);
    auto* alarmCaption = new QLabel(QStringLiteral("アラーム"), &window);
    time->setFont(timeFont);
    alarm->setFont(timeFont);
    time->move(4, 3);
    alarm->move(124, 3);
    timeCaption->move(20, 25);
    alarmCaption->move(156, 25);
    for (QLabel* label : {time, alarm, timeCaption, alarmCaption})
        label->adjustSize();

    auto* memo = new QPlainTextEdit(&window);
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setGeometry(4, 56, 292, 270);
    memo->setPlainText(
        MemoFile::defaultText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(5000);
    // Like the game time, the text changes at every tick.
    int minute = 0;
    QObject::connect(&tick, &QTimer::timeout, &window, [time, &minute] {
        minute = (minute + 1) % (12 * 60);
        time->setText(QStringLiteral("午前 %1:%2")
                          .arg(minute / 60, 2, 10, QLatin1Char('0'))
                          .arg(minute % 60, 2, 10, QLatin1Char('0')));
        time->adjustSize();
    });
    tick.start();

    window.show();
    return QApplication::exec();
}
