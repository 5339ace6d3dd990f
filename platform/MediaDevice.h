#pragma once

#include <QString>
#include <memory>

namespace pomelk {

// The system's sound service with one file loaded (TMediaPlayerLinux.cpp: SDL2_mixer,
// TMediaPlayerWindows.cpp: the media control interface). Destroyed, it stops the sound and
// lets the device and the file go.
class MediaDevice {
public:
    virtual ~MediaDevice() = default;
    // Starts the file from its beginning and returns while it sounds.
    virtual void play() = 0;
};

// Opens the audio device and loads the file. Throws EMediaError with the service's text.
std::unique_ptr<MediaDevice> openMediaDevice(const QString& fileName);

} // namespace pomelk
