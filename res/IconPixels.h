#pragma once

#include <cstdint>
#include <span>

namespace pomelk {

// An image of an icon as 32-bit ARGB pixels, row by row: the form X11 takes a window's icon
// in, made from the PNGs in res/icons when the program is built, so that starting the program
// neither decodes nor converts an image.
struct IconImage {
    int size; // width and height
    const std::uint32_t* pixels;
};

extern const std::span<const IconImage> appIconImages;
extern const std::span<const IconImage> dialogIconImages;

} // namespace pomelk
