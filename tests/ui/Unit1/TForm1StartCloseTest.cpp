// Start-up and close of the main window against real settings and memo files.
#include "FormFixture.h"
#include "platform/TApplication.h"
#include "store/FileAccessSystem.h"
#include "store/MemoFile.h"
#include "store/RegionalTime.h"
#include "support/BoxWatcher.h"
#include "support/FileHolder.h"
#include "ui/Unit1/DisplayLabel.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <optional>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// Builds the main window over settings and memo files laid out beforehand, closes it and reads the
// files back. makeForm runs the whole start-up and close() runs the store, returning false when
// the window stays open. A BoxWatcher records the message boxes, so it has to exist before the
// step that may raise one. Settings that cannot be read stop the rest of start-up, while an
// unreadable memo leaves the clock working. What start-up managed to load then decides what the
// close may overwrite.
const QByteArray kBom("\xEF\xBB\xBF");

// Line breaks come back as a bare \n here, whereas the memo file holds CRLF, so expected texts and
// expected bytes differ.
QString memoText(const TForm1& form) {
    return form.Memo1->toPlainText();
}

} // namespace

class TForm1StartCloseTest : public QObject {
    Q_OBJECT
private slots:
    // The title comes back as the caption of the error boxes.
    void initTestCase() { TApplication::setTitle(QStringLiteral("Pomelk")); }

    void startsFromDefaultsWithoutSettingsFile() {
        FormFixture fx;
        const auto form = fx.makeForm();
        QCOMPARE(form->size(), QSize(300, 330));
        // Centred for the 236 x 170 design size, so the larger window extends right and down.
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        // 118 and 85 are half of the design size, taken off the middle of the work area: 1920 x
        // 1080 gives (842, 455).
        QCOMPARE(form->frameGeometry().topLeft(),
                 QPoint(static_cast<int>(std::floor(work.width() / 2.0 - 118)),
                        static_cast<int>(std::floor(work.height() / 2.0 - 85))));
        // From the default start offset 0:22:00 to noon is 11:38 of real time. At twelve times the
        // speed that is 139:36, or five game days and 19:36.
        QCOMPARE(form->lbl_T->text(), QStringLiteral("午後 07:36"));
        QCOMPARE(form->lbl_A->text(), QStringLiteral("午前 00:00"));
        QVERIFY(!form->lbl_A->isEnabled());
        QVERIFY(!form->lbl_Asub->isEnabled());
        QVERIFY(form->lbl_T->isEnabled());
        QCOMPARE(form->tSvrStartTime, DateTime::fromTime(0, 22, 0));
        // The default text ends with a line break, so the fifteenth block is the empty one after
        // it.
        QCOMPARE(form->Memo1->document()->blockCount(), 15);
        QVERIFY(memoText(*form).startsWith(QStringLiteral("ここはメモにお使いください。\n")));
        QVERIFY(!QFile::exists(fx.settingsPath())); // start-up never writes
        QCOMPARE(form->blSetNow, kFalse4);
    }

    void restoresStoredState() {
        FormFixture fx;
        QVERIFY(
            fx.writeSettings({"[System]", "Form1Top2=40", "Form1Left2=50", "Form1ClientWidth2=400",
                              "Form1ClientHeight2=280", "tSvrStartTime=1:22:00", "i_cb_A1=1",
                              "i_cb_A2=7", "i_cb_A3=30", "bl_ch_Alarm=1", "bl_ch_Sound=0", ""}));
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), "a\nb"));
        const auto form = fx.makeForm();
        // Left gives x and Top gives y, the reverse of their order in the file.
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(50, 40));
        QCOMPARE(form->size(), QSize(400, 280));
        form->show();
        // The memo keeps a margin of 4 at the sides and below: 400 - 8 = 392 wide, and 56 + 220 +
        // 4 = 280 high.
        QCOMPARE(form->Memo1->geometry(), QRect(4, 56, 392, 220));
        // A start offset one hour later than the default moves the game back twelve hours, from 午後
        // 07:36 to 午前 07:36.
        QCOMPARE(form->lbl_T->text(), QStringLiteral("午前 07:36"));
        QCOMPARE(form->lbl_A->text(), QStringLiteral("午後 07:30"));
        QVERIFY(form->lbl_A->isEnabled());
        QVERIFY(form->lbl_Asub->isEnabled());
        QCOMPARE(form->bl_ch_Alarm, kTrue4);
        QCOMPARE(form->bl_ch_Sound, kFalse4);
        QCOMPARE(memoText(*form), QStringLiteral("a\nb"));
    }

    void placeOffEveryScreenFallsBackToTheCentre() {
        FormFixture fx;
        QVERIFY(fx.writeSettings({"[System]", "Form1Top2=-20000", "Form1Left2=-20000"}));
        const auto form = fx.makeForm();
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(work.intersects(form->frameGeometry()));
    }

    void alarmAtStartFiresBeforeTheWindowShows() {
        FormFixture fx;
        // The stored alarm is the 午後 07:36 that the default time shows. A stored -1 counts as on,
        // just as 1 does.
        QVERIFY(fx.writeSettings(
            {"[System]", "i_cb_A1=1", "i_cb_A2=7", "i_cb_A3=36", "bl_ch_Alarm=-1"}));
        // Set up before makeForm, because the box comes up inside it.
        BoxWatcher watcher;
        const auto form = fx.makeForm();
        QCOMPARE(watcher.texts(), QStringList{QStringLiteral("お時間ですよ！")});
        QVERIFY(!form->isVisible());
    }

    // The settings are read first, so a failure there leaves the window at its design size, the
    // clock at zero and the memo empty. The memo file itself is readable, which shows that
    // start-up never got as far as loading it.
    void unreadableSettingsStopStartUpAtItsFirstStep() {
        FormFixture fx;
        // UTF-16 text is not UTF-8.
        QVERIFY(FormFixture::writeBytes(fx.settingsPath(), QByteArray("\xFF\xFE[\0S\0]\0", 8)));
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), "kept"));
        BoxWatcher watcher;
        const auto form = fx.makeForm();
        QCOMPARE(watcher.boxes().size(), 1);
        QCOMPARE(watcher.boxes()[0].icon, QMessageBox::Critical);
        QCOMPARE(watcher.boxes()[0].title, QStringLiteral("Pomelk"));
        QCOMPARE(watcher.boxes()[0].text,
                 QStringLiteral("Unicode 文字のマッピングがターゲットのマルチバイト コード "
                                "ページに存在しません."));
        QCOMPARE(form->size(), QSize(236, 170));
        QCOMPARE(memoText(*form), QString());
        QCOMPARE(form->lbl_T->text(), QStringLiteral("午前 00:00"));
        QVERIFY(form->lbl_A->isEnabled()); // never reached the step that sets it
        QCOMPARE(form->i_cb_T3, 0);
    }

    // The memo's load fails after the settings are read: the clock is still worked out and
    // shown, and the error box comes as for any failed load.
    void memoThatCannotBeReadCostsTheMemoOnly_data() {
        // Neither row is valid UTF-8: 83 is a continuation byte with no lead byte before it, and
        // FF never occurs at all. The second needs its length given, as QByteArray would otherwise
        // stop at the NUL.
        QTest::addColumn<QByteArray>("memo");
        QTest::newRow("Shift-JIS") << QByteArray("\x83\x81\x83\x82");
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEm\0", 4);
    }

    void memoThatCannotBeReadCostsTheMemoOnly() {
        QFETCH(QByteArray, memo);
        FormFixture fx;
        // The alarm is on but six game minutes away from the time shown, so the one box counted
        // below is the memo's.
        QVERIFY(fx.writeSettings(
            {"[System]", "i_cb_A1=1", "i_cb_A2=7", "i_cb_A3=30", "bl_ch_Alarm=-1"}));
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), memo));
        BoxWatcher watcher;
        const auto form = fx.makeForm();
        QCOMPARE(watcher.boxes().size(), 1);
        QVERIFY(watcher.boxes()[0].text.startsWith(QStringLiteral("Unicode 文字のマッピング")));
        QCOMPARE(form->lbl_T->text(), QStringLiteral("午後 07:36"));
        QCOMPARE(form->lbl_A->text(), QStringLiteral("午後 07:30"));
        QVERIFY(form->lbl_A->isEnabled());
        QCOMPARE(memoText(*form), QString());
    }

    void localeChangeRetakesTheRegionalSettings() {
        FormFixture fx;
        const auto form = fx.makeForm();
        // Starts from the opposite of the system's hour format, so the comparison at the end fails
        // if the event is ignored.
        RegionalTime twelveHour;
        twelveHour.twelveHour = !RegionalTime::fromLocale(QLocale::system()).twelveHour;
        setCurrentRegionalTime(twelveHour);
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(currentRegionalTime(), RegionalTime::fromLocale(QLocale::system()));
    }

    // Nothing was applied in the dialog, so the settings file gets the placement keys without a
    // start offset or alarm. The default memo is written although nobody typed, as there was no
    // memo file yet.
    void closeStoresPlacementAndMemo() {
        FormFixture fx;
        const auto form = fx.makeForm();
        form->move(842, 412);
        QVERIFY(form->close());
        const QByteArray expected = kBom +
                                    "[System]\r\nForm1Top2=412\r\nForm1Left2=842\r\n"
                                    "Form1ClientWidth2=300\r\nForm1ClientHeight2=330\r\n\r\n";
        QCOMPARE(FormFixture::readBytes(fx.settingsPath()), expected);
        const QByteArray memo = FormFixture::readBytes(fx.memoPath());
        // Counted in bytes: the mark takes 3, a line break 2 and a Japanese character 3.
        QCOMPARE(memo.size(), 586);
        QVERIFY(memo.startsWith(kBom + "ここはメモにお使いください。\r\n"));
        QVERIFY(memo.endsWith("このアプリはサイズ変更可能です。\r\n"));
    }

    void memoKeepsItsLineBreaksAndCharacters() {
        FormFixture fx;
        // Holds leading spaces, an empty line and a no-break space. QTextDocument::toPlainText
        // turns a no-break space into a plain one, so a save relying on that alone would fail
        // here. The file starts without a mark and gains one when saved.
        const QByteArray text = "  lead\r\n\r\ntrail \xC2\xA0nbsp\r\n";
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), text));
        const auto form = fx.makeForm();
        // Typed into, so that the close has something to save.
        form->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(form->Memo1, QStringLiteral("x"));
        QVERIFY(form->close());
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), kBom + text + "x");
    }

    void failedSettingsWriteKeepsTheWindowOpenAndStillSavesTheMemo() {
        FormFixture fx;
        // A folder in the settings file's place reads as no file but cannot be written.
        QVERIFY(QDir(fx.folder()).mkdir(QStringLiteral("pomelk_ユーザー設定.ini")));
        const auto form = fx.makeForm();
        form->show();
        form->Memo1->setPlainText(QStringLiteral("edited"));
        // Its list keeps growing over both closes, so the second failure brings the count to 2.
        BoxWatcher watcher;
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(watcher.boxes().size(), 1);
        QCOMPARE(watcher.boxes()[0].icon, QMessageBox::Critical);
        QVERIFY(watcher.boxes()[0].text.startsWith(QStringLiteral("ファイル \"") +
                                                   fx.settingsPath() +
                                                   QStringLiteral("\" を作成できません。")));
        QVERIFY(watcher.boxes()[0].text.endsWith(QStringLiteral("もう一度閉じると終了します。.")));
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), kBom + "edited");
        // The memo is safe in its file: a close that fails again ends the program.
        form->Memo1->setPlainText(QStringLiteral("edited again"));
        // The settings fail again, yet the close goes through, and its box no longer offers to end
        // the program at the next close.
        QVERIFY(form->close());
        QCOMPARE(watcher.boxes().size(), 2);
        QVERIFY(!watcher.boxes()[1].text.contains(QStringLiteral("もう一度閉じると")));
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), kBom + "edited again");
    }

    // A memo file that start-up did not load stays as it is at the close unless the user
    // typed: then it is kept aside under a new name before the typed text takes its place.
    void memoThatWasNotLoadedIsOnlyReplacedAfterTyping_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("typed");
        for (const char* cause : {"Shift-JIS", "held", "unreadable settings"}) {
            QTest::addRow("%s, untouched", cause) << QString::fromLatin1(cause) << false;
            QTest::addRow("%s, typed", cause) << QString::fromLatin1(cause) << true;
        }
    }

    void memoThatWasNotLoadedIsOnlyReplacedAfterTyping() {
        QFETCH(QString, cause);
        QFETCH(bool, typed);
        FormFixture fx;
        const QByteArray shiftJis("\x83\x81\x83\x82"); // メモ in Shift-JIS
        // "kept" is valid UTF-8, so under the other two causes it is the hold or the settings
        // failure that stops the load, not the content.
        const QByteArray memo = cause == u"Shift-JIS" ? shiftJis : QByteArray("kept");
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), memo));
        const bool settingsFail = cause == u"unreadable settings";
        if (settingsFail)
            QVERIFY(FormFixture::writeBytes(fx.settingsPath(), QByteArray("\xFF\xFE[\0S\0]\0", 8)));
        std::optional<FileHolder> holder;
        if (cause == u"held") {
            holder.emplace(fx.memoPath());
            QVERIFY(holder->holds());
        }
        // Takes the waiting out of the tries on a held file, so the test does not sleep.
        const os::Seam noWait({.pause = [] {}});
        BoxWatcher watcher;
        const auto form = fx.makeForm();
        // Being held passes: no box for it.
        QCOMPARE(watcher.boxes().size(), cause == u"held" ? 0 : 1);
        QCOMPARE(memoText(*form), QString());
        if (typed)
            form->Memo1->setPlainText(QStringLiteral("typed"));
        // Moving the old file aside and writing the new one need the file free. Untouched, it can
        // stay held, as the close leaves it alone.
        if (typed && holder)
            holder->release();
        // Settings that cannot be read fail the first close, and the second ends the clock.
        QCOMPARE(form->close(), !settingsFail);
        if (settingsFail)
            QVERIFY(form->close());
        // Where a held file cannot be read at all, as on Windows.
        holder.reset();
        // Lists whatever was kept aside. With unreadable settings the window closes twice, and a
        // second copy would show up as an extra name.
        const QStringList aside = QDir(fx.folder())
                                      .entryList(QDir::Files)
                                      .filter(QStringLiteral("pomelk_ユーザーメモ.unread"));
        // The empty memo on screen must not replace a file that was never loaded: its bytes stay,
        // no copy is made and no box speaks of the memo file.
        if (!typed) {
            QCOMPARE(FormFixture::readBytes(fx.memoPath()), memo);
            QCOMPARE(aside, QStringList());
            QVERIFY(!watcher.texts().join(u'\n').contains(QStringLiteral("メモファイル")));
            return;
        }
        // The typed text takes the usual name, the old bytes live on unchanged under the new one,
        // and a box tells the user that name.
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), kBom + "typed");
        QCOMPARE(aside, QStringList{QStringLiteral("pomelk_ユーザーメモ.unread-1.txt")});
        QCOMPARE(FormFixture::readBytes(QDir(fx.folder()).filePath(aside[0])), memo);
        QVERIFY(watcher.texts().join(u'\n').contains(aside[0]));
    }
};

// The .moc include below goes with this line: a Q_OBJECT class defined in a .cpp needs its
// generated code compiled into the same file.
QTEST_MAIN(TForm1StartCloseTest)
#include "TForm1StartCloseTest.moc"
