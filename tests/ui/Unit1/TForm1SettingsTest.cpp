// Applying the settings dialog: recalibrating the game time and setting the alarm.
#include "FormFixture.h"
#include "clock/GameTime.h"
#include "platform/TApplication.h"
#include "store/FileAccessSystem.h"
#include "store/RegionalTime.h"
#include "support/BoxWatcher.h"
#include "support/FileHolder.h"
#include "ui/Unit1/DisplayLabel.h"
#include "ui/Unit2/TForm2.h"

#include <QDir>
#include <QTest>
#include <optional>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// Drives the main window and its settings dialog together, then checks the window's fields and
// labels, the bytes of the settings file and the boxes that came up. A test makes a FormFixture,
// builds Windows on it and hands applySettings the clicks to make in the open dialog. Start-up
// reads the settings file, so anything a test wants loaded must be written before Windows is
// built. Whole files are compared to the byte: this mark first, CRLF line ends, a blank line last.
const QByteArray kBom("\xEF\xBB\xBF");

DateTime at(int h, int n, int s, int ms = 0) {
    return DateTime::fromDateTime(std::chrono::year_month_day{std::chrono::year{2026},
                                                              std::chrono::December,
                                                              std::chrono::day{17}},
                                  {h, n, s, ms});
}

bool onTop(const QWidget& w) {
    return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// The main window with its dialog, as the program entry sets them up.
struct Windows {
    explicit Windows(const FormFixture& fx, DateTime now = FormFixture::noon())
        : form(fx.makeForm(now)), dialog(*form, form.get()) {
        form->setSettingsDialog(&dialog);
    }

    // Runs tmSettings with the steps done in the open dialog.
    void applySettings(const std::function<void(TForm2&)>& steps) {
        // tmSettings does not return until the dialog is closed, so the steps are queued first and
        // the zero timer fires in the dialog's own event loop. The steps must therefore end in
        // something that closes it, such as an OK, a Cancel or Escape.
        QTimer::singleShot(0, &dialog, [this, steps] {
            QVERIFY(QApplication::activeModalWidget() == &dialog);
            sawMainOnTopWhileOpen = onTop(*form);
            steps(dialog);
        });
        form->tmSettings();
    }

    // Must stay above dialog: members are built in the order of declaration and the dialog is
    // constructed from the window. They are destroyed in reverse, so the dialog goes while its
    // window still exists.
    std::unique_ptr<TForm1> form;
    TForm2 dialog;
    // Starts true so that the tests expecting false fail if the timer never fired.
    bool sawMainOnTopWhileOpen = true;
};

// Index and value agree in these lists: 0 and 1 are 午前 and 午後, and hours and minutes count from 0,
// so 1, 7, 30 is 午後 07:30.
void select(QComboBox* list, int index) {
    list->setCurrentIndex(index);
}

} // namespace

class TForm1SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // The start offset is stored as text, so the time format is fixed here; an expected 1:05:30
    // must not depend on the machine's locale.
    void initTestCase() {
        TApplication::setTitle(QStringLiteral("Pomelk"));
        // 24-hour clock, no leading zero, ":" between the parts.
        setCurrentRegionalTime(RegionalTime{});
    }

    void aFirstYearOfUseGivesTheExampleFile() {
        FormFixture fx;
        {
            // This close writes the four placement keys, and the block ends before the next window
            // reads the file. Later writes leave a key where it stands, so these stay above the
            // time and alarm keys in the expected bytes.
            Windows first(fx);
            first.form->move(842, 412);
            QVERIFY(first.form->close());
        }
        // At 01:05:30 the game shows 午前 00:00, then the alarm is set to 午後 07:30.
        Windows w(fx, at(1, 5, 30));
        // Midnight in the game means no time has passed since the start, so the offset is the
        // moment itself, 1:05:30.
        w.applySettings([](TForm2& d) {
            select(d.controls().cb_T1, 0);
            select(d.controls().cb_T2, 0);
            select(d.controls().cb_T3, 0);
            d.controls().btn_OKT->click();
        });
        w.applySettings([](TForm2& d) {
            d.controls().ch_Alarm->setChecked(true);
            select(d.controls().cb_A1, 1);
            select(d.controls().cb_A2, 7);
            select(d.controls().cb_A3, 30);
            d.controls().ch_Sound->setChecked(true);
            d.controls().btn_OKA->click();
        });
        // This platform's screen is smaller than the example's, so the place stored there
        // counts as off every screen at start-up: the window is put back where it was closed.
        // The offset from UTC that the start offset was set in goes beside it.
        w.form->move(842, 412);
        QVERIFY(w.form->close());
        QCOMPARE(FormFixture::readBytes(fx.settingsPath()),
                 kBom + "[System]\r\nForm1Top2=412\r\nForm1Left2=842\r\nForm1ClientWidth2=300\r\n"
                        "Form1ClientHeight2=330\r\ntSvrStartTime=1:05:30\r\n"
                        "iSvrStartUtcOffset=0\r\ni_cb_A1=1\r\n"
                        "i_cb_A2=7\r\ni_cb_A3=30\r\nbl_ch_Alarm=1\r\nbl_ch_Sound=1\r\n\r\n");
    }

    // Game time runs twelve times as fast as real time, so a game day lasts two real hours. 午後
    // 03:00 is 15 game hours, or 1:15 real; 18:40:02 less 1:15 is 17:25:02, and taking off whole
    // two-hour days leaves 1:25:02. The half second is dropped.
    void timeSideRecalibratesTheStartOffset() {
        FormFixture fx;
        const DateTime now = at(18, 40, 2, 500);
        Windows w(fx, now);
        w.applySettings([](TForm2& d) {
            select(d.controls().cb_T1, 1);
            select(d.controls().cb_T2, 3);
            select(d.controls().cb_T3, 0);
            d.controls().btn_OKT->click();
        });
        QCOMPARE(w.form->tSvrStartTime, DateTime::fromTime(1, 25, 2));
        QCOMPARE(w.form->lbl_T->text(), QStringLiteral("午後 03:00"));
        // The way back: a fresh state given nothing but the offset must yield the chosen 1, 3, 0.
        // The dropped half second is six game seconds, too little to change the minute.
        ClockState again;
        again.tSvrStartTime = w.form->tSvrStartTime;
        CalcGameTime(again, now);
        QCOMPARE(std::tuple(again.i_cb_T1, again.i_cb_T2, again.i_cb_T3), std::tuple(1, 3, 0));
        // Only the time side's keys are written: the start offset, and the offset from UTC it
        // was worked out in.
        QCOMPARE(FormFixture::readBytes(fx.settingsPath()),
                 kBom + "[System]\r\ntSvrStartTime=1:25:02\r\niSvrStartUtcOffset=0\r\n\r\n");
        QVERIFY(!w.sawMainOnTopWhileOpen);
        QVERIFY(onTop(*w.form));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("time side") << QStringLiteral("btn_CanT");
        QTest::newRow("alarm side") << QStringLiteral("btn_CanA");
        QTest::newRow("escape") << QStringLiteral("escape");
    }

    void cancelChangesNothing() {
        QFETCH(QString, how);
        FormFixture fx;
        Windows w(fx);
        // TForm1 is itself a ClockState, so this copies just its clock fields as they were before
        // the dialog opened.
        const ClockState before = *w.form;
        // Both sides are altered before the cancel, so taking over either of them would show in
        // the fields below.
        w.applySettings([how](TForm2& d) {
            d.controls().ch_Alarm->setChecked(true);
            select(d.controls().cb_T2, 1);
            select(d.controls().cb_A2, 1);
            if (how == u"escape")
                QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
            else
                d.findChild<QPushButton*>(how)->click();
        });
        QCOMPARE(w.form->i_cb_T2, before.i_cb_T2);
        QCOMPARE(w.form->i_cb_A2, before.i_cb_A2);
        QCOMPARE(w.form->bl_ch_Alarm, before.bl_ch_Alarm);
        QCOMPARE(w.form->tSvrStartTime, before.tSvrStartTime);
        QVERIFY(!QFile::exists(fx.settingsPath()));
        QVERIFY(!w.sawMainOnTopWhileOpen);
        QVERIFY(onTop(*w.form));
    }

    // Enter takes the alarm side even with the focus on a time list: minute 45 is taken over, the
    // hour picked in cb_T2 is not, and the file gets the alarm keys without a start offset.
    void enterOnATimeListConfirmsTheAlarmSide() {
        FormFixture fx;
        Windows w(fx);
        w.applySettings([](TForm2& d) {
            select(d.controls().cb_A3, 45);
            select(d.controls().cb_T2, 2);
            d.controls().cb_T2->setFocus();
            QTest::keyClick(d.windowHandle(), Qt::Key_Return);
        });
        QCOMPARE(w.form->bl_TorA_isT, kFalse4);
        QCOMPARE(w.form->i_cb_A3, 45);
        QCOMPARE(w.form->lbl_T->text(), QStringLiteral("午後 07:36")); // the time side was dropped
        QCOMPARE(FormFixture::readBytes(fx.settingsPath()),
                 kBom + "[System]\r\ni_cb_A1=0\r\ni_cb_A2=0\r\ni_cb_A3=45\r\nbl_ch_Alarm=0\r\n"
                        "bl_ch_Sound=0\r\n\r\n");
    }

    // Setting an index from code works on a disabled list too. OK still takes the values over and
    // stores them; the switched-off alarm greys its labels but their text follows.
    void disabledAlarmKeepsAndStoresItsValues() {
        FormFixture fx;
        Windows w(fx);
        w.applySettings([](TForm2& d) {
            QVERIFY(!d.controls().cb_A1->isEnabled());
            select(d.controls().cb_A1, 1);
            select(d.controls().cb_A2, 11);
            select(d.controls().cb_A3, 59);
            d.controls().ch_Sound->setChecked(true);
            d.controls().btn_OKA->click();
        });
        QCOMPARE(w.form->lbl_A->text(), QStringLiteral("午後 11:59"));
        QVERIFY(!w.form->lbl_A->isEnabled());
        QVERIFY(!w.form->lbl_Asub->isEnabled());
        QCOMPARE(w.form->bl_ch_Sound, kTrue4);
        QVERIFY(
            FormFixture::readBytes(fx.settingsPath()).contains("bl_ch_Alarm=0\r\nbl_ch_Sound=1"));
    }

    // The hour list ends at 11, so a stored 12 selects nothing and the list reports -1. OK takes
    // that as the hour, and it reaches both the label and the file.
    void outOfRangeAlarmOpensEmptyAndIsStoredAsMinusOne() {
        FormFixture fx;
        QVERIFY(fx.writeSettings({"[System]", "i_cb_A2=12"}));
        Windows w(fx);
        int shown = 0;
        w.applySettings([&shown](TForm2& d) {
            shown = d.controls().cb_A2->currentIndex();
            d.controls().btn_OKA->click();
        });
        QCOMPARE(shown, -1);
        QCOMPARE(w.form->i_cb_A2, -1);
        QCOMPARE(w.form->lbl_A->text(), QStringLiteral("午前 -1:00"));
        QVERIFY(FormFixture::readBytes(fx.settingsPath()).contains("\r\ni_cb_A2=-1\r\n"));
    }

    void alarmAtTheCurrentMinuteFiresBeforeTheWindowIsOnTopAgain() {
        FormFixture fx;
        Windows w(fx);
        bool onTopDuringBox = true;
        // The alarm set below is the 午後 07:36 that the fixture's default time shows. The callback
        // looks at the window as the box comes up, and its flag starts true so that a box that
        // never came fails the test.
        BoxWatcher watcher([&] { onTopDuringBox = onTop(*w.form); });
        w.applySettings([](TForm2& d) {
            d.controls().ch_Alarm->setChecked(true);
            select(d.controls().cb_A1, 1);
            select(d.controls().cb_A2, 7);
            select(d.controls().cb_A3, 36);
            d.controls().btn_OKA->click();
        });
        QCOMPARE(watcher.texts(), QStringList{QStringLiteral("お時間ですよ！")});
        QVERIFY(!onTopDuringBox);
        QVERIFY(onTop(*w.form));
    }

    void failedStoreIsShownAndTheWindowGoesOn_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("timeSide");
        QTest::newRow("a folder in its place, alarm side") << false << false;
        QTest::newRow("held by another program, alarm side") << true << false;
        QTest::newRow("held by another program, time side") << true << true;
    }

    // A settings file that cannot be stored is an error box. Applying the dialog tries the
    // file once, so a file that another program holds leaves the GUI thread no pause to wait
    // in; the display is still refreshed to what is now in force, the window comes back on
    // top, and the next apply stores once the file is free.
    void failedStoreIsShownAndTheWindowGoesOn() {
        QFETCH(bool, held);
        QFETCH(bool, timeSide);
        FormFixture fx;
        QVERIFY(fx.writeSettings({"[System]", "i_cb_A2=3"}));
        // Built while the file is still readable, since start-up loads it; the obstacle is put in
        // place afterwards.
        Windows w(fx);
        std::optional<FileHolder> holder;
        if (held) {
            holder.emplace(fx.settingsPath());
            QVERIFY(holder->holds());
        } else {
            QVERIFY(QFile::remove(fx.settingsPath()));
            QVERIFY(QDir(fx.folder()).mkdir(QStringLiteral("pomelk_ユーザー設定.ini")));
        }
        int pauses = 0;
        // Counts the pauses instead of waiting, so a retry in either apply would show as a count
        // above zero.
        const os::Seam counted({.pause = [&pauses] { ++pauses; }});
        BoxWatcher watcher;
        const auto apply = [&w, timeSide] {
            w.applySettings([timeSide](TForm2& d) {
                if (timeSide) {
                    select(d.controls().cb_T1, 1);
                    select(d.controls().cb_T2, 3);
                    select(d.controls().cb_T3, 0);
                    d.controls().btn_OKT->click();
                } else {
                    // 午前 09:00 is not the game time on show, so switching the alarm on adds no box
                    // of its own to the one counted below.
                    d.controls().ch_Alarm->setChecked(true);
                    select(d.controls().cb_A2, 9);
                    d.controls().btn_OKA->click();
                }
            });
        };
        apply();
        QCOMPARE(pauses, 0);
        QCOMPARE(watcher.boxes().size(), 1);
        QCOMPARE(watcher.boxes()[0].icon, QMessageBox::Critical);
        QVERIFY(watcher.boxes()[0].text.contains(fx.settingsPath()));
        if (timeSide) {
            QCOMPARE(w.form->lbl_T->text(), QStringLiteral("午後 03:00"));
        } else {
            QCOMPARE(w.form->i_cb_A2, 9);
            QCOMPARE(w.form->lbl_A->text(), QStringLiteral("午前 09:00"));
            QVERIFY(w.form->lbl_A->isEnabled());
        }
        QVERIFY(onTop(*w.form));

        if (held)
            holder->release();
        else
            QVERIFY(QDir(fx.folder()).rmdir(QStringLiteral("pomelk_ユーザー設定.ini")));
        // The same steps with the path free again. The watcher still holds the first box, so a
        // second failure would make the count 2.
        apply();
        QCOMPARE(watcher.boxes().size(), 1);
        QVERIFY(FormFixture::readBytes(fx.settingsPath())
                    .contains(timeSide ? "\r\ntSvrStartTime=" : "\r\ni_cb_A2=9\r\n"));
        QCOMPARE(pauses, 0);
    }
};

QTEST_MAIN(TForm1SettingsTest)
#include "TForm1SettingsTest.moc"
