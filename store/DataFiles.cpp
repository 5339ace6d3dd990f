#include "DataFiles.h"

#include "Errors.h"
#include "FileAccess.h"
#include "FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <utility>
#include <vector>

namespace pomelk {
namespace {

const QString kSoundName = QStringLiteral("AlarmSound.mp3");

// Whether a file can be made and removed in the folder, found out by doing so. Asking for the
// folder's permissions does not tell everywhere: Windows calls every existing folder
// writable, whatever its ACL, a read-only share or Controlled Folder Access let through.
bool canMakeFilesIn(const QString& folder) {
    QFile probe(folder + QStringLiteral("/pomelk-probe-") +
                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp"));
    return probe.open(QIODevice::WriteOnly | QIODevice::NewOnly) && probe.remove();
}

} // namespace

QString DataFiles::alarmSoundPath() const {
    const QString usersSound = folder + u'/' + kSoundName;
    return inUserFolder && fileExists(usersSound) ? usersSound : programSound;
}

DataFiles chooseDataFiles(const QString& exePath, const QString& userFolder) {
    const QString programFolder = QFileInfo(exePath).absolutePath();
    DataFiles files;
    files.userFolder = QDir::cleanPath(userFolder);
    files.programSound = programFolder + u'/' + kSoundName;
    // The name rule looks for the system's own separators; Qt hands out and takes "/".
    const QString nativeExe = QDir::toNativeSeparators(exePath);
    files.programSettingsPath = QDir::fromNativeSeparators(settingsFilePath(nativeExe));
    files.programMemoPath = QDir::fromNativeSeparators(memoFilePath(nativeExe));
    const bool installed =
        QFileInfo::exists(programFolder + u'/' + QLatin1StringView(kInstalledMarker));
    if (!installed && canMakeFilesIn(programFolder)) {
        files.folder = programFolder;
        files.settingsPath = files.programSettingsPath;
        files.memoPath = files.programMemoPath;
        return files;
    }
    files.inUserFolder = true;
    files.folder = files.userFolder;
    files.settingsPath = files.folder + u'/' + QFileInfo(files.programSettingsPath).fileName();
    files.memoPath = files.folder + u'/' + QFileInfo(files.programMemoPath).fileName();
    return files;
}

void makeDataFolder(const DataFiles& files) {
    if (!files.inUserFolder)
        return;
    makeOwnFolder(files.folder);
    if (fileExists(files.settingsPath) || fileExists(files.memoPath))
        return;
    // Both read before either is written, so that a file that cannot be read carries nothing
    // over and the next start tries again; the memo, which matters more, is written first.
    std::vector<std::pair<QString, QByteArray>> carried;
    for (const auto& [from, to] : {std::pair{files.programMemoPath, files.memoPath},
                                   std::pair{files.programSettingsPath, files.settingsPath}}) {
        if (!from.isEmpty() && fileExists(from))
            carried.emplace_back(to, readWholeFile(from));
    }
    // Copied as they are, whatever they hold: the memo and the settings file read them. A
    // file that a running clock saved there meanwhile is never replaced.
    for (const auto& file : carried) {
        writeWholeFile(file.first, file.second, [&file](const LockedFile&) {
            throw EFCreateError(file.first, systemErrorText(EEXIST));
        });
    }
}

} // namespace pomelk
