// When the dialog's controls are made: a dialog that makes them as it is first shown has none
// before, and then the same controls, in the same places with the same texts, as one that
// made them with itself.

#include "tests/ui/Unit2/ModalRun.h"

#include <QComboBox>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// Each control as the user meets it, in the order they were made.
QStringList controlsOf(const TForm2& dialog) {
    QStringList controls;
    for (const QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString c = w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className());
        const QRect g = w->geometry();
        c += QStringLiteral(" %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        c += QStringLiteral(" font %1 %2 %3")
                 .arg(w->font().pixelSize())
                 .arg(w->font().bold())
                 .arg(w->font().stretch());
        if (const auto* label = qobject_cast<const QLabel*>(w))
            c += u' ' + label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            c += u' ' + button->text();
        if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < list->count(); ++i)
                c += u' ' + list->itemText(i);
        }
        controls << c;
    }
    return controls;
}

} // namespace

class TForm2ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void madeAtTheFirstShowAsWithTheDialog() {
        ClockState state;
        const TForm2 made(state);
        TForm2 dialog(state, nullptr, TForm2::Controls::AtFirstShow);
        QVERIFY(dialog.findChildren<QWidget*>().isEmpty());
        QVERIFY(!dialog.cb_T1);
        runModal(dialog, [&] {
            QCOMPARE(controlsOf(dialog), controlsOf(made));
            QCOMPARE(dialog.windowTitle(), made.windowTitle());
            QCOMPARE(dialog.size(), made.size());
        });
        QVERIFY(!controlsOf(made).isEmpty());
    }

    // However the dialog comes to be shown, its controls are there first.
    void madeByAnyShow() {
        ClockState state;
        TForm2 dialog(state, nullptr, TForm2::Controls::AtFirstShow);
        dialog.show();
        QVERIFY(dialog.cb_A3);
        QCOMPARE(dialog.cb_A3->count(), 60);
        dialog.hide();
        // Made once only.
        dialog.show();
        QCOMPARE(dialog.findChildren<QComboBox*>().size(), 6);
    }
};

QTEST_MAIN(TForm2ControlsTest)
#include "TForm2ControlsTest.moc"
