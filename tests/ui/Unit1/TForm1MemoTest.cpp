// The memo as the user meets it through a day: line breaks typed, saves in the background,
// the session ending without the window being closed, and two copies sharing its file.
#include "FormFixture.h"
#include "platform/TApplication.h"
#include "store/FileAccessSystem.h"
#include "support/BoxWatcher.h"
#include "support/FileHolder.h"

#include <QDir>
#include <QTest>
#include <array>
#include <optional>

using namespace pomelk;
using namespace pomelk::test;

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

void typeInto(TForm1& form, const QString& text) {
    form.Memo1->setFocus();
    form.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.Memo1, text);
}

// Points the system's temporary folder elsewhere for as long as it lives.
class TempFolder {
public:
    explicit TempFolder(const QString& path) {
        for (const char* name : kNames) {
            saved_.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                          : std::nullopt);
            qputenv(name, QDir::toNativeSeparators(path).toLocal8Bit());
        }
    }
    ~TempFolder() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (saved_[i])
                qputenv(kNames[i], *saved_[i]);
            else
                qunsetenv(kNames[i]);
        }
    }

private:
    // TMPDIR on Linux; Windows takes TMP, else TEMP.
    static constexpr std::array<const char*, 3> kNames{"TMPDIR", "TMP", "TEMP"};
    QList<std::optional<QByteArray>> saved_;
};

} // namespace

class TForm1MemoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TApplication::setTitle(QStringLiteral("Pomelk")); }

    // Enter, Shift+Enter and keypad Enter all make a line break the file keeps as CR LF; a
    // line separator that came from the file stays one.
    void everyTypedLineBreakIsSavedAsCrLf() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), "file\xE2\x80\xA8kept"));
        const auto form = fx.makeForm();
        typeInto(*form, QStringLiteral("a"));
        QTest::keyClick(form->Memo1, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(form->Memo1, QStringLiteral("b"));
        QTest::keyClick(form->Memo1, Qt::Key_Return);
        QTest::keyClicks(form->Memo1, QStringLiteral("c"));
        QTest::keyClick(form->Memo1, Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
        QTest::keyClicks(form->Memo1, QStringLiteral("d"));
        QVERIFY(form->FormClose());
        QCOMPARE(FormFixture::readBytes(fx.memoPath()),
                 kBom + "file\xE2\x80\xA8kepta\r\nb\r\nc\r\nd");
    }

    void typingSavesTheMemoOnceTypingStops() {
        FormFixture fx;
        const auto form = fx.makeForm();
        form->memoTimer->setInterval(20);
        // Starting up alone writes nothing.
        QTest::qWait(60);
        QVERIFY(!QFile::exists(fx.memoPath()));
        typeInto(*form, QStringLiteral("typed"));
        QTRY_VERIFY(FormFixture::readBytes(fx.memoPath()).endsWith("typed"));
        QCOMPARE(FormFixture::readBytes(fx.memoPath()).size(), 586 + 5);
    }

    // A letter typed and deleted again leaves the text as it was in the file: nothing is
    // written, so another copy sees no change when it saves.
    void anUnchangedTextIsNotWrittenAgain() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), kBom + "saved\r\nbefore"));
        const auto first = fx.makeForm();
        const auto second = fx.makeForm();
        first->memoTimer->setInterval(10);
        const auto stamp = fileStamp(fx.memoPath());
        typeInto(*first, QStringLiteral("x"));
        QTest::keyClick(first->Memo1, Qt::Key_Backspace);
        QTRY_VERIFY(!first->memoTimer->isActive());
        QTest::qWait(50);
        QCOMPARE(fileStamp(fx.memoPath()), stamp);
        BoxWatcher watcher;
        typeInto(*second, QStringLiteral(" second"));
        QVERIFY(second->FormClose());
        QVERIFY(watcher.boxes().isEmpty());
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), kBom + "saved\r\nbefore second");
    }

    // Typing that never pauses long enough is still saved, at the latest when the longest
    // wait since the first unsaved change has passed. The intervals are shortened in the same
    // proportion; the keys come from a timer of the event loop, as a typist's do.
    void steadyTypingIsSavedAtTheLatestAfterTheLongestWait() {
        FormFixture fx;
        const auto form = fx.makeForm();
        QCOMPARE(form->memoTimer->interval(), 2000);
        QCOMPARE(form->memoSaveCapMs, 10000);
        form->memoTimer->setInterval(200);
        form->memoSaveCapMs = 1000;
        QTimer typist;
        typist.setInterval(50);
        int typed = 0;
        connect(&typist, &QTimer::timeout, form.get(), [&] {
            typeInto(*form, QStringLiteral("k"));
            ++typed;
        });
        typist.start();
        // Saved while the typing goes on, which never pauses for the quiet interval.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(fx.memoPath()); }, 5000));
        typist.stop();
        QVERIFY(typed > 0);
        QVERIFY(FormFixture::readBytes(fx.memoPath()).endsWith("k"));
    }

    // A folder in the memo file's place: every save fails. The first background failure is
    // shown, later ones only logged, and the close reports its own.
    void aFailingBackgroundSaveIsShownOnce() {
        FormFixture fx;
        QVERIFY(QDir(fx.folder()).mkdir(QStringLiteral("pomelk_ユーザーメモ.txt")));
        const auto form = fx.makeForm();
        form->memoTimer->setInterval(10);
        BoxWatcher watcher;
        typeInto(*form, QStringLiteral("one"));
        QTRY_COMPARE(watcher.boxes().size(), 1);
        QCOMPARE(watcher.boxes()[0].icon, QMessageBox::Critical);
        QVERIFY(watcher.boxes()[0].text.contains(fx.memoPath()));
        typeInto(*form, QStringLiteral("two"));
        QTest::qWait(100);
        QCOMPARE(watcher.boxes().size(), 1);
        QVERIFY(!form->FormClose());
        QCOMPARE(watcher.boxes().size(), 2);
        // Once a save succeeds, the next failure is shown again.
        QVERIFY(QDir(fx.folder()).rmdir(QStringLiteral("pomelk_ユーザーメモ.txt")));
        typeInto(*form, QStringLiteral("three"));
        QTRY_VERIFY(FormFixture::readBytes(fx.memoPath()).endsWith("onetwothree"));
        QVERIFY(QFile::remove(fx.memoPath()));
        QVERIFY(QDir(fx.folder()).mkdir(QStringLiteral("pomelk_ユーザーメモ.txt")));
        typeInto(*form, QStringLiteral("four"));
        QTRY_COMPARE(watcher.boxes().size(), 3);
    }

    // Another program holds the memo while the user types: the background save tries once,
    // without a pause on the GUI thread, and the timer brings the next try, which saves the
    // text once the file is let go. The saves run from the real two-second timer.
    void aBackgroundSaveNeverWaitsForAHeldMemo() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), kBom + "before"));
        const auto form = fx.makeForm();
        int pauses = 0;
        const os::Seam counted({.pause = [&pauses] { ++pauses; }});
        FileHolder holder(fx.memoPath());
        QVERIFY(holder.holds());
        BoxWatcher watcher;
        typeInto(*form, QStringLiteral(" typed"));
        QTRY_COMPARE_WITH_TIMEOUT(watcher.boxes().size(), 1, 10000);
        QVERIFY(watcher.boxes()[0].text.contains(fx.memoPath()));
        QCOMPARE(pauses, 0);
        QVERIFY(form->memoTimer->isActive());
        holder.release();
        QTRY_COMPARE_WITH_TIMEOUT(FormFixture::readBytes(fx.memoPath()), kBom + "before typed",
                                  10000);
        QCOMPARE(pauses, 0);
        QCOMPARE(watcher.boxes().size(), 1);
    }

    // A memo file that another program holds while the clock starts: no box, as being held
    // passes; it is read again in the background and appears once it can be read, and the
    // close leaves it as it is, nothing having been typed.
    void aMemoHeldAtStartAppearsOnceItCanBeRead() {
        FormFixture fx;
        // As the clock saves it, so that a save would write the same bytes.
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), kBom + "held\r\nmemo"));
        const auto stamp = fileStamp(fx.memoPath());
        std::optional<FileHolder> holder(std::in_place, fx.memoPath());
        QVERIFY(holder->holds());
        int pauses = 0;
        const os::Seam counted({.pause = [&pauses] { ++pauses; }});
        BoxWatcher watcher;
        const auto form = fx.makeForm();
        // Start-up waits its while; later tries wait for nothing.
        const int atStart = pauses;
        QVERIFY(atStart > 0);
        QCOMPARE(form->Memo1->toPlainText(), QString());
        QVERIFY(form->memoTimer->isActive());
        QCOMPARE(form->memoTimer->interval(), 2000);
        form->memoTimer->setInterval(20);
        QTest::qWait(100);
        QCOMPARE(form->Memo1->toPlainText(), QString());
        QCOMPARE(pauses, atStart);
        holder.reset();
        QTRY_COMPARE(form->Memo1->toPlainText(), QStringLiteral("held\nmemo"));
        QCOMPARE(fileStamp(fx.memoPath()), stamp);
        QVERIFY(!form->memoTimer->isActive());
        QVERIFY(!form->memoTimer->isActive());
        QVERIFY(form->FormClose());
        QVERIFY(watcher.boxes().isEmpty());
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), kBom + "held\r\nmemo");
    }

    // A memo that is a link into a folder that is not there yet (a synchronising tool's folder
    // not mounted) is waited for as a held one is, not taken for a missing memo.
    void aMemoLinkedIntoAMissingFolderAppearsWithTheFolder() {
#ifdef Q_OS_WIN
        QSKIP("a link is a Linux file system's");
#endif
        FormFixture fx;
        const QString folder = fx.folder() + QStringLiteral("/sync");
        QVERIFY(QFile::link(folder + QStringLiteral("/memo.txt"), fx.memoPath()));
        BoxWatcher watcher;
        const auto form = fx.makeForm();
        QCOMPARE(form->Memo1->toPlainText(), QString());
        QVERIFY(form->memoTimer->isActive());
        form->memoTimer->setInterval(10);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(FormFixture::writeBytes(folder + QStringLiteral("/memo.txt"), kBom + "synced"));
        QTRY_COMPARE(form->Memo1->toPlainText(), QStringLiteral("synced"));
        QVERIFY(form->FormClose());
        QVERIFY(watcher.boxes().isEmpty());
        QVERIFY(QFileInfo(fx.memoPath()).isSymLink());
        QCOMPARE(FormFixture::readBytes(folder + QStringLiteral("/memo.txt")), kBom + "synced");
    }

    // What the user typed into the memo while its file was held is not replaced when the
    // file can be read again.
    void typingStopsTheReadingOfAHeldMemo() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), "held"));
        std::optional<FileHolder> holder(std::in_place, fx.memoPath());
        const os::Seam noWait({.pause = [] {}});
        const auto form = fx.makeForm();
        form->memoTimer->setInterval(10);
        typeInto(*form, QStringLiteral("typed"));
        BoxWatcher watcher;
        holder.reset();
        // The timer's next turn saves what was typed rather than reading the file again, and
        // keeps the file that was never read aside.
        QTRY_COMPARE(FormFixture::readBytes(fx.memoPath()), kBom + "typed");
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("typed"));
        QCOMPARE(FormFixture::readBytes(fx.folder() +
                                        QStringLiteral("/pomelk_ユーザーメモ.unread-1.txt")),
                 QByteArray("held"));
        QCOMPARE(watcher.boxes().size(), 1);
    }

    // A save that fails in the background is tried again without more typing, and without a
    // box for each try, so the text reaches the file soon after the file can take it.
    void aFailedBackgroundSaveIsTriedAgain() {
        FormFixture fx;
        QVERIFY(QDir(fx.folder()).mkdir(QStringLiteral("pomelk_ユーザーメモ.txt")));
        const auto form = fx.makeForm();
        form->memoTimer->setInterval(10);
        BoxWatcher watcher;
        typeInto(*form, QStringLiteral("typed while it failed"));
        QTRY_COMPARE(watcher.boxes().size(), 1);
        QTest::qWait(100);
        QCOMPARE(watcher.boxes().size(), 1);
        QVERIFY(QDir(fx.folder()).rmdir(QStringLiteral("pomelk_ユーザーメモ.txt")));
        QTRY_VERIFY(FormFixture::readBytes(fx.memoPath()).endsWith("typed while it failed"));
        QCOMPARE(watcher.boxes().size(), 1);
    }

    // A close that cannot save the memo (a full disk, say) first puts the text into a recovery
    // file, in the user's data folder or else in the temporary folder, says where, and leaves
    // the window open; a close that fails again ends the program, the text being safe. Where
    // no folder takes the text either, the window stays open with the text in it, and a close
    // after that asks whether to end without the memo.
    void aCloseThatCannotSaveTheMemoKeepsTheTextSafe_data() {
        QTest::addColumn<bool>("dataFolderTakesIt");
        QTest::addColumn<bool>("tempFolderTakesIt");
        QTest::newRow("in the data folder") << true << true;
        QTest::newRow("in the temporary folder") << false << true;
        QTest::newRow("nowhere") << false << false;
    }

    void aCloseThatCannotSaveTheMemoKeepsTheTextSafe() {
        QFETCH(bool, dataFolderTakesIt);
        QFETCH(bool, tempFolderTakesIt);
        FormFixture fx;
        const QString blocker = fx.folder() + QStringLiteral("/not-a-folder");
        QVERIFY(FormFixture::writeBytes(blocker, "a file"));
        const QString temp = tempFolderTakesIt ? fx.folder() + QStringLiteral("/tmp")
                                               : blocker + QStringLiteral("/tmp");
        const QString dataHome =
            dataFolderTakesIt ? fx.dataHome() : blocker + QStringLiteral("/data");
        // Qt gives the temporary folder's canonical path: it has to exist to be taken.
        QVERIFY(!tempFolderTakesIt || QDir().mkpath(temp));
        const TempFolder tempFolder(temp);
        QVERIFY(QDir(fx.folder()).mkdir(QStringLiteral("pomelk_ユーザーメモ.txt")));
        const auto form = FormFixture::makeForm(
            FormContext{chooseDataFiles(fx.exePath(), dataHome),
                        [] { return RealTime{FormFixture::noon()}; }, [] { return 0; }});
        form->show();
        typeInto(*form, QStringLiteral("typed"));
        BoxWatcher watcher;
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(watcher.boxes().size(), 1);
        const QString first = watcher.boxes()[0].text;
        QVERIFY(first.startsWith(QStringLiteral("ファイル \"") + fx.memoPath()));
        const QString name = QStringLiteral("pomelk_ユーザーメモ.recovered-20261217-120000.txt");
        const QString expected = (dataFolderTakesIt ? dataHome : temp) + u'/' + name;
        if (!tempFolderTakesIt) {
            QVERIFY(first.contains(QStringLiteral("どこにも保存できませんでした")));
            // A second close asks whether to end without the memo; "No" keeps the window.
            watcher.answerWith(QMessageBox::No);
            QVERIFY(!form->close());
            QVERIFY(form->isVisible());
            QCOMPARE(watcher.boxes().size(), 2);
            const BoxWatcher::Box question = watcher.boxes()[1];
            QCOMPARE(question.icon, QMessageBox::Warning);
            QCOMPARE(question.buttons, 2);
            QCOMPARE(question.defaultButton, QMessageBox::No);
            QVERIFY(question.text.startsWith(QStringLiteral("ファイル \"") + fx.memoPath()));
            QVERIFY(question.text.endsWith(
                QStringLiteral("メモを保存できません。保存せずに終了すると、メモの内容は失われ"
                               "ます。保存せずに終了しますか？")));
            QCOMPARE(form->Memo1->toPlainText().right(5), QStringLiteral("typed"));
            watcher.answerWith(QMessageBox::Yes);
            QVERIFY(form->close());
            QCOMPARE(watcher.boxes().size(), 3);
            QCOMPARE(watcher.boxes()[2].text, question.text);
            return;
        }
        QVERIFY(first.contains(QStringLiteral("メモの内容は「%1」に保存しました。").arg(expected)));
        QVERIFY(first.endsWith(QStringLiteral("もう一度閉じると終了します。.")));
        QVERIFY(FormFixture::readBytes(expected).endsWith("typed"));
        QVERIFY(FormFixture::readBytes(expected).startsWith(kBom + "ここはメモ"));
        QVERIFY(form->close());
        QCOMPARE(watcher.boxes().size(), 2);
        QVERIFY(watcher.boxes()[1].text.contains(expected));
        // The same text is not written twice.
        QCOMPARE(QDir(QFileInfo(expected).path()).entryList(QDir::Files).size(), 1);
    }

    // A copy where nothing was typed, or what was typed was taken back, leaves in place what
    // another copy saved after it started.
    void aCopyClosedUntouchedLeavesAnotherCopysSave() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), kBom + "yesterday"));
        const auto typing = fx.makeForm();
        const auto untouched = fx.makeForm();
        typeInto(*untouched, QStringLiteral("x"));
        QTest::keyClick(untouched->Memo1, Qt::Key_Backspace);
        typeInto(*typing, QStringLiteral(", today"));
        BoxWatcher watcher;
        QVERIFY(typing->FormClose());
        QVERIFY(untouched->FormClose());
        QVERIFY(watcher.boxes().isEmpty());
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), kBom + "yesterday, today");
        QCOMPARE(QDir(fx.folder()).entryList({QStringLiteral("*.changed-*")}), QStringList());
    }

    // A memo the user made read-only and did not type into has nothing to save: the close
    // ends at once with no box, and the session's end writes no recovery file, however often
    // it comes.
    void anUntouchedReadOnlyMemoIsNotWritten() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), kBom + "kept as it is"));
        QVERIFY(QFile::setPermissions(fx.memoPath(),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const auto form = fx.makeForm();
        typeInto(*form, QStringLiteral("x"));
        QTest::keyClick(form->Memo1, Qt::Key_Backspace);
        BoxWatcher watcher;
        form->FormEndSession();
        form->FormEndSession();
        QVERIFY(form->FormClose());
        QVERIFY(watcher.boxes().isEmpty());
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), kBom + "kept as it is");
        QCOMPARE(QDir(fx.dataHome()).entryList({QStringLiteral("*.recovered-*")}), QStringList());
        QCOMPARE(QDir(fx.folder()).entryList({QStringLiteral("*.recovered-*")}), QStringList());
    }

    // Nobody may be there to answer a box: the session end stores what it can, says what
    // failed on standard error, and opens nothing.
    void sessionEndStoresWithoutBoxes() {
        FormFixture fx;
        QVERIFY(fx.writeSettings({"[System]", "i_cb_A1=1"}));
        QVERIFY(QFile::setPermissions(fx.settingsPath(),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const auto form = fx.makeForm();
        typeInto(*form, QStringLiteral("typed"));
        BoxWatcher watcher;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("作成できません")));
        form->FormEndSession();
        QVERIFY(watcher.boxes().isEmpty());
        QVERIFY(FormFixture::readBytes(fx.memoPath()).endsWith("typed"));
        // Nothing is left to save in the background.
        QVERIFY(!form->memoTimer->isActive());
    }

    // The memo cannot be saved as the session ends (another program holds it): the text
    // goes to a recovery file, as at a close, and the log names it.
    void sessionEndPutsAMemoThatCannotBeSavedInARecoveryFile() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), kBom + "before"));
        const auto form = fx.makeForm();
        typeInto(*form, QStringLiteral(" typed"));
        FileHolder holder(fx.memoPath());
        QVERIFY(holder.holds());
        int pauses = 0;
        const os::Seam counted({.pause = [&pauses] { ++pauses; }});
        const QString recovery =
            fx.dataHome() + QStringLiteral("/pomelk_ユーザーメモ.recovered-20261217-120000.txt");
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QRegularExpression::escape(
                              QStringLiteral("メモの内容は「%1」に保存しました。").arg(recovery))));
        BoxWatcher watcher;
        form->FormEndSession();
        QVERIFY(watcher.boxes().isEmpty());
        // The end of the session may wait its while for the file.
        QVERIFY(pauses > 0);
        QCOMPARE(FormFixture::readBytes(recovery), kBom + "before typed");
        holder.release();
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), kBom + "before");
    }

    // A memo file that this run could not read and the user did not type into is left as it
    // is at the session's end too.
    void sessionEndLeavesAnUnreadMemoAlone() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), "\x83\x81")); // Shift-JIS
        const auto form = [&] {
            BoxWatcher loadError;
            return fx.makeForm();
        }();
        form->FormEndSession();
        QCOMPARE(FormFixture::readBytes(fx.memoPath()), QByteArray("\x83\x81"));
        QCOMPARE(QDir(fx.folder()).entryList({QStringLiteral("*.unread-*")}), QStringList());
    }

    void sessionEndTellsWhereAnUnreadMemoWent() {
        FormFixture fx;
        QVERIFY(FormFixture::writeBytes(fx.memoPath(), "\x83\x81")); // Shift-JIS
        const auto form = [&] {
            BoxWatcher loadError;
            return fx.makeForm();
        }();
        typeInto(*form, QStringLiteral("typed"));
        BoxWatcher watcher;
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("unread-1\\.txt」として残しました")));
        form->FormEndSession();
        QVERIFY(watcher.boxes().isEmpty());
        QCOMPARE(FormFixture::readBytes(fx.folder() +
                                        QStringLiteral("/pomelk_ユーザーメモ.unread-1.txt")),
                 QByteArray("\x83\x81"));
    }

    // Two copies started from one folder each type and close; the one closing last keeps
    // the other's memo aside instead of replacing it, and says where it went.
    void twoCopiesKeepBothMemos_data() {
        QTest::addColumn<bool>("firstClosesFirst");
        QTest::newRow("first closes first") << true;
        QTest::newRow("second closes first") << false;
    }

    void twoCopiesKeepBothMemos() {
        QFETCH(bool, firstClosesFirst);
        FormFixture fx;
        const auto first = fx.makeForm();
        const auto second = fx.makeForm();
        typeInto(*first, QStringLiteral("first"));
        typeInto(*second, QStringLiteral("second"));
        TForm1& closesFirst = firstClosesFirst ? *first : *second;
        TForm1& closesLast = firstClosesFirst ? *second : *first;
        BoxWatcher watcher;
        QVERIFY(closesFirst.FormClose());
        QVERIFY(watcher.boxes().isEmpty());
        QVERIFY(closesLast.FormClose());
        const QString aside = fx.folder() + QStringLiteral("/pomelk_ユーザーメモ.changed-1.txt");
        QCOMPARE(
            watcher.texts(),
            QStringList{QStringLiteral("ほかで書き換えられたメモファイルを「%1」として残しました")
                            .arg(aside)});
        const QByteArray firstText = firstClosesFirst ? "first" : "second";
        const QByteArray lastText = firstClosesFirst ? "second" : "first";
        QVERIFY(FormFixture::readBytes(aside).endsWith(firstText));
        QVERIFY(FormFixture::readBytes(fx.memoPath()).endsWith(lastText));
    }
};

QTEST_MAIN(TForm1MemoTest)
#include "TForm1MemoTest.moc"
