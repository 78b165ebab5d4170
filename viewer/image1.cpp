#include "viewer/image1.h"

#include "viewer/picturedecoding.h"

#include <utility>

namespace viewer {

Image1 Image1::embedded()
{
    return Image1(PictureDecoding().take());
}

Image1::Image1(std::array<QImage, count> images)
{
    // Moved in, an image becomes its pixmap without a copy of its pixels.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = QPixmap::fromImage(std::move(images[i]));
}

const QPixmap& Image1::picture(int i) const
{
    return pictures.at(static_cast<std::size_t>(i));
}

} // namespace viewer
