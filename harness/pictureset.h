#pragma once

#include "harness/screenshot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace harness {

// The 21 pictures as decoded from assets/, and which of them a screenshot
// of the client area shows. Picture pixel (0, 0) lands on client pixel
// (2, 2), inside the picture area's border; the window cuts off the last
// two picture columns.
class PictureSet {
public:
    static constexpr int count = 21;
    static constexpr int pictureWidth = 400;
    static constexpr int pictureHeight = 700;
    static constexpr int clientWidth = 400;
    static constexpr int clientHeight = 702;
    static constexpr int border = 2;
    static constexpr int visibleWidth = clientWidth - border; // picture columns 0..397

    // A pixel whose channels differ by more than this counts as a different
    // pixel; decoders may round a few levels apart, nothing more.
    static constexpr int channelTolerance = 24;
    // A screenshot shows a picture when at most this many visible pixels
    // differ from it.
    static constexpr int pixelTolerance = 40;

    explicit PictureSet(const std::string& directory);

    // Which picture the screenshot shows, if any. Candidates near `hint`
    // are tried first; the answer does not depend on it.
    std::optional<int> identify(const Screenshot& shot, int hint = 0) const;
    // Visible pixels of the screenshot that differ from picture i, counted
    // up to `limit` + 1.
    int differingPixels(const Screenshot& shot, int i, int limit) const;
    // The fewest visible pixels in which two pictures differ, counted with
    // twice the channel tolerance: above 2 * pixelTolerance, no screenshot
    // can show two pictures at once.
    int closestPair(int& a, int& b) const;

private:
    std::array<std::vector<std::uint32_t>, count> pictures_;
};

} // namespace harness
