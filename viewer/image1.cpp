#include "viewer/image1.h"

#include <QImageReader>
#include <QString>

#include <future>
#include <utility>

namespace viewer {

namespace {

QImage decode(int i)
{
    QImageReader reader(QStringLiteral(":/pictures/%1.jpg").arg(i, 2, 10, QLatin1Char('0')), "jpeg");
    // The native format of a shown picture, so that the pixmap made from it
    // in the window's thread needs no conversion.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

Image1 Image1::embedded()
{
    // Images may be made in any thread; pixmaps only in the window's.
    std::array<std::future<QImage>, count> decoding;
    for (int i = 0; i < count; ++i)
        decoding[static_cast<std::size_t>(i)] = std::async(std::launch::async, decode, i);
    std::array<QImage, count> decoded;
    for (std::size_t i = 0; i < decoding.size(); ++i)
        decoded[i] = decoding[i].get();
    return Image1(std::move(decoded));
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
