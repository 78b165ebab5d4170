#include "viewer/image1.h"

#include "qtreference.h"

#include <gtest/gtest.h>

namespace {

// Pixels whose 32 bits differ, the byte Format_RGB32 leaves unused included.
int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const quint32*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += p[x] == q[x] ? 0 : 1;
    }
    return differing;
}

} // namespace

// The program decodes its pictures with TurboJPEG, not with Qt's reader;
// with the default flags both give the very same pixels.
TEST(Image1, HoldersCarryTheEmbeddedPicturesInOrderPixelForPixelAsQtDecodesThem)
{
    const viewer::Image1 holders = viewer::Image1::embedded();
    for (int i = 0; i < viewer::Image1::count; ++i) {
        const QImage qt = qtReference(i);
        ASSERT_FALSE(qt.isNull()) << "holder " << i;
        const QImage held = holders.picture(i).toImage();
        ASSERT_EQ(held.size(), QSize(400, 700)) << "holder " << i;
        ASSERT_EQ(held.format(), QImage::Format_RGB32) << "holder " << i;
        EXPECT_EQ(differingPixels(held, qt), 0) << "holder " << i;
    }
}
