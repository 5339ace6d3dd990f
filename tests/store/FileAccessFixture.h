#pragma once

#include "StoreTestSupport.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace pomelk::test {

// A file in a fresh folder, and the bytes it first holds.
class FileAccess : public testing::Test {
protected:
    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("pomelk_ユーザーメモ.txt"));
    const QByteArray old = QByteArrayLiteral("old text");
};

} // namespace pomelk::test
