// How the dialog ends: its result and which side bl_TorA_isT says was confirmed.

#include "tests/ui/Unit2/ModalRun.h"

#include <QApplication>

using namespace pomelk;
using namespace pomelk::test;
using namespace Qt::StringLiterals;

namespace {

// Neither true (-1) nor false, so that a cancel visibly leaves it alone.
constexpr Bool4 kUntouched = 7;

} // namespace

// Ends the dialog by mouse, close box or key and checks what its caller gets back. endsWith_data
// describes each ending as a row; endsWith presets bl_TorA_isT to kUntouched and carries out the
// row's steps inside runModal in the order focus, click, close, key. Once the run is over it
// compares the result and the flag. A confirm has to replace the preset with its own side, while a
// cancel or an ignored key has to leave 7 in place.
class TForm2ResultTest : public QObject {
    Q_OBJECT
private slots:
    void endsWith_data();
    void endsWith();
};

void TForm2ResultTest::endsWith_data() {
    QTest::addColumn<QString>("focus");   // control focused first, if any
    QTest::addColumn<QString>("clicked"); // button clicked with the mouse, if any
    QTest::addColumn<bool>("closeBox");   // the title bar's close box
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("torA");

    const QString none;
    const int noKey = 0;
    // Qt Test checks each value's type against its column, so the enums for keys and modifiers go
    // into the rows as int.
    const int plain = Qt::NoModifier;
    QTest::newRow("time side confirmed")
        << none << u"btn_OKT"_s << false << noKey << plain << TForm2::mrOk << int{kTrue4};
    QTest::newRow("alarm side confirmed")
        << none << u"btn_OKA"_s << false << noKey << plain << TForm2::mrOk << int{kFalse4};
    QTest::newRow("time side cancelled")
        << none << u"btn_CanT"_s << false << noKey << plain << TForm2::mrCancel << kUntouched;
    QTest::newRow("alarm side cancelled")
        << none << u"btn_CanA"_s << false << noKey << plain << TForm2::mrCancel << kUntouched;
    QTest::newRow("close box") << none << none << true << noKey << plain << TForm2::mrCancel
                               << kUntouched;
    QTest::newRow("Escape") << none << none << false << int{Qt::Key_Escape} << plain
                            << TForm2::mrCancel << kUntouched;
    // The focus is on the time side, yet the alarm side is expected: Enter does not follow the
    // side that the focused list belongs to.
    QTest::newRow("Enter on a time-side list confirms the alarm side")
        << u"cb_T2"_s << none << false << int{Qt::Key_Return} << plain << TForm2::mrOk
        << int{kFalse4};
    // The keypad's Enter has its own key code and carries KeypadModifier, which must not count as
    // a held modifier like Shift or Ctrl.
    QTest::newRow("keypad Enter on a list")
        << u"cb_T2"_s << none << false << int{Qt::Key_Enter} << int{Qt::KeypadModifier}
        << TForm2::mrOk << int{kFalse4};
    QTest::newRow("Enter on a check box") << u"ch_Alarm"_s << none << false << int{Qt::Key_Return}
                                          << plain << TForm2::mrOk << int{kFalse4};
    // The exception to Enter confirming the alarm side: a focused button takes the key for itself,
    // here giving kTrue4.
    QTest::newRow("Enter on a focused button presses that button")
        << u"btn_OKT"_s << none << false << int{Qt::Key_Return} << plain << TForm2::mrOk
        << int{kTrue4};
    QTest::newRow("Escape on a focused confirm button still cancels")
        << u"btn_OKT"_s << none << false << int{Qt::Key_Escape} << plain << TForm2::mrCancel
        << kUntouched;
    // From here on a held Shift, Ctrl or Alt makes the key end nothing, so the rows expect
    // kLeftOpen and an unchanged flag.
    QTest::newRow("Shift+Enter") << u"cb_T2"_s << none << false << int{Qt::Key_Return}
                                 << int{Qt::ShiftModifier} << kLeftOpen << kUntouched;
    QTest::newRow("Ctrl+Enter") << u"cb_T2"_s << none << false << int{Qt::Key_Return}
                                << int{Qt::ControlModifier} << kLeftOpen << kUntouched;
    QTest::newRow("Alt+keypad Enter")
        << u"cb_T2"_s << none << false << int{Qt::Key_Enter}
        << int{Qt::AltModifier | Qt::KeypadModifier} << kLeftOpen << kUntouched;
    QTest::newRow("Shift+Escape") << none << none << false << int{Qt::Key_Escape}
                                  << int{Qt::ShiftModifier} << kLeftOpen << kUntouched;
    QTest::newRow("Ctrl+Escape") << none << none << false << int{Qt::Key_Escape}
                                 << int{Qt::ControlModifier} << kLeftOpen << kUntouched;
}

void TForm2ResultTest::endsWith() {
    QFETCH(QString, focus);
    QFETCH(QString, clicked);
    QFETCH(bool, closeBox);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    QFETCH(int, torA);

    ClockState state;
    state.bl_TorA_isT = kUntouched;
    TForm2 dialog(state);
    const int shown = runModal(dialog, [&] {
        if (!focus.isEmpty()) {
            dialog.findChild<QWidget*>(focus)->setFocus();
            // Makes sure that the focus has really arrived; otherwise the key would test a
            // different control from the one the row names.
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
        if (!clicked.isEmpty())
            QTest::mouseClick(dialog.findChild<QPushButton*>(clicked), Qt::LeftButton);
        if (closeBox)
            dialog.close();
        if (key != 0)
            press(dialog, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    });
    // The result exists only once runModal has returned, so these checks stand outside the lambda.
    // The dialog must be hidden by then even in the kLeftOpen rows.
    QCOMPARE(shown, result);
    QCOMPARE(state.bl_TorA_isT, torA);
    QVERIFY(dialog.isHidden());
}

QTEST_MAIN(TForm2ResultTest)
#include "TForm2ResultTest.moc"
