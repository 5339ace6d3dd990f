// When the dialog's controls are made: none before it is first shown, then all of them, once,
// however it comes to be shown.

#include "tests/ui/Unit2/ModalRun.h"

#include <QComboBox>

using namespace pomelk;
using namespace pomelk::test;

class TForm2ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void madeAtTheFirstShow() {
        ClockState state;
        TForm2 dialog(state);
        QVERIFY(dialog.findChildren<QWidget*>().isEmpty());
        runModal(dialog, [&] {
            QCOMPARE(dialog.findChildren<QComboBox*>().size(), 6);
            QCOMPARE(dialog.controls().cb_A3->count(), 60);
        });
        // Kept for the next opening, not made again.
        runModal(dialog, [&] { QCOMPARE(dialog.findChildren<QComboBox*>().size(), 6); });
    }

    void madeByAnyShow() {
        ClockState state;
        TForm2 dialog(state);
        dialog.show();
        QCOMPARE(dialog.controls().cb_A3->count(), 60);
        dialog.hide();
        // Made once only.
        dialog.show();
        QCOMPARE(dialog.findChildren<QComboBox*>().size(), 6);
    }
};

QTEST_MAIN(TForm2ControlsTest)
#include "TForm2ControlsTest.moc"
