#pragma once

#include "StoreTestSupport.h"
#include "store/FileAccessSystem.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace pomelk::test {

// A file in a fresh folder, and the bytes it first holds. The pauses before the file access
// tries a held file again are counted, not waited out; atPause runs at each, with its number.
class FileAccess : public testing::Test {
protected:
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("pomelk_ユーザーメモ.txt"));
    const QByteArray old = QByteArrayLiteral("old text");
    int pauses = 0;
    std::function<void(int)> atPause;

private:
    const os::Seam pause_{{.pause = [this] {
        ++pauses;
        if (atPause)
            atPause(pauses);
    }}};
};

} // namespace pomelk::test
