#pragma once

#include <cstdint>
#include <span>

namespace pomelk {

// An image of an icon as premultiplied 32-bit ARGB pixels, row by row: the form Qt draws and
// hands to the window system in, made from the PNGs in res/icons when the program is built,
// so that starting it decodes no image.
struct IconImage {
    int size; // width and height
    const std::uint32_t* pixels;
};

extern const std::span<const IconImage> appIconImages;
extern const std::span<const IconImage> dialogIconImages;

} // namespace pomelk
