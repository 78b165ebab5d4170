#pragma once

#include <QImage>
#include <QPixmap>

#include <array>

namespace viewer {

// The hidden picture holders Image1(0) to Image1(20). Each carries one
// picture for the whole run and hands out shared references to it; none is
// ever shown.
class Image1 {
public:
    static constexpr int count = 21;

    // The pictures built into the program, decoded on the spot; the program
    // itself starts a PictureDecoding earlier, before the platform starts.
    [[nodiscard]] static Image1 embedded();

    // Holders for pictures decoded already (the tests make their own).
    explicit Image1(std::array<QImage, count> pictures);

    // The picture of holder i, 0 to 20.
    [[nodiscard]] const QPixmap& picture(int i) const;

private:
    std::array<QPixmap, count> pictures;
};

} // namespace viewer
