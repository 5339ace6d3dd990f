#include "SettingsFailureFixture.h"
#include "StoreTestSupport.h"
#include "store/Errors.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

TEST_F(SettingsFailure, AnotherCopyWritingFailsTheOpen) {
    {
        const LockHolder writer(path, LockHolder::Writing);
        EXPECT_EQ(errorOf([&] { applyAlarm(path); }), EFOpenError(path, lockedText()).message());
    }
    // Looked at once the writer is done: on Windows its lock keeps out every program.
    EXPECT_EQ(readBytes(path), old);
}

TEST_F(SettingsFailure, AnotherCopyReadingFailsTheCreate) {
    TMemIniFile ini(path, RegionalTime());
    writeSetting(ini, settings::i_cb_A1, 1);
    const LockHolder reader(path, LockHolder::Reading);
    EXPECT_EQ(errorOf([&] { ini.UpdateFile(); }), EFCreateError(path, lockedText()).message());
    EXPECT_EQ(readBytes(path), old);
}

TEST_F(SettingsFailure, AReadOnlyFileFailsTheCreate) {
    makeReadOnly(path);
    EXPECT_EQ(errorOf([&] { applyAlarm(path); }),
              EFCreateError(path, accessDeniedText()).message());
    EXPECT_EQ(readBytes(path), old);
}

// A settings file of gigabytes (a disk image saved under its name, say): never read into
// memory, an error that names the file, and left as it is.
TEST_F(SettingsFailure, AFileOfGigabytesFailsTheOpenUnread) {
    constexpr qint64 size = 3LL * 1024 * 1024 * 1024;
    {
        QFile file(path);
        // Sparse: it takes no room on the disk.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(size));
    }
    EXPECT_EQ(errorOf([&] { applyAlarm(path); }),
              EFOpenError(path, QStringLiteral("ファイルが大きすぎます")).message());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), size);
    EXPECT_EQ(file.read(old.size()), old);
}

} // namespace
