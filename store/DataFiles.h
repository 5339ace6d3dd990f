#pragma once

#include <QString>
#include <functional>

namespace pomelk {

// Where the clock keeps its files. A portable copy, in a folder of its own that it may write,
// keeps everything beside the executable. An installed copy (one whose folder holds the
// marker that the install puts there) never writes into its own folder, whoever runs it, and
// neither does a copy in a folder where it cannot make a file (a read-only mount or share,
// Program Files, a folder that Controlled Folder Access guards): the settings and memo
// files, under the same names, live in the user's data folder then, as Windows sends a
// program's writes to a per-user store when the program's own folder may not be written.
struct DataFiles {
    QString folder; // the settings and memo files' folder
    QString settingsPath;
    QString memoPath;
    QString programSound; // the alarm sound beside the executable
    // The user's data folder, which also takes what cannot be saved where it belongs.
    QString userFolder;
    bool inUserFolder = false;
    // The settings and memo files beside the executable, which a copy that keeps its files
    // in the user's data folder carries over there once.
    QString programSettingsPath;
    QString programMemoPath;

    // The alarm sound to play, looked for at each alarm: a sound that the user put into the
    // user's data folder takes the place of the one beside the executable.
    QString alarmSoundPath() const;
};

// Removes the file at the path; false when it could not.
using RemoveFile = std::function<bool(const QString& path)>;

// Whether files can be made in the folder, found out by making one of a name of its own
// there: asking for the folder's permissions does not tell everywhere. Decided on the make
// alone. The file is then removed with remove (QFile::remove when empty), as well as can be:
// one that cannot be removed at once (a virus scanner holds it) is left to the next look at
// the folder, which removes what earlier looks left.
bool canMakeFilesIn(const QString& folder, const RemoveFile& remove = {});

// The files of the executable at exePath. Whether the program's folder takes files is found
// out by canMakeFilesIn, with remove. userFolder is the user's data folder for the program:
// $XDG_DATA_HOME/pomelk (by default ~/.local/share/pomelk) on Linux, %APPDATA%\Pomelk on
// Windows.
DataFiles chooseDataFiles(const QString& exePath, const QString& userFolder,
                          const RemoveFile& remove = {});

// The file beside an installed executable that tells it from a portable copy.
inline constexpr char kInstalledMarker[] = "installed-copy";

// Makes the user's data folder, readable by its owner only, when it does not exist yet. When
// it holds neither a settings file nor a memo, the ones lying beside the executable are
// copied into it, so that a copy whose folder became read-only finds them; the originals
// stay as they are. Throws EFCreateError when the folder cannot be made, and the errors of
// reading and writing the files when one cannot be carried over.
void makeDataFolder(const DataFiles& files);

} // namespace pomelk
