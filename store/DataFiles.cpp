#include "DataFiles.h"

#include "Errors.h"
#include "FileAccess.h"
#include "FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace pomelk {
namespace {

const QString kSoundName = QStringLiteral("AlarmSound.mp3");

} // namespace

QString DataFiles::alarmSoundPath() const {
    const QString usersSound = folder + u'/' + kSoundName;
    return inUserFolder && fileExists(usersSound) ? usersSound : programSound;
}

DataFiles chooseDataFiles(const QString& exePath, const QString& dataHome) {
    const QString programFolder = QFileInfo(exePath).absolutePath();
    DataFiles files;
    files.programSound = programFolder + u'/' + kSoundName;
    // Asks the system itself, so a read-only mount counts as well as the folder's permissions.
    if (QFileInfo(programFolder).isWritable()) {
        files.folder = programFolder;
        files.settingsPath = settingsFilePath(exePath);
        files.memoPath = memoFilePath(exePath);
        return files;
    }
    files.inUserFolder = true;
    files.folder = QDir::cleanPath(dataHome + QStringLiteral("/pomelk"));
    files.settingsPath = files.folder + u'/' + QFileInfo(settingsFilePath(exePath)).fileName();
    files.memoPath = files.folder + u'/' + QFileInfo(memoFilePath(exePath)).fileName();
    return files;
}

void makeDataFolder(const DataFiles& files) {
    if (!files.inUserFolder || QFileInfo(files.folder).isDir())
        return;
    QDir().mkpath(QFileInfo(files.folder).absolutePath());
    if (::mkdir(QFile::encodeName(files.folder).constData(), 0700) != 0 && errno != EEXIST)
        throw EFCreateError(files.folder, systemErrorText(errno));
}

} // namespace pomelk
