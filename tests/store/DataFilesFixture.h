#pragma once

#include "StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace pomelk::test {

inline void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A program folder and a data home, each with the given permissions, in a folder that
// everyone may enter.
class Folders : public testing::Test {
protected:
    void SetUp() override {
        setMode(dir.path(), 0755);
        ASSERT_TRUE(QDir().mkdir(program));
        ASSERT_TRUE(QDir().mkdir(home));
        setMode(home, 0777);
    }
    void TearDown() override { setMode(program, 0755); }

    ScratchDir dir;
    const QString program = dir.file(QStringLiteral("lib"));
    const QString home = dir.file(QStringLiteral("home"));
    const QString exe = program + QStringLiteral("/pomelk");
};

} // namespace pomelk::test
