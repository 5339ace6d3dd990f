#include "AudioProbe.h"

#include <QFile>
#include <algorithm>

namespace pomelk::test {

namespace {

constexpr char kOutputName[] = "audio.raw";

} // namespace

// The audio device is opened once per process: every alarm plays to one file.
AudioProbe::AudioProbe() {
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir_.filePath(QLatin1StringView(kOutputName))));
}

bool AudioProbe::ready() const {
    return dir_.isValid();
}

bool AudioProbe::heardSound() const {
    QFile file(dir_.filePath(QLatin1StringView(kOutputName)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray samples = file.readAll();
    return std::any_of(samples.begin(), samples.end(), [](char b) { return b != 0; });
}

} // namespace pomelk::test
