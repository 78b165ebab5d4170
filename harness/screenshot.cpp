/*
 * Copies an X image into a Screenshot as 0xRRGGBB per pixel, sized to the image.
 */
#include "harness/screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace harness {

void copyPixels(const XImage& image, Screenshot& shot)
{
    shot.width = image.width;
    shot.height = image.height;
    shot.pixels.resize(static_cast<std::size_t>(shot.width * shot.height));
    // When each pixel is a 32-bit word with the 0xRRGGBB masks, rows are read straight from the
    // data; any other layout goes through XGetPixel, one pixel at a time. Either way the top byte
    // is masked off.
    const bool direct = image.bits_per_pixel == 32 && image.red_mask == 0xff0000 &&
                        image.green_mask == 0xff00 && image.blue_mask == 0xff;
    // XGetPixel takes no const image, though it only reads.
    auto& readable = const_cast<XImage&>(image);
    for (int y = 0; y < shot.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.data + y * image.bytes_per_line);
        for (int x = 0; x < shot.width; ++x)
            shot.pixels[static_cast<std::size_t>(y * shot.width + x)] =
                (direct ? row[x] : static_cast<std::uint32_t>(XGetPixel(&readable, x, y))) & 0xffffffU;
    }
}

} // namespace harness
