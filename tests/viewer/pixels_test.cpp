#include "windowfixture.h"

#include <QPalette>

namespace {

// The picture is drawn unscaled from a pixmap the holder made, so every
// pixel shown must equal the picture's own.
constexpr int tolerance = 0;

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class PixelsShown : public WindowTickedByTheTest, public testing::WithParamInterface<int> {};

} // namespace

// Ticks from the activation's end: none shows the overview, one picture 8,
// thirteen picture 20, fourteen picture 1.
TEST_P(PixelsShown, ClientRowsAndColumnsShowThePictureShiftedByTheBorder)
{
    for (int ticks = GetParam(); ticks > 0; --ticks)
        korvan->tick();
    const int shown = shownPicture(*korvan);
    ASSERT_GE(shown, 0);
    const QImage picture = korvan->image1().picture(shown).toImage();
    const QImage client = korvan->grab().toImage();
    ASSERT_EQ(client.size(), QSize(400, 702));

    int wrong = 0;
    for (int y = 2; y < 702; ++y) {
        for (int x = 2; x < 400; ++x)
            wrong += near(client.pixel(x, y), picture.pixel(x - 2, y - 2)) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    // The far edges named: client row 701 is picture row 699, client column
    // 399 is picture column 397.
    EXPECT_TRUE(near(client.pixel(399, 701), picture.pixel(397, 699)));
    EXPECT_TRUE(near(client.pixel(2, 2), picture.pixel(0, 0)));

    // The top two rows and the left two columns are the sunken border: dark
    // outside, darkest inside.
    const QPalette palette = korvan->picture1().palette();
    const QRgb outer = palette.color(QPalette::Dark).rgb();
    const QRgb inner = palette.color(QPalette::Shadow).rgb();
    int wrongBorder = 0;
    for (int x = 0; x < 400; ++x) {
        wrongBorder += near(client.pixel(x, 0), outer) ? 0 : 1;
        wrongBorder += near(client.pixel(x, 1), x == 0 ? outer : inner) ? 0 : 1;
    }
    for (int y = 0; y < 702; ++y) {
        wrongBorder += near(client.pixel(0, y), outer) ? 0 : 1;
        wrongBorder += near(client.pixel(1, y), y == 0 ? outer : inner) ? 0 : 1;
    }
    EXPECT_EQ(wrongBorder, 0);
    EXPECT_NE(outer, inner);
}

INSTANTIATE_TEST_SUITE_P(AfterTicks, PixelsShown, testing::Values(0, 1, 13, 14));
