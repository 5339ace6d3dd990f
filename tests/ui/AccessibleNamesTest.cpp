// What a screen reader says for the controls: the dialog's twin buttons and its six lists
// told apart, and the main window's display labels read as shown.
#include "platform/TApplication.h"
#include "ui/Unit1/DisplayLabel.h"
#include "ui/Unit1/FormFixture.h"
#include "ui/Unit2/TForm2.h"

#include <QAccessible>
#include <QTest>

using namespace pomelk;
using namespace pomelk::test;
using namespace Qt::StringLiterals;

namespace {

// The name a screen reader gives a control: its label's, where a label names it, as Qt tells
// the Linux screen readers, else its own.
QString spokenName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return u"(not accessible)"_s;
    const auto labels = accessible->relations(QAccessible::Label);
    if (!labels.isEmpty())
        return labels.first().first->text(QAccessible::Name);
    return accessible->text(QAccessible::Name);
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TApplication::setTitle(u"Pomelk"_s); }

    void dialogControlsAreToldApart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("caption"); // what stays on screen; empty for a list

        QTest::newRow("btn_OKT") << u"btn_OKT"_s << u"UO時刻を設定"_s << u"設定"_s;
        QTest::newRow("btn_CanT") << u"btn_CanT"_s << u"UO時刻の設定をキャンセル"_s
                                  << u"キャンセル"_s;
        QTest::newRow("btn_OKA") << u"btn_OKA"_s << u"アラームを設定"_s << u"設定"_s;
        QTest::newRow("btn_CanA") << u"btn_CanA"_s << u"アラームの設定をキャンセル"_s
                                  << u"キャンセル"_s;
        QTest::newRow("cb_T1") << u"cb_T1"_s << u"UO時刻の午前・午後"_s << QString();
        QTest::newRow("cb_T2") << u"cb_T2"_s << u"UO時刻の時"_s << QString();
        QTest::newRow("cb_T3") << u"cb_T3"_s << u"UO時刻の分"_s << QString();
        QTest::newRow("cb_A1") << u"cb_A1"_s << u"アラームの午前・午後"_s << QString();
        QTest::newRow("cb_A2") << u"cb_A2"_s << u"アラームの時"_s << QString();
        QTest::newRow("cb_A3") << u"cb_A3"_s << u"アラームの分"_s << QString();
    }

    void dialogControlsAreToldApart() {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        QFETCH(QString, caption);
        ClockState state;
        TForm2 dialog(state);
        dialog.show();
        auto* control = dialog.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(spokenName(control), spoken);
        QCOMPARE(control->accessibleName(), spoken);
        if (const auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), caption);
    }

    // The labels that name the lists are never seen.
    void dialogShowsOnlyItsOwnLabels() {
        ClockState state;
        TForm2 dialog(state);
        dialog.show();
        QStringList shown;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->isVisible())
                shown.append(label->objectName());
        }
        shown.sort();
        QCOMPARE(shown, (QStringList{u"Label1"_s, u"Label2"_s, u"Label3"_s, u"Label4"_s,
                                     u"Label5"_s, u"lbl_SoundMes"_s}));
    }

    void displayLabelsReadTheirText() {
        FormFixture fx;
        const auto form = fx.makeForm();
        for (DisplayLabel* label : {form->lbl_T, form->lbl_A, form->lbl_Tsub, form->lbl_Asub})
            QCOMPARE(spokenName(label), label->text());
        QCOMPARE(spokenName(form->lbl_T), u"午後 07:36"_s);
    }
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    AccessibleNamesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "AccessibleNamesTest.moc"
