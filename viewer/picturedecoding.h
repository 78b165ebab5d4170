#pragma once

#include "viewer/image1.h"

#include <QImage>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace viewer {

// The pictures built into the program, decoding on worker threads from the
// moment this is made. Made as the program's first step, before the
// platform starts up, the decoding runs while the platform does; then the
// holders take the pictures. Needs no application object.
class PictureDecoding {
public:
    // Throws std::bad_alloc when there is no memory for the pictures.
    PictureDecoding();
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

    // All 21 pictures in the holders' order and the shown format
    // (QImage::Format_RGB32), once decoded: this thread decodes those that
    // no worker has begun yet. A picture that cannot be decoded comes out
    // empty. Call once.
    [[nodiscard]] std::array<QImage, Image1::count> take();

private:
    void decodeWhatIsLeft();

    // The 21 pictures' pixels, one picture after another.
    unsigned char* pixels = nullptr;
    std::array<QImage, Image1::count> pictures;
    std::array<bool, Image1::count> decoded{};
    std::atomic<int> next{0};
    // Last, so that they stop before anything they use goes.
    std::vector<std::jthread> workers;
};

} // namespace viewer
