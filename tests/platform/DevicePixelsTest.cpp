#include "platform/DevicePixels.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace pomelk;

namespace {

// One length both ways at one scale: the figures that decide where a window stands and what
// the settings file keeps.
struct LengthCase {
    double scale;
    int independent;
    int device;  // the independent length in device pixels
    int device2; // a device length ...
    int back;    // ... in independent pixels
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.scale << ": " << c.independent << " -> " << c.device << ", " << c.device2 << " -> "
        << c.back;
}

class DevicePixelLengths : public testing::TestWithParam<LengthCase> {};

TEST_P(DevicePixelLengths, RoundOnceHalvesAwayFromZero) {
    const LengthCase& c = GetParam();
    EXPECT_EQ(toDevicePixels(c.independent, c.scale), c.device);
    EXPECT_EQ(fromDevicePixels(c.device2, c.scale), c.back);
    // Negative lengths (places left of or above the screen's origin) mirror the positive ones.
    EXPECT_EQ(toDevicePixels(-c.independent, c.scale), -c.device);
    EXPECT_EQ(fromDevicePixels(-c.device2, c.scale), -c.back);
}

INSTANTIATE_TEST_SUITE_P(Table, DevicePixelLengths,
                         testing::Values(LengthCase{1.0, 300, 300, 301, 301},
                                         LengthCase{1.25, 300, 375, 413, 330},
                                         LengthCase{1.25, 302, 378, 374, 299}, // 377.5, 299.2
                                         LengthCase{1.5, 301, 452, 451, 301},  // 451.5, 300.67
                                         LengthCase{1.5, 1, 2, 3, 2},          // 1.5, 2
                                         LengthCase{1.75, 330, 578, 524, 299}, // 577.5, 299.43
                                         LengthCase{2.0, 300, 600, 601, 301},  // 300.5
                                         LengthCase{2.5, 3, 8, 7, 3}));        // 7.5, 2.8

// Places are counted from the screen's top-left corner, which both kinds of pixel share; sizes,
// margins and rectangles convert each figure on its own.
TEST(DevicePixels, PlacesCountFromTheScreensOrigin) {
    const QPoint origin(1920, -120);
    EXPECT_EQ(toDevicePixels(QPoint(2221, -100), 1.5, origin), QPoint(2372, -90));
    EXPECT_EQ(fromDevicePixels(QPoint(2372, -90), 1.5, origin), QPoint(2221, -100));
    EXPECT_EQ(toDevicePixels(QPoint(1919, -121), 1.5, origin), QPoint(1918, -122));
    EXPECT_EQ(toDevicePixels(QRect(300, 200, 301, 330), 1.5, QPoint()), QRect(450, 300, 452, 495));
    EXPECT_EQ(toDevicePixels(QRect(2221, -100, 301, 330), 1.5, origin), QRect(2372, -90, 452, 495));
    EXPECT_EQ(toDevicePixels(QSize(301, 329), 1.5), QSize(452, 494));
    EXPECT_EQ(fromDevicePixels(QSize(451, 494), 1.5), QSize(301, 329));
    EXPECT_EQ(toDevicePixels(QMargins(1, 21, 3, 5), 1.5), QMargins(2, 32, 5, 8));
    EXPECT_EQ(fromDevicePixels(QMargins(1, 32, 5, 8), 1.5), QMargins(1, 21, 3, 5));
}

// Every place on a screen at an origin off the corner, converted to device pixels and back, at
// each scale that desktops offer: a place stored from device pixels comes back unchanged.
class DevicePixelRoundTrip : public testing::TestWithParam<double> {};

TEST_P(DevicePixelRoundTrip, PlacesComeBackExactly) {
    const double scale = GetParam();
    const QPoint origin(1920, -120);
    for (int x = -300; x <= 300; ++x) {
        const QPoint place = origin + QPoint(x, -x / 2);
        ASSERT_EQ(fromDevicePixels(toDevicePixels(place, scale, origin), scale, origin), place)
            << "at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DevicePixelRoundTrip,
                         testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0));

// A window of 300 x 330 device-independent pixels that moves onto a monitor of another scale,
// between two 1920 x 1080 monitors: where its client area goes.
struct RescaleCase {
    const char* what;
    QRect client; // device pixels, where the window manager put it
    double scale; // the scale of the monitor it has moved onto
    QRect screen; // that monitor, in device pixels
    QRect rescaled;
};

void PrintTo(const RescaleCase& c, std::ostream* os) {
    *os << c.what;
}

class RescaledClientArea : public testing::TestWithParam<RescaleCase> {};

TEST_P(RescaledClientArea, KeepsTheCornerWhileTheCentreStaysOnTheMonitor) {
    const RescaleCase& c = GetParam();
    const QRect rescaled = rescaledClientArea(c.client, QSize(300, 330), c.scale, c.screen);
    EXPECT_EQ(rescaled, c.rescaled);
    EXPECT_TRUE(c.screen.contains(rescaled.center()));
}

const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1920, 1080);

INSTANTIATE_TEST_SUITE_P(
    Table, RescaledClientArea,
    testing::Values(RescaleCase{"onto 200 % well inside", QRect(2101, 320, 300, 330), 2.0, kRight,
                                QRect(2101, 320, 600, 660)},
                    RescaleCase{"onto 100 % well inside", QRect(301, 220, 600, 660), 1.0, kLeft,
                                QRect(301, 220, 300, 330)},
                    // Its centre just across the border: grown from the corner, it would be back
                    // over the monitor it came from.
                    RescaleCase{"onto 200 % at the left, across the border",
                                QRect(1721, 290, 300, 330), 2.0, kLeft, QRect(1620, 290, 600, 660)},
                    RescaleCase{"onto 150 % at the left, across the border",
                                QRect(1700, 290, 300, 330), 1.5, kLeft, QRect(1695, 290, 450, 495)},
                    // Shrunk, its centre moves towards the corner and so stays.
                    RescaleCase{"onto 100 % at the left, across the border",
                                QRect(1620, 290, 600, 660), 1.0, kLeft, QRect(1620, 290, 300, 330)},
                    // The same with a monitor above another: moved up, not left.
                    RescaleCase{"onto 200 % above, across the border", QRect(100, 900, 300, 330),
                                2.0, kLeft, QRect(100, 750, 600, 660)}));

} // namespace
