#include "DataFilesFixture.h"
#include "StoreTestSupport.h"
#include "store/DataFiles.h"
#include "store/Errors.h"

#include <gtest/gtest.h>

using namespace pomelk;
using namespace pomelk::test;

namespace {

// The system's answer differs by version (a path through a file is "not found" or "denied"),
// so only the error and the folder it names are checked.
TEST_F(Folders, ADataFolderThatCannotBeMadeFails) {
    writeBytes(dir.file(QStringLiteral("file")), "");
    DataFiles files;
    files.inUserFolder = true;
    files.folder = dir.file(QStringLiteral("file/pomelk"));
    try {
        makeDataFolder(files);
        ADD_FAILURE() << "made a folder inside a file";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.message().startsWith(EFCreateError(files.folder, QString()).message()))
            << e.what();
    }
}

} // namespace
