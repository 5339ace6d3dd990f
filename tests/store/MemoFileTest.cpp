#include "store/MemoFile.h"

#include "MemoFileFixture.h"
#include "StoreTestSupport.h"
#include "store/Errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace pomelk {
void PrintTo(const MemoFile::SetAside& kept, std::ostream* os) {
    *os << (kept.reason == MemoFile::SetAside::Unread ? "unread " : "changed ")
        << kept.path.toStdString();
}
} // namespace pomelk

using namespace pomelk;
using namespace pomelk::test;

namespace {

TEST(MemoDefault, FourteenLinesOf217Characters) {
    const QString text = MemoFile::defaultText();
    EXPECT_EQ(text.size(), 217);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 14);
    EXPECT_TRUE(text.endsWith(QStringLiteral("このアプリはサイズ変更可能です。\r\n")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(3), QStringLiteral("■使い方■"));
    EXPECT_EQ(lines.at(6), QStringLiteral("UO時刻はラグ/巻き戻り/毎朝メンテ等でズレます。"));
    for (const int empty : {2, 8, 12, 14})
        EXPECT_TRUE(lines.at(empty).isEmpty()) << empty;
}

TEST_F(Memo, NoFileGivesTheDefaultTextSavedAs586Bytes) {
    MemoFile memo(path());
    const QString text = memo.load();
    EXPECT_EQ(text, MemoFile::defaultText());
    EXPECT_TRUE(dir.names().isEmpty());
    EXPECT_EQ(memo.save(text), std::nullopt);
    const QByteArray bytes = readBytes(path());
    EXPECT_EQ(bytes.size(), 586);
    EXPECT_EQ(bytes, kBom + MemoFile::defaultText().toUtf8());
}

struct RoundTrip {
    const char* name;
    QByteArray file;
    QString memo;
    QByteArray saved;
};

class MemoRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(MemoRoundTrip, LoadAndSaveWithoutEdits) {
    const auto& c = GetParam();
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("memo.txt"));
    writeBytes(path, c.file);
    MemoFile memo(path);
    const QString text = memo.load();
    EXPECT_EQ(text, c.memo);
    EXPECT_EQ(memo.save(text), std::nullopt);
    EXPECT_EQ(readBytes(path), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MemoRoundTrip,
    testing::Values(RoundTrip{"Empty", QByteArray(), QString(), kBom},
                    RoundTrip{"OnlyBom", kBom, QString(), kBom},
                    RoundTrip{"LoneLf", "a\nb", QStringLiteral("a\r\nb"), kBom + "a\r\nb"},
                    RoundTrip{"FinalCrLf", kBom + "a\r\n", QStringLiteral("a\r\n"), kBom + "a\r\n"},
                    RoundTrip{"EveryBreak", "1\r2\n3\r\n4\n\r5\r\r\n",
                              QStringLiteral("1\r\n2\r\n3\r\n4\r\n\r\n5\r\n\r\n"),
                              kBom + "1\r\n2\r\n3\r\n4\r\n\r\n5\r\n\r\n"},
                    RoundTrip{"BlanksAndEmptyLines",
                              kBom + "  lead\r\n\r\n\r\ntrail \t\r\n\xE3\x80\x80",
                              QStringLiteral("  lead\r\n\r\n\r\ntrail \t\r\n\u3000"),
                              kBom + "  lead\r\n\r\n\r\ntrail \t\r\n\xE3\x80\x80"},
                    RoundTrip{"Japanese", QByteArray("\xE3\x83\xA1\xE3\x83\xA2"),
                              QStringLiteral("メモ"), kBom + "\xE3\x83\xA1\xE3\x83\xA2"},
                    RoundTrip{"Nul", QByteArray("a\0b", 3), QStringLiteral("a\0b"),
                              kBom + QByteArray("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Memo, SavesTheTextExactly) {
    MemoFile memo(path());
    memo.load();
    memo.save(QStringLiteral("x\r\n\r\n"));
    EXPECT_EQ(readBytes(path()), kBom + "x\r\n\r\n");
    memo.save(QString());
    EXPECT_EQ(readBytes(path()), kBom);
}

TEST_F(Memo, ShiftJisFailsTheLoadAndLeavesTheFile) {
    const QByteArray shiftJis("\x83\x81\x83\x82");
    writeBytes(path(), shiftJis);
    MemoFile memo(path());
    EXPECT_THROW(memo.load(), EEncodingError);
    EXPECT_EQ(readBytes(path()), shiftJis);
}

TEST_F(Memo, AFolderInItsPlaceGivesTheDefaultTextAndFailsTheSave) {
    ASSERT_TRUE(QDir().mkdir(path()));
    MemoFile memo(path());
    EXPECT_EQ(memo.load(), MemoFile::defaultText());
    try {
        memo.save(QStringLiteral("x"));
        ADD_FAILURE() << "saved over a folder";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.message().contains(u'"' + path() + u'"')) << e.what();
    }
}

TEST_F(Memo, AnotherCopyWritingFailsTheLoad) {
    writeBytes(path(), "text");
    const LockHolder writer(path(), LockHolder::Writing);
    MemoFile memo(path());
    EXPECT_THROW(memo.load(), EFOpenError);
}

TEST_F(Memo, AnotherCopyReadingFailsTheSave) {
    writeBytes(path(), "text");
    MemoFile memo(path());
    memo.load();
    const LockHolder reader(path(), LockHolder::Reading);
    EXPECT_THROW(memo.save(QStringLiteral("new")), EFCreateError);
    EXPECT_EQ(readBytes(path()), QByteArray("text"));
}

// A file of gigabytes, say a disk image saved under the memo's name: never read into memory,
// only its size is looked at, and it stays as it is.
TEST_F(Memo, AFileBeyondTheLimitFailsTheLoadUnread) {
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse, and not UTF-8 where it holds anything.
        ASSERT_TRUE(file.write("\xFF") == 1 && file.resize(kMaxMemoBytes + 1));
    }
    try {
        MemoFile(path()).load();
        ADD_FAILURE() << "loaded beyond the limit";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.message(), QStringLiteral("テキストがメモの容量を超えています"));
    }
    EXPECT_EQ(QFileInfo(path()).size(), kMaxMemoBytes + 1);
}

// A text control holds its line breaks as paragraph separators; the file has CR LF.
TEST_F(Memo, ParagraphSeparatorsAreSavedAsCrLf) {
    MemoFile memo(path());
    // U+2028 and U+25A0 begin with the same byte as U+2029, and stay.
    memo.save(QStringLiteral("a\u2029b\u2029\u2029c\u2028d\u25A0\u2029"));
    EXPECT_EQ(readBytes(path()), kBom + "a\r\nb\r\n\r\nc\xE2\x80\xA8"
                                        "d\xE2\x96\xA0\r\n");
}

TEST_F(Memo, AnUnreadFileIsKeptBeforeTheFirstSave) {
    const QByteArray shiftJis("\x83\x81\x83\x82");
    writeBytes(path(), shiftJis);
    MemoFile memo(path());
    EXPECT_THROW(memo.load(), EEncodingError);
    EXPECT_EQ(memo.save(QStringLiteral("typed")), aside(1));
    EXPECT_EQ(readBytes(aside(1).path), shiftJis);
    EXPECT_EQ(readBytes(path()), kBom + "typed");
    // The file is this run's own after the first save.
    EXPECT_EQ(memo.save(QStringLiteral("again")), std::nullopt);
    EXPECT_EQ(dir.names().size(), 2);
}

TEST_F(Memo, AFileNeverLoadedIsKeptToo) {
    writeBytes(path(), "unseen");
    EXPECT_EQ(MemoFile(path()).save(QString()), aside(1));
    EXPECT_EQ(readBytes(aside(1).path), QByteArray("unseen"));
}

TEST_F(Memo, AnEarlierKeptFileIsNeverOverwritten) {
    writeBytes(aside(1).path, "first kept");
    writeBytes(aside(2).path, "second kept");
    writeBytes(path(), "unseen");
    EXPECT_EQ(MemoFile(path()).save(QString()), aside(3));
    EXPECT_EQ(readBytes(aside(1).path), QByteArray("first kept"));
    EXPECT_EQ(readBytes(aside(2).path), QByteArray("second kept"));
    EXPECT_EQ(readBytes(aside(3).path), QByteArray("unseen"));
}

// A memo with a second name is rewritten in place, so the text that another copy saved there
// is kept aside as a copy: a second link to the file would show the new text too.
TEST_F(Memo, AFileOfTwoNamesIsKeptAsideAsACopy) {
    writeBytes(path(), "mine");
    MemoFile memo(path());
    memo.load();
    const QString second = dir.file(QStringLiteral("synchronised memo.txt"));
    makeHardLink(path(), second);
    writeBytes(path(), "theirs");
    EXPECT_EQ(memo.save(QStringLiteral("typed")), changed(1));
    EXPECT_EQ(readBytes(changed(1).path), QByteArray("theirs"));
    EXPECT_EQ(readBytes(path()), kBom + "typed");
    EXPECT_EQ(readBytes(second), kBom + "typed");
    // The file rewritten in place is this copy's own from then on.
    EXPECT_EQ(memo.save(QStringLiteral("again")), std::nullopt);
    EXPECT_EQ(readBytes(second), kBom + "again");
    EXPECT_EQ(dir.names().size(), 3);
}

TEST_F(Memo, NothingIsKeptWhenThereIsNoFile) {
    MemoFile memo(path());
    EXPECT_EQ(memo.save(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(dir.names().size(), 1);
}

// A save that cannot replace the file at all keeps nothing aside.
TEST_F(Memo, AReadOnlyFileFailsTheSaveAndIsNotKept) {
    writeBytes(path(), "unseen");
    makeReadOnly(path());
    MemoFile memo(path());
    EXPECT_THROW(memo.save(QStringLiteral("x")), EFCreateError);
    EXPECT_EQ(readBytes(path()), QByteArray("unseen"));
    EXPECT_EQ(dir.names().size(), 1);
}

// Two copies of the program share the memo file; each saves while its user types and at
// close. Neither ever replaces text it has not seen.
TEST_F(Memo, ACopyKeepsAsideWhatAnotherCopySaved) {
    MemoFile first(path());
    MemoFile second(path());
    first.load();
    second.load();
    EXPECT_EQ(first.save(QStringLiteral("first")), std::nullopt);
    EXPECT_EQ(first.save(QStringLiteral("first, more")), std::nullopt); // its own file
    EXPECT_EQ(second.save(QStringLiteral("second")), changed(1));
    EXPECT_EQ(readBytes(changed(1).path), kBom + "first, more");
    EXPECT_EQ(first.save(QStringLiteral("first, last")), changed(2));
    EXPECT_EQ(readBytes(changed(2).path), kBom + "second");
    EXPECT_EQ(readBytes(path()), kBom + "first, last");
    EXPECT_EQ(dir.names().size(), 3);
}

// The check for another copy's text runs under the write lock: while another copy holds the
// file, nothing is looked at or kept, and the save fails; once it lets go, its text is kept.
TEST_F(Memo, NothingIsCheckedWhileAnotherCopyHoldsTheFile) {
    writeBytes(path(), "loaded");
    MemoFile memo(path());
    memo.load();
    writeBytes(path(), "theirs");
    {
        const LockHolder writer(path(), LockHolder::Writing);
        EXPECT_THROW(memo.save(QStringLiteral("typed")), EFCreateError);
        EXPECT_EQ(dir.names().size(), 1);
    }
    EXPECT_EQ(memo.save(QStringLiteral("typed")), changed(1));
    EXPECT_EQ(readBytes(changed(1).path), QByteArray("theirs"));
    EXPECT_EQ(readBytes(path()), kBom + "typed");
}

TEST_F(Memo, AFileEditedInPlaceSinceTheLoadIsKeptAside) {
    writeBytes(path(), "loaded");
    MemoFile memo(path());
    memo.load();
    // Same inode, new length: what an editor writing in place leaves.
    writeBytes(path(), "edited elsewhere");
    EXPECT_EQ(memo.save(QStringLiteral("typed")), changed(1));
    EXPECT_EQ(readBytes(changed(1).path), QByteArray("edited elsewhere"));
    EXPECT_EQ(memo.save(QStringLiteral("typed more")), std::nullopt);
}

TEST_F(Memo, AFileRemovedSinceTheLoadIsSimplyWrittenAgain) {
    writeBytes(path(), "loaded");
    MemoFile memo(path());
    memo.load();
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(memo.save(QStringLiteral("typed")), std::nullopt);
    EXPECT_EQ(dir.names().size(), 1);
}

// Network and FUSE file systems set a new time stamp at close, and another copy may save the
// very text this one has: a file whose bytes are those last loaded or saved is not a change.
struct SameBytes {
    const char* name;
    bool loaded;   // else saved
    bool replaced; // by a new file, else touched in place
};

class MemoSameBytes : public testing::TestWithParam<SameBytes> {};

TEST_P(MemoSameBytes, AreNoChangeWhateverTheStamp) {
    const SameBytes& c = GetParam();
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("memo.txt"));
    // Not as a save writes it, so that what was loaded is told from what a save writes.
    writeBytes(path, "a\nb");
    MemoFile memo(path);
    const QString text = memo.load();
    if (!c.loaded)
        memo.save(text);
    const QByteArray bytes = readBytes(path);
    if (c.replaced) {
        ASSERT_TRUE(QFile::remove(path));
        writeBytes(path, bytes);
    }
    QFile touched(path);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000, Qt::UTC),
                                    QFileDevice::FileModificationTime));
    touched.close();
    EXPECT_EQ(memo.save(QStringLiteral("typed")), std::nullopt);
    EXPECT_EQ(dir.names(), QStringList{QStringLiteral("memo.txt")});
    EXPECT_EQ(readBytes(path), kBom + "typed");
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoSameBytes,
                         testing::Values(SameBytes{"LoadedTouched", true, false},
                                         SameBytes{"LoadedReplaced", true, true},
                                         SameBytes{"SavedTouched", false, false},
                                         SameBytes{"SavedReplaced", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Memo, AnotherCopySavingTheDefaultTextChangesNothing) {
    MemoFile first(path());
    MemoFile second(path());
    EXPECT_EQ(first.load(), MemoFile::defaultText());
    second.load();
    second.save(MemoFile::defaultText());
    EXPECT_EQ(first.save(QStringLiteral("typed")), std::nullopt);
    EXPECT_EQ(dir.names().size(), 1);
}

// A copy whose text is the one it loaded or last saved (nothing typed, or taken back) leaves
// another copy's newer file in place: nothing is written and nothing kept aside. What it
// writes once its text is its own again keeps the other's aside, as ever.
TEST_F(Memo, AnUnchangedTextLeavesAnotherCopysSaveInPlace) {
    for (const bool fileAtStart : {true, false}) {
        SCOPED_TRACE(fileAtStart ? "a file at start" : "no file at start");
        QFile::remove(path());
        QFile::remove(changed(1).path);
        if (fileAtStart)
            writeBytes(path(), "yesterday\n");
        MemoFile typing(path());
        MemoFile untouched(path());
        const QString loaded = untouched.load();
        typing.load();
        EXPECT_EQ(typing.save(QStringLiteral("today")), std::nullopt);
        EXPECT_EQ(untouched.save(loaded), std::nullopt);
        EXPECT_EQ(readBytes(path()), kBom + "today");
        EXPECT_EQ(dir.names().size(), 1);
        EXPECT_EQ(untouched.save(loaded + u'x'), changed(1));
        EXPECT_EQ(readBytes(changed(1).path), kBom + "today");
    }
}

TEST_F(Memo, OtherBytesOfTheSameSizeAreAChange) {
    writeBytes(path(), "abc");
    MemoFile memo(path());
    memo.load();
    writeBytes(path(), "abd");
    EXPECT_EQ(memo.save(QStringLiteral("typed")), changed(1));
    EXPECT_EQ(readBytes(changed(1).path), QByteArray("abd"));
}

// What the window asks before it saves in the background: a text typed and taken back again
// writes nothing.
TEST_F(Memo, IsSavedWhenASaveWouldWriteWhatTheLastLoadOrSaveLeft) {
    MemoFile memo(path());
    EXPECT_FALSE(memo.isSaved(MemoFile::defaultText())); // nothing loaded yet
    EXPECT_EQ(memo.load(), MemoFile::defaultText());
    EXPECT_TRUE(memo.isSaved(MemoFile::defaultText()));
    EXPECT_FALSE(memo.isSaved(MemoFile::defaultText() + u'x'));
    memo.save(QStringLiteral("a\u2029b"));
    EXPECT_TRUE(memo.isSaved(QStringLiteral("a\u2029b")));
    EXPECT_TRUE(memo.isSaved(QStringLiteral("a\r\nb"))); // the same bytes
    EXPECT_FALSE(memo.isSaved(QStringLiteral("a\u2029")));
    EXPECT_FALSE(memo.isSaved(QString()));
}

TEST_F(Memo, ALoadedTextIsSavedThoughTheFileWasWrittenOtherwise) {
    writeBytes(path(), "a\nb"); // no byte-order mark, a lone LF
    MemoFile memo(path());
    const QString text = memo.load();
    EXPECT_TRUE(memo.isSaved(text));
    EXPECT_FALSE(memo.isSaved(text + u'c'));
}

TEST_F(Memo, ATextNotLoadedIsNeverSaved) {
    writeBytes(path(), "\x83\x81");
    MemoFile memo(path());
    EXPECT_THROW(memo.load(), EEncodingError);
    EXPECT_FALSE(memo.isSaved(QString()));
}

// Where a text goes that its memo file cannot take: a new file named after the memo file and
// the moment, in the first folder that takes it.
class MemoRecovery : public Memo {
protected:
    static DateTime moment() {
        return DateTime::fromDateTime(std::chrono::year_month_day{std::chrono::year{2026},
                                                                  std::chrono::December,
                                                                  std::chrono::day{7}},
                                      {9, 5, 3, 0});
    }
    QString recovered(const QString& folder, const QString& tail = {}) const {
        return folder + QStringLiteral("/pomelk_ユーザーメモ.recovered-20261207-090503") + tail +
               QStringLiteral(".txt");
    }
    // A file where a folder is asked for: nothing can be made under it.
    QString blocked() const {
        const QString file = dir.file(QStringLiteral("a-file"));
        writeBytes(file, "x");
        return file + QStringLiteral("/sub");
    }
};

TEST_F(MemoRecovery, GoesToTheFirstFolderThatTakesIt) {
    const MemoFile memo(path());
    const QString data = dir.file(QStringLiteral("data/pomelk"));
    const QString temp = dir.file(QStringLiteral("tmp"));
    // The same bytes as a save writes; a name is never taken twice; the folder is made.
    EXPECT_EQ(memo.saveRecovery(QStringLiteral("a\u2029b"), {data, temp}, moment()),
              recovered(data));
    EXPECT_EQ(readBytes(recovered(data)), kBom + "a\r\nb");
    EXPECT_EQ(memo.saveRecovery(QStringLiteral("c"), {data, temp}, moment()),
              recovered(data, QStringLiteral("-2")));
    EXPECT_EQ(readBytes(recovered(data)), kBom + "a\r\nb");
    EXPECT_EQ(memo.saveRecovery(QStringLiteral("d"), {QString(), blocked(), temp}, moment()),
              recovered(temp));
    EXPECT_EQ(readBytes(recovered(temp)), kBom + "d");
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(MemoRecovery, NoFolderThatTakesItIsAnError) {
    const MemoFile memo(path());
    EXPECT_THROW(memo.saveRecovery(QStringLiteral("t"), {blocked(), QString()}, moment()),
                 EFCreateError);
    EXPECT_THROW(memo.saveRecovery(QStringLiteral("t"), {}, moment()), EFCreateError);
}

} // namespace
