// The tick on screen: the labels, the alarm sound and the alarm message.
#include "AudioProbe.h"
#include "FormFixture.h"
#include "platform/TApplication.h"
#include "support/BoxWatcher.h"
#include "ui/Unit1/DisplayLabel.h"

#include <QDir>
#include <QTest>

using namespace pomelk;
using namespace pomelk::test;

namespace {

const QString kAlarm = QStringLiteral("お時間ですよ！");
const QString kNoSound = QStringLiteral("「AlarmSound.mp3」が見つかりません");

// The alarm set one game minute after the start-up game time (午後 07:36 at noon).
void setAlarmNextMinute(TForm1& form, Bool4 sound) {
    form.i_cb_A1 = 1;
    form.i_cb_A2 = 7;
    form.i_cb_A3 = 37;
    form.bl_ch_Alarm = kTrue4;
    form.bl_ch_Sound = sound;
}

} // namespace

class TForm1TickTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        TApplication::setTitle(QStringLiteral("Pomelk"));
        QVERIFY(audio_.ready());
    }

    void timerTicksEveryFiveSecondsPrecisely() {
        FormFixture fx;
        const auto form = fx.makeForm();
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(form->Timer1->interval(), 5000);
        QCOMPARE(form->Timer1->timerType(), Qt::PreciseTimer);
    }

    void countingAndRefreshingTicks() {
        FormFixture fx;
        const auto form = fx.makeForm();
        form->Timer1Timer();
        QCOMPARE(form->lbl_T->text(), QStringLiteral("午後 07:37"));
        // A counting tick leaves the alarm label alone, even when the state changed.
        form->i_cb_A2 = 5;
        form->bl_ch_Alarm = kTrue4;
        form->Timer1Timer();
        QCOMPARE(form->lbl_T->text(), QStringLiteral("午後 07:38"));
        QCOMPARE(form->lbl_A->text(), QStringLiteral("午前 00:00"));
        QVERIFY(!form->lbl_A->isEnabled());
        // A refreshing tick redraws it and does not advance.
        form->blSetNow = kTrue4;
        form->Timer1Timer();
        QCOMPARE(form->lbl_T->text(), QStringLiteral("午後 07:38"));
        QCOMPARE(form->lbl_A->text(), QStringLiteral("午前 05:00"));
        QVERIFY(form->lbl_A->isEnabled());
        QVERIFY(form->lbl_Asub->isEnabled());
        QCOMPARE(form->blSetNow, kFalse4);
    }

    void labelsSizeToTheirText() {
        FormFixture fx;
        const auto form = fx.makeForm();
        form->i_cb_A2 = -123456;
        form->blSetNow = kTrue4;
        form->Timer1Timer();
        QCOMPARE(form->lbl_A->text(), QStringLiteral("午前 56:00"));
        QCOMPARE(form->lbl_A->size(), form->lbl_A->sizeHint());
    }

    void alarmWithoutSoundShowsOnlyTheMessage() {
        FormFixture fx;
        const auto form = fx.makeForm();
        setAlarmNextMinute(*form, kFalse4);
        BoxWatcher watcher;
        form->Timer1Timer();
        QCOMPARE(watcher.texts(), QStringList{kAlarm});
        const BoxWatcher::Box box = watcher.boxes()[0];
        QCOMPARE(box.title, QStringLiteral("Pomelk"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, 1);
    }

    void ticksGoOnHarmlesslyWhileTheAlarmBoxIsOpen() {
        FormFixture fx;
        const auto form = fx.makeForm();
        setAlarmNextMinute(*form, kFalse4);
        QString shownWhileOpen;
        BoxWatcher watcher([&] {
            form->Timer1->start(1);
            QVERIFY(QTest::qWaitFor([&] { return form->i_cb_T3 >= 40; }));
            form->Timer1->stop();
            // Ticks are queued calls: one that the timer queued before it stopped still runs
            // (Windows delivers timer events in bursts).
            QCoreApplication::sendPostedEvents(form.get(), QEvent::MetaCall);
            shownWhileOpen = form->lbl_T->text();
        });
        form->Timer1Timer();
        QCOMPARE(watcher.texts(), QStringList{kAlarm});
        QVERIFY(shownWhileOpen >= QStringLiteral("午後 07:40"));
        // The tick that opened the box does nothing once it is dismissed.
        QCOMPARE(form->lbl_T->text(), shownWhileOpen);
    }

    void missingSoundShowsTwoBoxesInOrder_data() {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("no file") << false;
        QTest::newRow("a folder of that name") << true;
    }

    void missingSoundShowsTwoBoxesInOrder() {
        QFETCH(bool, folderInItsPlace);
        FormFixture fx;
        if (folderInItsPlace)
            QVERIFY(QDir(fx.folder()).mkdir(QStringLiteral("AlarmSound.mp3")));
        const auto form = fx.makeForm();
        setAlarmNextMinute(*form, kTrue4);
        BoxWatcher watcher;
        form->Timer1Timer();
        QCOMPARE(watcher.texts(), (QStringList{kNoSound, kAlarm}));
    }

    void unplayableSoundShowsTheErrorAndNoAlarmMessage() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.soundPath(), "this is not an MP3 file"));
        const auto form = fx.makeForm();
        setAlarmNextMinute(*form, kTrue4);
        BoxWatcher watcher;
        // As the timer runs it: an error ends the tick and goes to the error box.
        QVERIFY(!runGuarded([&] { form->Timer1Timer(); }));
        QCOMPARE(form->lbl_T->text(), QStringLiteral("午後 07:37"));
        QCOMPARE(watcher.boxes().size(), 1);
        QCOMPARE(watcher.boxes()[0].icon, QMessageBox::Critical);
        QVERIFY(!watcher.boxes()[0].text.isEmpty());
        QVERIFY(!watcher.texts().contains(kAlarm));
        // The timer goes on.
        QVERIFY(form->Timer1->isActive());
    }

    void alarmPlaysTheSound() {
        FormFixture fx;
        QVERIFY(QFile::copy(QStringLiteral(POMELK_ALARM_SOUND), fx.soundPath()));
        const auto form = fx.makeForm();
        setAlarmNextMinute(*form, kTrue4);
        {
            BoxWatcher watcher;
            form->Timer1Timer();
            QCOMPARE(watcher.texts(), QStringList{kAlarm});
        }
        // Playing goes on after the box is gone.
        QTRY_VERIFY_WITH_TIMEOUT(audio_.heardSound(), 10000);
    }

private:
    AudioProbe audio_;
};

QTEST_MAIN(TForm1TickTest)
#include "TForm1TickTest.moc"
