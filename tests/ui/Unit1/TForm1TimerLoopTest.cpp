// The tick as the event loop delivers it: Timer1's own timeouts, with the boxes a tick opens
// and the settings dialog running their loops inside them, and ticks missed while the
// program stood still.
#include "FormFixture.h"
#include "platform/TApplication.h"
#include "support/BoxWatcher.h"
#include "ui/Unit1/DisplayLabel.h"
#include "ui/Unit2/TForm2.h"

#include <QTest>

using namespace pomelk;
using namespace pomelk::test;

namespace {

const QString kAlarm = QStringLiteral("お時間ですよ！");
const QString kNoSound = QStringLiteral("「AlarmSound.mp3」が見つかりません");

// A short game minute keeps the waits short; the timer is the window's own.
constexpr int kTickMs = 20;

// At noon the game time is 午後 07:36; the alarm is set for the first tick after it.
std::unique_ptr<TForm1> formWithAlarmNextMinute(const FormFixture& fx, bool sound) {
    fx.writeSettings({"[System]", "i_cb_A1=1", "i_cb_A2=7", "i_cb_A3=37", "bl_ch_Alarm=-1",
                      sound ? "bl_ch_Sound=-1" : "bl_ch_Sound=0"});
    return FormFixture::makeForm(FormContext{
        fx.files(), [] { return RealTime{FormFixture::noon()}; }, [] { return 0; }, kTickMs});
}

// Waits while a box or the dialog is open until the game time has moved on two minutes.
bool gameTimeMovesOn(const TForm1& form) {
    const std::int32_t from = form.i_cb_T3;
    const QString shown = form.lbl_T->text();
    return QTest::qWaitFor([&] { return form.i_cb_T3 >= from + 2 && form.lbl_T->text() != shown; },
                           5000);
}

} // namespace

class TForm1TimerLoopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        TApplication::setTitle(QStringLiteral("Pomelk"));
        qputenv("SDL_AUDIODRIVER", "dummy");
    }

    void ticksGoOnInsideTheBoxesATickOpens_data() {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QByteArray>("soundFile"); // empty: none
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("alarm") << false << QByteArray() << QStringList{kAlarm};
        QTest::newRow("missing sound, then alarm")
            << true << QByteArray() << QStringList{kNoSound, kAlarm};
        // The error box of a sound that cannot be played.
        QTest::newRow("error box") << true << QByteArray("not an MP3") << QStringList{};
    }

    void ticksGoOnInsideTheBoxesATickOpens() {
        QFETCH(bool, sound);
        QFETCH(QByteArray, soundFile);
        QFETCH(QStringList, boxes);
        FormFixture fx;
        if (!soundFile.isEmpty())
            QVERIFY(FormFixture::writeBytes(fx.soundPath(), soundFile));
        const auto form = formWithAlarmNextMinute(fx, sound);
        QList<bool> movedOn;
        BoxWatcher watcher([&] { movedOn.append(gameTimeMovesOn(*form)); });
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.boxes().isEmpty(), 5000);
        QTRY_COMPARE(watcher.boxes().size(), qMax(boxes.size(), 1));
        if (boxes.isEmpty())
            QCOMPARE(watcher.boxes()[0].icon, QMessageBox::Critical);
        else
            QCOMPARE(watcher.texts(), boxes);
        QCOMPARE(movedOn, QList<bool>(watcher.boxes().size(), true));
    }

    void ticksGoOnWhileTheSettingsDialogIsOpen() {
        FormFixture fx;
        const auto form = FormFixture::makeForm(FormContext{
            fx.files(), [] { return RealTime{FormFixture::noon()}; }, [] { return 0; }, kTickMs});
        TForm2 dialog(*form, form.get());
        form->setSettingsDialog(&dialog);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        bool movedOn = false;
        QTimer::singleShot(0, &dialog, [&] {
            QTRY_VERIFY(dialog.isVisible());
            movedOn = gameTimeMovesOn(*form);
            dialog.reject();
        });
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                           form->lbl_T->geometry().center());
        QTRY_VERIFY(!dialog.isVisible());
        QVERIFY(movedOn);
    }

    // The elapsed-time clock moves on one game minute with each timeout, and jumps forty
    // more once, as over a sleep; the timer knows nothing of it and delivers its ticks as
    // usual.
    void ticksMissedWhileAsleepAreMadeUp() {
        FormFixture fx;
        std::int64_t elapsed = 0;
        const auto form = FormFixture::makeForm(
            FormContext{fx.files(), [] { return RealTime{FormFixture::noon()}; },
                        [&] { return elapsed; }, kTickMs});
        QStringList shown;
        // Connected after the window's own queued tick: this runs first, and the recording
        // after the tick.
        connect(form->Timer1, &QTimer::timeout, [&] {
            elapsed += kTickMs;
            if (shown.size() == 2)
                elapsed += 40 * kTickMs;
        });
        connect(
            form->Timer1, &QTimer::timeout, form.get(), [&] { shown << form->lbl_T->text(); },
            Qt::QueuedConnection);
        QTRY_VERIFY(shown.size() >= 5);
        form->Timer1->stop();
        QCOMPARE(shown.mid(0, 5),
                 (QStringList{QStringLiteral("午後 07:37"), QStringLiteral("午後 07:38"),
                              QStringLiteral("午後 08:19"), QStringLiteral("午後 08:20"),
                              QStringLiteral("午後 08:21")}));
    }
};

QTEST_MAIN(TForm1TimerLoopTest)
#include "TForm1TimerLoopTest.moc"
