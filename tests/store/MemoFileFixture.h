#pragma once

#include "StoreTestSupport.h"
#include "store/MemoFile.h"

#include <gtest/gtest.h>
#include <ostream>

namespace pomelk {
void PrintTo(const MemoFile::SetAside& kept, std::ostream* os);
} // namespace pomelk

namespace pomelk::test {

// The memo file in a fresh folder, and the names its kept files get.
class Memo : public testing::Test {
protected:
    QString path() const { return dir.file(QStringLiteral("pomelk_ユーザーメモ.txt")); }
    MemoFile::SetAside aside(int n) const {
        return {dir.file(QStringLiteral("pomelk_ユーザーメモ.unread-%1.txt").arg(n)),
                MemoFile::SetAside::Unread};
    }
    MemoFile::SetAside changed(int n) const {
        return {dir.file(QStringLiteral("pomelk_ユーザーメモ.changed-%1.txt").arg(n)),
                MemoFile::SetAside::Changed};
    }

    ScratchDir dir;
};

} // namespace pomelk::test
