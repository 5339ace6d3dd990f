// What the dialog holds: its lists, the values it opens with and the alarm switch.

#include "tests/ui/Unit2/ModalRun.h"

#include <QApplication>

using namespace pomelk;
using namespace pomelk::test;
using namespace Qt::StringLiterals;

namespace {

QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// The controls that ch_Alarm switches on and off. ch_Alarm itself is left out because it stays
// enabled to turn them back on. The pointers are only there once the dialog has been shown, so
// call this from the steps of runModal.
QList<QWidget*> alarmControls(const TForm2& d) {
    const TForm2::Controls& c = d.controls();
    return {c.cb_A1, c.cb_A2, c.cb_A3, c.ch_Sound, c.lbl_SoundMes};
}

// In the order that stateWith takes its times, so a stored row and a read-back row compare
// directly. A list with nothing selected gives -1.
QList<int> selections(const TForm2& d) {
    const TForm2::Controls& c = d.controls();
    return {c.cb_T1->currentIndex(), c.cb_T2->currentIndex(), c.cb_T3->currentIndex(),
            c.cb_A1->currentIndex(), c.cb_A2->currentIndex(), c.cb_A3->currentIndex()};
}

// Takes exactly six times, T1 to T3 and then A1 to A3; a shorter list would be indexed past its
// end. Nothing is clamped or normalised, so rows can store out-of-range times and flags such as 1
// or 5.
ClockState stateWith(const QList<int>& times, Bool4 alarm, Bool4 sound) {
    ClockState state;
    state.i_cb_T1 = times[0];
    state.i_cb_T2 = times[1];
    state.i_cb_T3 = times[2];
    state.i_cb_A1 = times[3];
    state.i_cb_A2 = times[4];
    state.i_cb_A3 = times[5];
    state.bl_ch_Alarm = alarm;
    state.bl_ch_Sound = sound;
    return state;
}

} // namespace

// Each test, and each data row, builds its own state and dialog, and checks the controls from
// inside runModal while the dialog is up. A failed check there returns from the lambda only:
// runModal then closes the dialog, and the test function runs on after it.
class TForm2ContentTest : public QObject {
    Q_OBJECT
private slots:
    void listsAreFilledForTheFirstOpening_data();
    void listsAreFilledForTheFirstOpening();
    void opensOnTheClockState_data();
    void opensOnTheClockState();
    void disabledAlarmGreysItsControlsAndKeepsTheirValues();
    void alarmControlsFollowTheTickAtOnce();
    void cancelledEditsDoNotSurviveTheNextOpening();
};

void TForm2ContentTest::listsAreFilledForTheFirstOpening_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("items");

    const QStringList halfDays{u"午前"_s, u"午後"_s};
    QStringList hours;
    // Pads to two digits, so 7 becomes "07"; the hours run from "00" to "11".
    for (int i = 0; i < 12; ++i)
        hours << u"%1"_s.arg(i, 2, 10, QChar(u'0'));
    // Checks the expected list itself, before the rows are built on it.
    QCOMPARE(hours.last(), u"11"_s);
    // The first twelve minutes are the same texts as the hours. From 12 on a number has two digits
    // without padding, which brings the list to 60 items, "00" to "59".
    QStringList minutes = hours;
    for (int i = 12; i < 60; ++i)
        minutes << QString::number(i);
    // Both sides must offer the same three lists. The first column is the object name by which the
    // test finds the list, for example "cb_A2".
    for (const QString& side : {u"T"_s, u"A"_s}) {
        QTest::addRow("cb_%s1", qPrintable(side)) << u"cb_"_s + side + u'1' << halfDays;
        QTest::addRow("cb_%s2", qPrintable(side)) << u"cb_"_s + side + u'2' << hours;
        QTest::addRow("cb_%s3", qPrintable(side)) << u"cb_"_s + side + u'3' << minutes;
    }
}

void TForm2ContentTest::listsAreFilledForTheFirstOpening() {
    QFETCH(QString, list);
    QFETCH(QStringList, items);

    ClockState state;
    TForm2 dialog(state);
    runModal(dialog, [&] {
        // The lookup gives null if no combo box has that name, so it is checked before the items
        // are read.
        const auto* combo = dialog.findChild<QComboBox*>(list);
        QVERIFY(combo);
        QCOMPARE(itemsOf(combo), items);
        QVERIFY(!combo->isEditable());
    });
}

// The three lists of a side hold 2, 12 and 60 items, so the valid values are 0 to 1, 0 to 11 and 0
// to 59. A value outside its list must read back as -1, not as the nearest item.
void TForm2ContentTest::opensOnTheClockState_data() {
    QTest::addColumn<QList<int>>("stored"); // i_cb_T1 .. i_cb_T3, i_cb_A1 .. i_cb_A3
    QTest::addColumn<QList<int>>("shown");  // what each list then reads back

    QTest::newRow("first items") << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("last items") << QList<int>{1, 11, 59, 1, 11, 59}
                                << QList<int>{1, 11, 59, 1, 11, 59};
    QTest::newRow("afternoon 07:36, alarm 03:05")
        << QList<int>{1, 7, 36, 0, 3, 5} << QList<int>{1, 7, 36, 0, 3, 5};
    // Hour 12 is one past the last index, 11. Only that list goes empty; the half day 1 and the
    // minute 30 beside it are still selected.
    QTest::newRow("alarm hour 12 leaves its list empty")
        << QList<int>{0, 4, 20, 1, 12, 30} << QList<int>{0, 4, 20, 1, -1, 30};
    // The nearest misses: 2 and 60 are one past the end of their lists, -1 is one before the
    // start.
    QTest::newRow("every alarm value out of range")
        << QList<int>{1, 2, 3, 2, -1, 60} << QList<int>{1, 2, 3, -1, -1, -1};
    // The two ends of a 32-bit int. The lowest is written as a subtraction because 2147483648 does
    // not fit an int before the minus sign is applied.
    QTest::newRow("far out of range")
        << QList<int>{0, 0, 0, -2147483647 - 1, 2147483647, -7} << QList<int>{0, 0, 0, -1, -1, -1};
}

void TForm2ContentTest::opensOnTheClockState() {
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, shown);

    ClockState state = stateWith(stored, kTrue4, kTrue4);
    TForm2 dialog(state);
    // The lists start elsewhere, so that each selection is made by the opening.
    for (QComboBox* list : dialog.findChildren<QComboBox*>())
        list->setCurrentIndex(1);
    runModal(dialog, [&] {
        QCOMPARE(selections(dialog), shown);
        // An empty selection must also look empty, with no leftover item or raw number as its
        // text.
        for (const QComboBox* list : dialog.findChildren<QComboBox*>()) {
            if (list->currentIndex() == -1)
                QCOMPARE(list->currentText(), QString());
        }
        // The time side shows the moment of opening, not the ticks that follow.
        state.i_cb_T3 = (state.i_cb_T3 + 1) % 60;
        // With 36 stored, the state now says 37 and the list must still say 36. The modulo keeps
        // the changed minute valid when the row stores 59.
        QCOMPARE(dialog.controls().cb_T3->currentIndex(), shown[2]);
    });
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The alarm is off but the sound is on, so this also shows that a greyed check box keeps its tick.
void TForm2ContentTest::disabledAlarmGreysItsControlsAndKeepsTheirValues() {
    // Any non-zero value counts as true.
    ClockState state = stateWith({0, 1, 2, 1, 7, 36}, kFalse4, 1);
    TForm2 dialog(state);
    runModal(dialog, [&] {
        QVERIFY(!dialog.controls().ch_Alarm->isChecked());
        for (const QWidget* control : alarmControls(dialog))
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QCOMPARE(selections(dialog), (QList<int>{0, 1, 2, 1, 7, 36}));
        QVERIFY(dialog.controls().ch_Sound->isChecked());
        // The other half of the rule: the time lists do not depend on the alarm, and ch_Alarm must
        // stay usable or the alarm could not be switched on again.
        for (const QWidget* control :
             QList<QWidget*>{dialog.controls().ch_Alarm, dialog.controls().cb_T1,
                             dialog.controls().cb_T2, dialog.controls().cb_T3})
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    });
}

// Goes from off to on, off and on again within one opening, so the controls must follow each
// change and not just the state the dialog opened with.
void TForm2ContentTest::alarmControlsFollowTheTickAtOnce() {
    ClockState state = stateWith({0, 1, 2, 1, 7, 36}, kFalse4, kTrue4);
    TForm2 dialog(state);
    runModal(dialog, [&] {
        QTest::mouseClick(dialog.controls().ch_Alarm, Qt::LeftButton);
        QVERIFY(dialog.controls().ch_Alarm->isChecked());
        for (const QWidget* control : alarmControls(dialog))
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        QTest::mouseClick(dialog.controls().ch_Alarm, Qt::LeftButton);
        for (const QWidget* control : alarmControls(dialog))
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        // A change from code counts as a click too.
        dialog.controls().ch_Alarm->setChecked(true);
        for (const QWidget* control : alarmControls(dialog))
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        // Three switches later, the selections and the sound tick are still those the dialog
        // opened with.
        QCOMPARE(selections(dialog), (QList<int>{0, 1, 2, 1, 7, 36}));
        QVERIFY(dialog.controls().ch_Sound->isChecked());
    });
}

// The same dialog object is opened twice, so the second opening has to load the state again over
// the controls edited in the first.
void TForm2ContentTest::cancelledEditsDoNotSurviveTheNextOpening() {
    ClockState state = stateWith({1, 7, 36, 0, 3, 5}, 5, kFalse4);
    TForm2 dialog(state);
    const int cancelled = runModal(dialog, [&] {
        // The stored 5 opened the box ticked, so this click clears it, as the greyed cb_A1
        // confirms.
        QTest::mouseClick(dialog.controls().ch_Alarm, Qt::LeftButton);
        QVERIFY(!dialog.controls().cb_A1->isEnabled());
        dialog.controls().cb_T1->setCurrentIndex(0);
        dialog.controls().cb_A3->setCurrentIndex(-1);
        dialog.controls().ch_Sound->setChecked(true);
        QTest::mouseClick(dialog.controls().btn_CanA, Qt::LeftButton);
    });
    QCOMPARE(cancelled, TForm2::mrCancel);
    // Still 5, not merely some true value: cancelling must not write back even a normalised flag.
    QCOMPARE(state.bl_ch_Alarm, 5);
    QCOMPARE(state.bl_ch_Sound, kFalse4);

    // The alarm box was unticked and the sound box ticked before the cancel, so both must have
    // turned back, along with cb_T1 and the emptied cb_A3.
    runModal(dialog, [&] {
        QVERIFY(dialog.controls().ch_Alarm->isChecked());
        QVERIFY(!dialog.controls().ch_Sound->isChecked());
        for (const QWidget* control : alarmControls(dialog))
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        QCOMPARE(selections(dialog), (QList<int>{1, 7, 36, 0, 3, 5}));
    });
}

QTEST_MAIN(TForm2ContentTest)
#include "TForm2ContentTest.moc"
