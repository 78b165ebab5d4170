// The decoding runs before the program makes its application object, so its
// test makes none either; the thread sanitizer pass runs it on its own.

#include "viewer/picturedecoding.h"

#include "qtreference.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(PictureDecoding, EveryPictureComesOutInOrderAsQtDecodesItAndOutlivesTheDecoding)
{
    // The decoding and its workers are gone before the pixels are read.
    const auto pictures = viewer::PictureDecoding().take();
    for (int i = 0; i < viewer::Image1::count; ++i) {
        const QImage qt = qtReference(i);
        ASSERT_FALSE(qt.isNull()) << "picture " << i;
        const QImage& decoded = pictures[static_cast<std::size_t>(i)];
        ASSERT_EQ(decoded.size(), qt.size()) << "picture " << i;
        ASSERT_EQ(decoded.format(), QImage::Format_RGB32) << "picture " << i;
        ASSERT_EQ(decoded.bytesPerLine(), qt.bytesPerLine()) << "picture " << i;
        // All 32 bits of each pixel, the byte Format_RGB32 leaves unused too.
        EXPECT_TRUE(
            std::equal(decoded.constBits(), decoded.constBits() + decoded.sizeInBytes(), qt.constBits()))
            << "picture " << i;
    }
}
