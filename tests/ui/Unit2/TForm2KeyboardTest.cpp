// Moving around the dialog with the keyboard, and Enter and Escape in a dropped-down list.

#include "tests/ui/Unit2/ModalRun.h"

#include <QApplication>

using namespace pomelk;
using namespace pomelk::test;
using namespace Qt::StringLiterals;

namespace {

// Gives an empty string when nothing has the focus, so a comparison fails with a readable message
// and no null is followed.
QString focusName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

} // namespace

// Keys are sent to a window through press, not straight to a control, so the focus order, the
// buttons and an open list's keyboard grab all take part. This needs an active window, which
// runModal waits for before it runs the steps.
class TForm2KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningFocusesTheFirstList();
    void tabCyclesListsAndCheckBoxes_data();
    void tabCyclesListsAndCheckBoxes();
    void enterAndEscapeOnlyCloseADroppedDownList_data();
    void enterAndEscapeOnlyCloseADroppedDownList();
    void enterPressesAButtonPressedAndReleasedOffIt();
};

void TForm2KeyboardTest::firstOpeningFocusesTheFirstList() {
    ClockState state;
    state.bl_ch_Alarm = kTrue4;
    TForm2 dialog(state);
    runModal(dialog, [&] { QCOMPARE(focusName(), u"cb_T1"_s); });
}

// A row lists one full round, so its length is also the number of key presses: 8 with the alarm
// on, 4 with it off, when cb_A1 to cb_A3 and ch_Sound are disabled and skipped. Ending on cb_T1
// shows that the round closes, and no button is a stop on it.
void TForm2KeyboardTest::tabCyclesListsAndCheckBoxes_data() {
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QStringList>("visited"); // after each key, from cb_T1 back to it

    QTest::newRow("Tab") << true << false
                         << QStringList{u"cb_T2"_s, u"cb_T3"_s,    u"cb_A1"_s,    u"cb_A2"_s,
                                        u"cb_A3"_s, u"ch_Alarm"_s, u"ch_Sound"_s, u"cb_T1"_s};
    QTest::newRow("Shift+Tab") << true << true
                               << QStringList{u"ch_Sound"_s, u"ch_Alarm"_s, u"cb_A3"_s, u"cb_A2"_s,
                                              u"cb_A1"_s,    u"cb_T3"_s,    u"cb_T2"_s, u"cb_T1"_s};
    QTest::newRow("Tab, alarm disabled")
        << false << false << QStringList{u"cb_T2"_s, u"cb_T3"_s, u"ch_Alarm"_s, u"cb_T1"_s};
    QTest::newRow("Shift+Tab, alarm disabled")
        << false << true << QStringList{u"ch_Alarm"_s, u"cb_T3"_s, u"cb_T2"_s, u"cb_T1"_s};
}

void TForm2KeyboardTest::tabCyclesListsAndCheckBoxes() {
    QFETCH(bool, alarm);
    QFETCH(bool, shift);
    QFETCH(QStringList, visited);

    ClockState state;
    state.bl_ch_Alarm = toBool4(alarm);
    TForm2 dialog(state);
    runModal(dialog, [&] {
        // The rows count from cb_T1, so a different starting point would shift every later entry.
        QCOMPARE(focusName(), u"cb_T1"_s);
        QStringList seen;
        for (qsizetype i = 0; i < visited.size(); ++i) {
            press(dialog, Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier);
            seen << focusName();
        }
        QCOMPARE(seen, visited);
    });
}

// The list starts on 4 and Down moves the highlight to 5. Enter must take the 5, while Escape must
// drop it and leave 4.
void TForm2KeyboardTest::enterAndEscapeOnlyCloseADroppedDownList_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected"); // cb_T2 after Down and the key

    QTest::newRow("Enter picks the item") << int{Qt::Key_Return} << 5;
    QTest::newRow("keypad Enter picks the item") << int{Qt::Key_Enter} << 5;
    QTest::newRow("Escape keeps the old one") << int{Qt::Key_Escape} << 4;
}

void TForm2KeyboardTest::enterAndEscapeOnlyCloseADroppedDownList() {
    QFETCH(int, key);
    QFETCH(int, selected);

    ClockState state;
    state.i_cb_T2 = 4;
    state.bl_TorA_isT = kTrue4;
    TForm2 dialog(state);
    const int result = runModal(dialog, [&] {
        dialog.controls().cb_T2->setFocus();
        dialog.controls().cb_T2->showPopup();
        // press picks its target at the moment of the call, so the popup has to be up first;
        // otherwise Down would go to the dialog's window.
        QTRY_VERIFY(QApplication::activePopupWidget());
        press(dialog, Qt::Key_Down);
        press(dialog, Qt::Key(key),
              key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::KeyboardModifiers{});
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The key that closed the list must not also act on the dialog, where Enter or Escape
        // could end it.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.controls().cb_T2->currentIndex(), selected);
    });
    // Only runModal itself closes with this value, so neither key ended the dialog at any point in
    // the steps.
    QCOMPARE(result, kLeftOpen);
    QCOMPARE(state.bl_TorA_isT, kTrue4);
}

// Pressing a button and moving off it before letting go clicks nothing, but leaves the focus
// on the button, so Enter then presses that button and no other.
void TForm2KeyboardTest::enterPressesAButtonPressedAndReleasedOffIt() {
    ClockState state;
    state.bl_TorA_isT = kTrue4;
    TForm2 dialog(state);
    const int result = runModal(dialog, [&] {
        QTest::mousePress(dialog.controls().btn_CanT, Qt::LeftButton);
        // The point is relative to the button, so x = -30 lies to the left of its edge and the
        // release does not count as a click.
        QTest::mouseRelease(dialog.controls().btn_CanT, Qt::LeftButton, {}, QPoint(-30, 10));
        QVERIFY(dialog.isVisible());
        QCOMPARE(focusName(), u"btn_CanT"_s);
        // No popup is open, so the key goes to the dialog's window and from there to the focused
        // button.
        press(dialog, Qt::Key_Return);
    });
    // The cancel result tells that btn_CanT was pressed; kLeftOpen here would mean that Enter had
    // done nothing.
    QCOMPARE(result, TForm2::mrCancel);
    QCOMPARE(state.bl_TorA_isT, kTrue4);
}

QTEST_MAIN(TForm2KeyboardTest)
#include "TForm2KeyboardTest.moc"
