/*
 * Decodes the set's JPEG files into 0xRRGGBB arrays once, at construction, and then answers which
 * of them a client-area screenshot shows. identify tries candidates outward from a hint and asks
 * differingPixels about each one, which stops counting once the limit is passed. closestPair
 * compares the pictures with one another, to check that the tolerances keep them apart. Every
 * comparison goes through differs, one channel at a time.
 */
#include "harness/pictureset.h"

#include <QImage>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace harness {

namespace {

// True when any of the three 8-bit channels differs by more than tolerance; blue is at shift 0,
// green at 8 and red at 16, and the top byte is ignored. E.g. 0x102030 against 0x102050 with
// tolerance 24: blue differs by 0x50 - 0x30 = 32, so true.
bool differs(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xffU);
        const int cb = static_cast<int>((b >> shift) & 0xffU);
        if (std::abs(ca - cb) > tolerance)
            return true;
    }
    return false;
}

} // namespace

PictureSet::PictureSet(const std::string& directory)
{
    for (int i = 0; i < count; ++i) {
        // Two-digit names, 00.jpg to 20.jpg: the leading zero is added only below 10.
        const std::string path = directory + "/" + (i < 10 ? "0" : "") + std::to_string(i) + ".jpg";
        QImage image(QString::fromStdString(path));
        if (image.isNull())
            throw std::runtime_error("cannot decode " + path);
        if (image.width() != pictureWidth || image.height() != pictureHeight)
            throw std::runtime_error(path + " is not 400 x 700");
        // RGB32 gives every scanline 32-bit pixels that can be read as QRgb, whatever the JPEG
        // decoded to; the mask below drops the alpha byte, so stored pixels compare as 0xRRGGBB.
        image = image.convertToFormat(QImage::Format_RGB32);
        auto& pixels = pictures_[static_cast<std::size_t>(i)];
        pixels.resize(static_cast<std::size_t>(pictureWidth * pictureHeight));
        for (int y = 0; y < pictureHeight; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < pictureWidth; ++x)
                pixels[static_cast<std::size_t>(y * pictureWidth + x)] = row[x] & 0xffffffU;
        }
    }
}

int PictureSet::differingPixels(const Screenshot& shot, int i, int limit) const
{
    // A screenshot too small to hold the bordered picture cannot match: returning limit + 1 makes
    // callers treat it as a mismatch without indexing past its pixels.
    if (shot.width < clientWidth || shot.height < clientHeight)
        return limit + 1;
    const auto& picture = pictures_[static_cast<std::size_t>(i)];
    int bad = 0;
    for (int y = 0; y < pictureHeight; ++y) {
        // Each picture row starts at (border, y + border) in the screenshot and steps by the
        // shot's own width, which may exceed the client width.
        const std::uint32_t* seen =
            &shot.pixels[static_cast<std::size_t>((y + border) * shot.width + border)];
        const std::uint32_t* want = &picture[static_cast<std::size_t>(y * pictureWidth)];
        // Only the visible columns are compared. The && counts a pixel only when it differs, and
        // the method returns as soon as the count reaches limit + 1, so a clear mismatch costs
        // little.
        for (int x = 0; x < visibleWidth; ++x)
            if (differs(seen[x], want[x], channelTolerance) && ++bad > limit)
                return bad;
    }
    return bad;
}

std::optional<int> PictureSet::identify(const Screenshot& shot, int hint) const
{
    // The likeliest pictures first: the one shown before and its neighbours.
    for (int k = 0; k < count; ++k) {
        // Offsets run 0, +1, -1, +2, -2 and so on: k = 3 gives (3 + 1) / 2 = 2, and k = 4 gives
        // -2. With count = 21, k up to 20 reaches ±10, so each picture is tried exactly once.
        const int offset = (k % 2 == 1) ? (k + 1) / 2 : -(k / 2);
        // The double modulo keeps a negative sum in range: hint 0 with offset -2 gives (-2 % 21 +
        // 21) % 21 = 19.
        const int i = ((hint + offset) % count + count) % count;
        if (differingPixels(shot, i, pixelTolerance) <= pixelTolerance)
            return i;
    }
    return std::nullopt;
}

// Compares every pair i < j in full (210 pairs for 21 pictures), with no early stop, and keeps the
// first pair with the lowest count in a and b.
int PictureSet::closestPair(int& a, int& b) const
{
    int fewest = std::numeric_limits<int>::max();
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            int bad = 0;
            const auto& p = pictures_[static_cast<std::size_t>(i)];
            const auto& q = pictures_[static_cast<std::size_t>(j)];
            for (int y = 0; y < pictureHeight; ++y)
                for (int x = 0; x < visibleWidth; ++x) {
                    const auto at = static_cast<std::size_t>(y * pictureWidth + x);
                    // Twice the tolerance, because a screenshot within channelTolerance of each of
                    // two pictures leaves those pictures at most 2 * channelTolerance apart per
                    // channel.
                    bad += differs(p[at], q[at], 2 * channelTolerance) ? 1 : 0;
                }
            if (bad < fewest) {
                fewest = bad;
                a = i;
                b = j;
            }
        }
    return fewest;
}

} // namespace harness
