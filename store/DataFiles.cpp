#include "DataFiles.h"

#include "Errors.h"
#include "FileAccess.h"
#include "FileNames.h"
#include "MemoFile.h"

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

const QString kProbePrefix = QStringLiteral("pomelk-probe-");
const QString kProbeSuffix = QStringLiteral(".tmp");

// Told by its prefix and suffix rather than by a wildcard name filter, which Qt turns into a
// regular expression: compiling one at every start pages in 0.4 MB of the expression library.
// Without regard to case, as Qt's name filters match.
bool isProbe(const QString& name) {
    return name.startsWith(kProbePrefix, Qt::CaseInsensitive) &&
           name.endsWith(kProbeSuffix, Qt::CaseInsensitive);
}

} // namespace

// Windows calls every existing folder writable, whatever its ACL, a read-only share or
// Controlled Folder Access let through; only a file made there tells.
bool canMakeFilesIn(const QString& folder, const RemoveFile& remove) {
    const RemoveFile removeFile =
        remove ? remove : RemoveFile([](const QString& path) { return QFile::remove(path); });
    const QString name =
        kProbePrefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + kProbeSuffix;
    {
        QFile probe(folder + u'/' + name);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
    }
    // This probe and any that an earlier look could not remove; a failure counts for nothing.
    QStringList probes =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    probes.removeIf([](const QString& entry) { return !isProbe(entry); });
    for (const QString& probe : probes)
        removeFile(folder + u'/' + probe);
    if (!probes.contains(name))
        removeFile(folder + u'/' + name);
    return true;
}

QString DataFiles::alarmSoundPath() const {
    const QString usersSound = folder + u'/' + kSoundName;
    return inUserFolder && fileStamp(usersSound) ? usersSound : programSound;
}

DataFiles chooseDataFiles(const QString& exePath, const QString& userFolder,
                          const RemoveFile& remove) {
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
    if (!installed && canMakeFilesIn(programFolder, remove)) {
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
    if (fileStamp(files.settingsPath) || fileStamp(files.memoPath))
        return;
    // Both read before either is written, so that a file that cannot be read carries nothing
    // over and the next start tries again; the memo, which matters more, is written first.
    std::vector<std::pair<QString, QByteArray>> carried;
    for (const auto& [from, to] : {std::pair{files.programMemoPath, files.memoPath},
                                   std::pair{files.programSettingsPath, files.settingsPath}}) {
        // As much as the memo takes, the larger of the two.
        if (auto bytes = from.isEmpty() ? std::nullopt : readWholeFile(from, kMaxMemoBytes))
            carried.emplace_back(to, std::move(*bytes));
    }
    // Copied as they are, whatever they hold: the memo and the settings file read them. A
    // file that a running clock saved there meanwhile is never replaced.
    for (const auto& file : carried) {
        writeWholeFile(file.first, file.second, [&file](const LockedFile&) -> bool {
            throw EFCreateError(file.first, systemErrorText(EEXIST));
        });
    }
}

} // namespace pomelk
