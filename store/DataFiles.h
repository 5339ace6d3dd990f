#pragma once

#include <QString>

namespace pomelk {

// Where the clock keeps its files. Beside the executable whenever its folder is writable, so
// a copy of the program in a folder of its own keeps everything there. Otherwise (a system
// install, a read-only mount) the settings and memo files, under the same names, live in the
// user's data folder, as Windows sends a program's writes to a per-user store when the
// program's own folder may not be written.
struct DataFiles {
    QString folder; // the settings and memo files' folder
    QString settingsPath;
    QString memoPath;
    QString programSound; // the alarm sound beside the executable
    bool inUserFolder = false;

    // The alarm sound to play, looked for at each alarm: a sound that the user put into the
    // user's data folder takes the place of the one beside the executable.
    QString alarmSoundPath() const;
};

// The files of the executable at exePath. dataHome is the user's data home
// ($XDG_DATA_HOME, by default ~/.local/share); the user's data folder is "pomelk" in it.
DataFiles chooseDataFiles(const QString& exePath, const QString& dataHome);

// Makes the user's data folder, readable by its owner only, when it does not exist yet.
// Throws EFCreateError when it cannot be made.
void makeDataFolder(const DataFiles& files);

} // namespace pomelk
