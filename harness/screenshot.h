#pragma once

#include <cstdint>
#include <vector>

struct _XImage;

namespace harness {

// What the screen shows of a window's client area, 0xRRGGBB per pixel.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The pixels of an image read from the X server, into `shot`.
void copyPixels(const _XImage& image, Screenshot& shot);

} // namespace harness
