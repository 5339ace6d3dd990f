#pragma once

#include <QTemporaryDir>

namespace pomelk::test {

// What the alarm player sends to the audio device, seen through each system's own sound
// service: on Linux SDL's disk driver writes the decoded samples to a file; on Windows the
// media control interface tells what its device is doing. Made before the first alarm rings.
class AudioProbe {
public:
    AudioProbe();

    bool ready() const;

    // Whether the player has sent anything but silence to the device.
    bool heardSound() const;

private:
    QTemporaryDir dir_; // the disk driver's output on Linux
};

} // namespace pomelk::test
