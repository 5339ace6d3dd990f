/*
 * Answers from the media device's current mode, so heardSound() holds only during playback.
 */
#include "AudioProbe.h"
#include "support/MciDevices.h"

namespace pomelk::test {

AudioProbe::AudioProbe() = default;

bool AudioProbe::ready() const {
    return true;
}

bool AudioProbe::heardSound() const {
    return mciDeviceMode() == u"playing";
}

} // namespace pomelk::test
