// Between two section views only the moving parts change: outside columns 37
// to 362 and rows 51 to 670 all twenty are one picture.

#include "picturefile.h"
#include "sectionview.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr int left = 37, right = 362, top = 51, bottom = 670;

bool insideMovingRegion(int x, int y)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The 16 x 16 blocks of the stored stream that the moving region touches.
bool insideTouchedBlock(int x, int y)
{
    return x >= left / 16 * 16 && x < (right / 16 + 1) * 16 && y >= top / 16 * 16 &&
           y < (bottom / 16 + 1) * 16;
}

// Section views 2 to 20, as picture(i) gives them, equal view 1 wherever
// inside(x, y) is false.
template <typename Inside, typename Picture> void expectAlikeOutside(Inside inside, Picture picture)
{
    const QImage first = picture(1);
    ASSERT_FALSE(first.isNull());
    for (int i = 2; i <= 20; ++i) {
        const QImage other = picture(i);
        ASSERT_FALSE(other.isNull()) << "picture " << i;
        int differ = 0;
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 400; ++x)
                if (!inside(x, y) && first.pixel(x, y) != other.pixel(x, y))
                    ++differ;
        EXPECT_EQ(differ, 0) << "picture " << i << " against picture 1";
    }
}

TEST(FixedRegion, RendersAreExactlyAlikeOutsideTheMovingRegion)
{
    expectAlikeOutside(insideMovingRegion, [](int i) { return renderSectionView(18.0 * (i - 1)); });
}

TEST(FixedRegion, RendersDifferInsideTheMovingRegion)
{
    // The moving parts do move: neighbours differ, and the turn closes on itself.
    const QImage a = renderSectionView(0.0), b = renderSectionView(18.0), full = renderSectionView(360.0);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, full);
}

TEST(FixedRegion, StoredPicturesAreExactlyAlikeOutsideTheBlocksItTouches)
{
    expectAlikeOutside(insideTouchedBlock, [](int i) { return decodePicture(assetPath(i), false).image; });
}

} // namespace
