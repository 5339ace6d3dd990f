// The main window under the desktop's colours: its labels read on the cream whatever the
// palette, and the memo keeps the desktop's colours.
#include "FormFixture.h"
#include "platform/TApplication.h"
#include "ui/Unit1/DisplayLabel.h"

#include <QApplication>
#include <QTest>

using namespace pomelk;
using namespace pomelk::test;

namespace {

const QColor kCream(255, 251, 240);

// A dark theme as qt6ct's "darker" scheme gives it: white text, greyed text in mid grey.
QPalette darkPalette() {
    QPalette dark(QColor(66, 66, 66), QColor(48, 48, 48));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::WindowText, Qt::white);
        dark.setColor(group, QPalette::Text, Qt::white);
        dark.setColor(group, QPalette::Base, QColor(32, 32, 32));
    }
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    dark.setColor(QPalette::Disabled, QPalette::Base, QColor(32, 32, 32));
    return dark;
}

// A light palette of the desktop's own choosing: navy text greyed in mid grey on off-white.
QPalette navyPalette() {
    QPalette navy(QColor(230, 230, 230), QColor(235, 235, 235));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        navy.setColor(group, QPalette::WindowText, QColor(0, 0, 128));
        navy.setColor(group, QPalette::Base, QColor(250, 250, 250));
    }
    navy.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    return navy;
}

QColor text(const QWidget* label, QPalette::ColorGroup group) {
    return label->palette().color(group, QPalette::WindowText);
}

} // namespace

class TForm1PaletteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        TApplication::setTitle(QStringLiteral("Pomelk"));
        light_ = QApplication::palette();
    }
    void cleanup() { QApplication::setPalette(light_); }

    // Under the default palette the labels keep the desktop's colours unchanged.
    void lightPaletteKeepsTheDesktopsText() {
        FormFixture fx;
        const auto form = fx.makeForm();
        for (QWidget* label : labels(*form)) {
            for (QPalette::ColorGroup group :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                QCOMPARE(text(label, group), light_.color(group, QPalette::WindowText));
            QCOMPARE(label->palette().color(QPalette::Window), kCream);
        }
    }

    // The desktop's palette as the clock starts, the labels' text colours (active, inactive,
    // greyed) and the memo's base.
    void labelsReadOnTheCreamAndTheMemoKeepsTheDesktops_data() {
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("greyed");
        QTest::addColumn<QColor>("base");
        QTest::newRow("dark") << darkPalette() << QColor(Qt::black) << QColor(190, 190, 190)
                              << QColor(32, 32, 32);
        QTest::newRow("navy on light")
            << navyPalette() << QColor(0, 0, 128) << QColor(128, 128, 128) << QColor(250, 250, 250);
    }
    void labelsReadOnTheCreamAndTheMemoKeepsTheDesktops() {
        QFETCH(QPalette, desktop);
        QFETCH(QColor, text);
        QFETCH(QColor, greyed);
        QFETCH(QColor, base);
        QApplication::setPalette(desktop);
        FormFixture fx;
        const auto form = fx.makeForm();

        for (QWidget* label : labels(*form)) {
            QCOMPARE(::text(label, QPalette::Active), text);
            QCOMPARE(::text(label, QPalette::Inactive), text);
            QCOMPARE(::text(label, QPalette::Disabled), greyed);
            QCOMPARE(label->palette().color(QPalette::Window), kCream);
        }
        QCOMPARE(form->palette().color(QPalette::Window), kCream);
        QCOMPARE(form->Memo1->palette().color(QPalette::Base), base);
    }

private:
    static QList<QWidget*> labels(const TForm1& form) {
        return {form.lbl_T, form.lbl_A, form.lbl_Tsub, form.lbl_Asub};
    }

    QPalette light_;
};

QTEST_MAIN(TForm1PaletteTest)
#include "TForm1PaletteTest.moc"
