// The program's boxes and the guard that turns an escaped error into the error box.
#include "platform/MessageBoxes.h"

#include "platform/TApplication.h"
#include "store/Errors.h"
#include "support/BoxWatcher.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// An object whose timer handler fails, as a tick whose sound cannot be opened does.
class FailingTimer : public QObject {
public:
    int runs = 0;

protected:
    void timerEvent(QTimerEvent*) override {
        ++runs;
        throw EInvalidOperation(QStringLiteral("テキストがメモの容量を超えています"));
    }
};

} // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TApplication::setTitle(QStringLiteral("Pomelk")); }

    void errorTextGetsAFullStopAfterCharactersAboveIt_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << QStringLiteral("abc") << QStringLiteral("abc.");
        QTest::newRow("full stop") << QStringLiteral("abc.") << QStringLiteral("abc.");
        QTest::newRow("Japanese full stop")
            << QStringLiteral("ません。") << QStringLiteral("ません。.");
        QTest::newRow("blank") << QStringLiteral("開けません。 ")
                               << QStringLiteral("開けません。 ");
        QTest::newRow("hyphen") << QStringLiteral("a-") << QStringLiteral("a-");
        QTest::newRow("slash") << QStringLiteral("a/") << QStringLiteral("a/.");
        QTest::newRow("empty") << QString() << QString();
    }

    void errorTextGetsAFullStopAfterCharactersAboveIt() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(message), shown);
    }

    void messageBoxHasTitleTextAndOneButtonWithoutIcon() {
        BoxWatcher watcher;
        ShowMessage(QStringLiteral("お時間ですよ！"));
        QCOMPARE(watcher.boxes().size(), 1);
        const BoxWatcher::Box box = watcher.boxes()[0];
        QCOMPARE(box.title, QStringLiteral("Pomelk"));
        QCOMPARE(box.text, QStringLiteral("お時間ですよ！"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, 1);
    }

    // A box stands over the main window, or over the dialog or box open at the time, so the
    // window manager stacks it above a top-most main window.
    void boxesBelongToTheWindowTheyStandOver() {
        QWidget mainForm;
        TApplication::claimMainForm(&mainForm);
        QCOMPARE(TApplication::mainForm(), &mainForm);
        QWidget other;
        TApplication::claimMainForm(&other); // the first window keeps the place
        QCOMPARE(TApplication::mainForm(), &mainForm);
        mainForm.show();

        QList<QWidget*> owners;
        BoxWatcher watcher([&] { owners << QApplication::activeModalWidget()->parentWidget(); });
        ShowMessage(QStringLiteral("over the main window"));
        QDialog dialog(&mainForm);
        QTimer::singleShot(0, &dialog, [&] {
            ShowErrorBox(QStringLiteral("over the dialog"));
            dialog.accept();
        });
        dialog.exec();
        QCOMPARE(owners, (QList<QWidget*>{&mainForm, &dialog}));
    }

    void errorEscapingAnEventHandlerIsShownAndTheProgramGoesOn() {
        BoxWatcher watcher;
        FailingTimer failing;
        const int id = failing.startTimer(1);
        QTRY_VERIFY(failing.runs >= 2); // it keeps being called after the first failure
        failing.killTimer(id);
        QVERIFY(!watcher.boxes().isEmpty());
        const BoxWatcher::Box box = watcher.boxes()[0];
        QCOMPARE(box.title, QStringLiteral("Pomelk"));
        QCOMPARE(box.text, QStringLiteral("テキストがメモの容量を超えています."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, 1);
    }
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    MessageBoxesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "MessageBoxesTest.moc"
