#pragma once

#include "harness/screenshot.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace harness {

// The screen of a private Xvfb read straight from the file the server keeps
// its framebuffer in: looking costs the server nothing, so a probe may look
// often while it measures a program that talks to that server.
class Framebuffer {
public:
    explicit Framebuffer(const std::string& path);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    int width() const { return width_; }
    int height() const { return height_; }
    // 0xRRGGBB at screen position (x, y).
    std::uint32_t pixel(int x, int y) const;
    // A width x height rectangle from screen position (x, y), which must lie
    // on the screen.
    Screenshot grab(int x, int y, int width, int height) const;

private:
    void* map_ = nullptr;
    std::size_t size_ = 0;
    const unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
    std::size_t bytesPerLine_ = 0;
};

} // namespace harness
