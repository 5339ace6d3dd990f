// Faults that only a POSIX system can bring about here: a copy killed while it saves, and a
// memo that another user's file permissions keep from this one.
#include "StoreTestSupportPosix.h"
#include "store/Errors.h"
#include "store/FileErrorCause.h"
#include "store/MemoFile.h"
#include "store/SettingsKeys.h"
#include "store/TMemIniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// A saving operation of the program, and the two files it writes by turns: each save replaces
// one with the other.
struct Saving {
    const char* name;
    const char16_t* fileName;
    QByteArray (*content)(int which);
    void (*save)(const QString& path, int which);
};

void PrintTo(const Saving& s, std::ostream* os) {
    *os << s.name;
}

// About two megabytes, so that a save takes long enough to be cut at any step.
QString bulk() {
    QString text;
    for (int i = 0; i < 40'000; ++i)
        text += QStringLiteral("note%1=もう一行のメモ %1\r\n").arg(i, 5, 10, QLatin1Char('0'));
    return text;
}

QByteArray settingsContent(int which) {
    static const QString notes = bulk();
    return kBom +
           QStringLiteral("[System]\r\nForm1Top2=%1\r\n\r\n[Notes]\r\n").arg(which).toUtf8() +
           notes.toUtf8() + "\r\n";
}

void saveSettings(const QString& path, int which) {
    TMemIniFile ini(path, japanese());
    writeSetting(ini, settings::Form1Top2, which);
    ini.UpdateFile();
}

QString memoText(int which) {
    static const QString notes = bulk();
    return QString::number(which) + QStringLiteral("\r\n") + notes;
}

QByteArray memoContent(int which) {
    return kBom + memoText(which).toUtf8();
}

void saveMemo(const QString& path, int which) {
    MemoFile memo(path);
    memo.load();
    memo.save(memoText(which));
}

class KilledSave : public testing::TestWithParam<Saving> {};

// The copy saves without pause and is killed at random moments. The file is replaced only by
// a rename once the new one is complete, so it is always the one or the other, never a part.
// A save cut short leaves its hidden temporary file behind; nothing reads it, and the next
// save goes ahead beside it.
TEST_P(KilledSave, LeavesTheOldOrTheNewFileNeverAPartOne) {
    const Saving& saving = GetParam();
    ScratchDir dir;
    const QString fileName = QString::fromUtf16(saving.fileName);
    const QString path = dir.file(fileName);
    const QByteArray zero = saving.content(0);
    const QByteArray one = saving.content(1);
    writeBytes(path, zero);
    const QRegularExpression leftover(
        QStringLiteral("^\\.%1\\.[0-9a-z]+\\.tmp$").arg(QRegularExpression::escape(fileName)));

    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> delayUs(0, 60'000);
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                // Each save replaces the file with the other one.
                for (int which = readBytes(path) == one ? 0 : 1;; which ^= 1)
                    saving.save(path, which);
            } catch (...) {
                ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving copy failed on its own in round " << round;

        const QByteArray now = readBytes(path);
        ASSERT_TRUE(now == zero || now == one)
            << "round " << round << ": a file of " << now.size() << " bytes";
        for (const QString& name : dir.names()) {
            EXPECT_TRUE(name == fileName || leftover.match(name).hasMatch()) << name.toStdString();
        }
    }
    EXPECT_LE(dir.names().size(), 1 + kRounds);

    saving.save(path, 1);
    EXPECT_EQ(readBytes(path), one);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsAndMemo, KilledSave,
    testing::Values(Saving{"settings", u"pomelk_ユーザー設定.ini", settingsContent, saveSettings},
                    Saving{"memo", u"pomelk_ユーザーメモ.txt", memoContent, saveMemo}),
    [](const testing::TestParamInfo<Saving>& info) { return std::string(info.param.name); });

// A memo file that this user may not read, in a folder of their own: the load reports the
// open error, and the memo typed afterwards is saved with the unread file kept beside it.
TEST(UnreadableMemo, FailsTheLoadAndIsKeptAsideAtTheSave) {
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("pomelk_ユーザーメモ.txt"));
    writeBytes(path, kBom + QByteArray("unseen"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    const QString result = runUnprivileged([&] {
        MemoFile memo(path);
        const QString loadError = errorOf([&] { memo.load(); });
        const auto kept = memo.save(QStringLiteral("typed"));
        return loadError + u'|' + (kept ? kept->path : QStringLiteral("nothing kept"));
    });
    const QString aside = dir.file(QStringLiteral("pomelk_ユーザーメモ.unread-1.txt"));
    EXPECT_EQ(result, EFOpenError(path, fileErrorText(EACCES)).message() + u'|' + aside);
    ASSERT_EQ(::chmod(QFile::encodeName(aside).constData(), 0600), 0);
    EXPECT_EQ(readBytes(aside), kBom + QByteArray("unseen"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(readBytes(path), kBom + QByteArray("typed"));
}

} // namespace
