// The dialog's window, its controls' places and captions, and where it opens.

#include "res/Icons.h"
#include "tests/ui/Unit2/ModalRun.h"

#include <QApplication>
#include <QScreen>

using namespace pomelk;
using namespace pomelk::test;
using namespace Qt::StringLiterals;

// Opens the dialog through a modal run and compares its window, controls and position with exact
// pixel values. Each test makes its own ClockState and TForm2 and hands its checks to runModal as
// a lambda, so they read the dialog while it is open. The _data slots supply the rows, and Qt Test
// calls the slot of the matching name once for each row. The opening tests first place a main
// window with showAt, because the expected corners are worked out from its outer rectangle.
class TForm2LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void window();
    void fixedControls_data();
    void fixedControls();
    void labelsFitTheirText_data();
    void labelsFitTheirText();
    void firstOpeningCentresOnTheMainWindow_data();
    void firstOpeningCentresOnTheMainWindow();
    void laterOpeningsStayWhereTheUserLeftIt();
};

void TForm2LayoutTest::window() {
    ClockState state;
    TForm2 dialog(state);
    // A failing QVERIFY or QCOMPARE returns from the lambda alone, not from the test slot; the
    // failure is recorded all the same.
    runModal(dialog, [&] {
        QCOMPARE(dialog.windowTitle(), u"時刻とアラームの設定"_s);
        // Its own icon, not the application's.
        for (const int size : {16, 32, 48, 256}) {
            // Two null images compare equal, so the null check has to come before the comparison
            // with the dialog's icon.
            const QImage image = dialog.windowIcon().pixmap(size).toImage();
            QVERIFY(!image.isNull());
            QCOMPARE(image, dialogIcon().pixmap(size).toImage());
            QVERIFY(image != appIcon().pixmap(size).toImage());
        }
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(dialog.size(), QSize(468, 183));
        QCOMPARE(dialog.minimumSize(), QSize(468, 183));
        QCOMPARE(dialog.maximumSize(), QSize(468, 183));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(dialog.palette().color(QPalette::Window),
                 dialog.palette().color(QPalette::Button));
        QCOMPARE(dialog.font().pixelSize(), 16);
        QCOMPARE(dialog.font().families(), (QStringList{u"Meiryo UI"_s, u"Noto Sans CJK JP"_s}));
        QVERIFY(!dialog.font().bold());
        // Qt fills a child widget with its Window colour only if autoFillBackground is set, so the
        // line needs both the colour and the flag to show.
        QCOMPARE(dialog.controls().Label5->palette().color(QPalette::Window),
                 QColor(160, 160, 164));
        QVERIFY(dialog.controls().Label5->autoFillBackground());
        QVERIFY(dialog.controls().Label5->text().isEmpty());
    });
}

void TForm2LayoutTest::fixedControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    // The dividing line covers columns 225 and 226 over the full height of 183. In the rows below,
    // the time side stops short of 215 and the alarm side starts at 233.
    QTest::newRow("Label5") << u"Label5"_s << QRect(225, 0, 2, 183) << QString();
    QTest::newRow("cb_T1") << u"cb_T1"_s << QRect(8, 34, 65, 28) << QString();
    QTest::newRow("cb_T2") << u"cb_T2"_s << QRect(79, 34, 65, 28) << QString();
    QTest::newRow("cb_T3") << u"cb_T3"_s << QRect(150, 34, 65, 28) << QString();
    QTest::newRow("cb_A1") << u"cb_A1"_s << QRect(251, 57, 65, 28) << QString();
    QTest::newRow("cb_A2") << u"cb_A2"_s << QRect(322, 57, 65, 28) << QString();
    QTest::newRow("cb_A3") << u"cb_A3"_s << QRect(393, 57, 65, 28) << QString();
    QTest::newRow("btn_OKA") << u"btn_OKA"_s << QRect(384, 145, 75, 30) << u"設定"_s;
    QTest::newRow("btn_CanA") << u"btn_CanA"_s << QRect(303, 145, 75, 30) << u"キャンセル"_s;
    QTest::newRow("ch_Alarm") << u"ch_Alarm"_s << QRect(233, 34, 126, 17) << u"アラーム有効"_s;
    QTest::newRow("ch_Sound") << u"ch_Sound"_s << QRect(251, 91, 97, 17) << u"音を鳴らす"_s;
    QTest::newRow("btn_OKT") << u"btn_OKT"_s << QRect(140, 145, 75, 30) << u"設定"_s;
    QTest::newRow("btn_CanT") << u"btn_CanT"_s << QRect(59, 145, 75, 30) << u"キャンセル"_s;
}

void TForm2LayoutTest::fixedControls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    ClockState state;
    TForm2 dialog(state);
    runModal(dialog, [&] {
        const auto* control = dialog.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->font().pixelSize(), 16);
        // Anything that is not a QAbstractButton is checked for place and font alone, and its
        // caption column goes unread.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            QCOMPARE(button->text(), caption);
            const auto* push = qobject_cast<const QPushButton*>(button);
            // Tab passes buttons by; a press of the mouse focuses them.
            QCOMPARE(button->focusPolicy(), push ? Qt::ClickFocus : Qt::StrongFocus);
            // In a QDialog push buttons are autoDefault unless told otherwise, and Enter would
            // then click one of them. Check boxes have no such property and pass.
            QVERIFY(!push || (!push->autoDefault() && !push->isDefault()));
        }
    });
}

void TForm2LayoutTest::labelsFitTheirText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("widest"); // the width it was laid out with
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Label3") << u"Label3"_s << QPoint(8, 8) << 105 << u"UO時刻の設定"_s << 16
                            << true;
    QTest::newRow("lbl_SoundMes") << u"lbl_SoundMes"_s << QPoint(251, 108) << 189
                                  << u"AlarmSound.mp3が再生されます"_s << 13 << false;
    QTest::newRow("Label2") << u"Label2"_s << QPoint(233, 8) << 85 << u"アラーム設定"_s << 16
                            << true;
    QTest::newRow("Label1") << u"Label1"_s << QPoint(8, 68) << 203
                            << u"UO時刻はラグ、巻き戻り、毎朝のメンテ"_s << 13 << false;
    // From x 8 and at most 214 wide, this text ends by 222, just clear of the dividing line at
    // 225.
    QTest::newRow("Label4") << u"Label4"_s << QPoint(8, 91) << 214
                            << u"によりズレます。こまめな修正が必要です。"_s << 13 << false;
}

void TForm2LayoutTest::labelsFitTheirText() {
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(int, widest);
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    ClockState state;
    TForm2 dialog(state);
    runModal(dialog, [&] {
        const auto* label = dialog.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), position);
        // A size equal to the hint means the text is neither clipped nor given spare clickable or
        // painted area.
        QCOMPARE(label->size(), label->sizeHint());
        // The lower bound below uses integer division: for Label3, 105 * 9 / 10 is 94, so widths
        // from 94 to 105 pass.
        QCOMPARE_LE(label->width(), widest);
        // Condensed no more than needed to fit.
        QCOMPARE_GE(label->width(), widest * 9 / 10);
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QCOMPARE(label->font().bold(), bold);
    });
}

void TForm2LayoutTest::firstOpeningCentresOnTheMainWindow_data() {
    QTest::addColumn<QRect>("mainWindow"); // outer; empty: the dialog has no main window
    QTest::addColumn<QPoint>("opensAt");   // the dialog's outer corner

    // The offscreen platform draws a 2-pixel frame, so the dialog is 472 x 187 outside.
    QTest::newRow("wider main window") << QRect(100, 50, 600, 400) << QPoint(164, 156);
    // Half the difference is cut toward zero: -171 / 2 gives -85, -87 / 2 gives -43.
    QTest::newRow("narrower main window") << QRect(500, 400, 301, 100) << QPoint(415, 357);
    // Centring would give x = 10 - 136 = -126, which is raised to 0 to keep the corner on the
    // desktop; y = 300 - 43 = 257 stands. The next two rows do the same for y alone and for both.
    QTest::newRow("left of the desktop") << QRect(10, 300, 200, 100) << QPoint(0, 257);
    QTest::newRow("above the desktop") << QRect(300, 20, 200, 100) << QPoint(164, 0);
    QTest::newRow("in the top left corner") << QRect(0, 0, 200, 100) << QPoint(0, 0);
    // Without a main window the client size, 468 x 183, is centred rather than the outer 472 x
    // 187. A screen of 800 x 600 at the origin gives (166, 208).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("no main window: the screen")
        << QRect()
        << screen.topLeft() + QPoint((screen.width() - 468) / 2, (screen.height() - 183) / 2);
}

namespace {

// Shows the main window with its frame at the given outer rectangle.
bool showAt(QWidget& main, const QRect& outer) {
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return false;
    // The frame's size is read after the window is exposed, and taken off because resize sets the
    // client size while move places the outer corner. With a 2-pixel frame, an outer 600 x 400
    // needs a client of 596 x 396.
    const QSize frame = main.frameGeometry().size() - main.size();
    main.move(outer.topLeft());
    main.resize(outer.size() - frame);
    // The window system may apply the move and resize later, so the result is awaited, not
    // assumed.
    return QTest::qWaitFor([&] { return main.frameGeometry() == outer; });
}

} // namespace

void TForm2LayoutTest::firstOpeningCentresOnTheMainWindow() {
    QFETCH(QRect, mainWindow);
    QFETCH(QPoint, opensAt);

    QWidget main;
    // For the row without a main window this widget is never shown, and the dialog gets a null
    // pointer instead.
    if (!mainWindow.isEmpty())
        QVERIFY(showAt(main, mainWindow));
    ClockState state;
    TForm2 dialog(state, mainWindow.isEmpty() ? nullptr : &main);
    runModal(dialog, [&] { QCOMPARE(dialog.frameGeometry().topLeft(), opensAt); });
}

void TForm2LayoutTest::laterOpeningsStayWhereTheUserLeftIt() {
    QWidget main;
    QVERIFY(showAt(main, QRect(100, 50, 600, 400)));
    ClockState state;
    TForm2 dialog(state, &main);
    runModal(dialog, [&] {
        QCOMPARE(dialog.pos(), QPoint(164, 156));
        dialog.move(30, 260);
        QTest::mouseClick(dialog.controls().btn_CanT, Qt::LeftButton);
    });
    // The main window moves and changes size between the two openings. Centring again would put
    // the dialog at (314, 156), so finding it at (30, 260) proves that the user's position was
    // kept.
    QVERIFY(showAt(main, QRect(300, 100, 500, 300)));
    runModal(dialog, [&] { QCOMPARE(dialog.pos(), QPoint(30, 260)); });
}

QTEST_MAIN(TForm2LayoutTest)
#include "TForm2LayoutTest.moc"
