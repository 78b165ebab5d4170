// The section views as a person sees them: where the piston and the crank pin
// are at each picture's crank angle, which ports show, and the white ground.

#include "picturefile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace {

enum class Ports { open, rightTopOnly, covered };
enum class Window { covered, quarterOpen, halfOpen };

struct View {
    int picture;
    int pistonTopRow;
    Ports ports;
    Window window;
};

std::ostream& operator<<(std::ostream& out, const View& v)
{
    return out << "picture " << v.picture;
}

// Picture i: crank angle 18 (i - 1) degrees from straight down, anticlockwise.
constexpr View views[] = {
    {1, 207, Ports::open, Window::covered},          {2, 204, Ports::open, Window::covered},
    {3, 196, Ports::open, Window::covered},          {4, 183, Ports::open, Window::covered},
    {5, 164, Ports::rightTopOnly, Window::covered},  {6, 142, Ports::covered, Window::covered},
    {7, 117, Ports::covered, Window::quarterOpen},   {8, 92, Ports::covered, Window::halfOpen},
    {9, 71, Ports::covered, Window::halfOpen},       {10, 57, Ports::covered, Window::halfOpen},
    {11, 52, Ports::covered, Window::halfOpen},      {12, 57, Ports::covered, Window::halfOpen},
    {13, 71, Ports::covered, Window::halfOpen},      {14, 92, Ports::covered, Window::halfOpen},
    {15, 117, Ports::covered, Window::quarterOpen},  {16, 142, Ports::covered, Window::covered},
    {17, 164, Ports::rightTopOnly, Window::covered}, {18, 183, Ports::open, Window::covered},
    {19, 196, Ports::open, Window::covered},         {20, 204, Ports::open, Window::covered},
};

const QImage& decoded(int picture)
{
    static QImage cache[21];
    if (cache[picture].isNull())
        cache[picture] = decodePicture(assetPath(picture)).image;
    return cache[picture];
}

// First row of the piston's top edge in a column of the bore that no port
// crosses: where the light far wall gives way to the dark piston.
int pistonTopRow(const QImage& image)
{
    constexpr int column = 225;
    for (int y = 30; y < 300; ++y) {
        bool dark = true;
        for (int k = 0; k < 6 && dark; ++k)
            dark = luma(pixel(image, column, y + k)) < 100;
        if (dark)
            return y;
    }
    return -1;
}

// Rows of an arched port that show in one of its columns, from its top down.
int portRowsShowing(const QImage& image, int column)
{
    int rows = 0;
    for (int y = 150; y < 230; ++y)
        rows += isPortOpening(pixel(image, column, y)) ? 1 : 0;
    return rows;
}

int firstPortRow(const QImage& image, int column)
{
    for (int y = 150; y < 230; ++y)
        if (isPortOpening(pixel(image, column, y)))
            return y;
    return -1;
}

// The port window, columns 128-167 and rows 231-294, less its rounded corners' edge.
template <typename Pred> int windowCount(const QImage& image, Pred pred)
{
    int count = 0;
    for (int y = 234; y <= 291; ++y)
        for (int x = 131; x <= 164; ++x)
            count += pred(pixel(image, x, y)) ? 1 : 0;
    return count;
}
constexpr int windowArea = (291 - 234 + 1) * (164 - 131 + 1);

double windowOpenShare(const QImage& image)
{
    return 1.0 - double(windowCount(image, isPiston)) / windowArea;
}

class SectionView : public testing::TestWithParam<View> {
protected:
    const QImage& image() { return decoded(GetParam().picture); }
};

TEST_P(SectionView, PistonTopEdgeIsOnTheTablesRow)
{
    const int row = pistonTopRow(image());
    EXPECT_NEAR(row, GetParam().pistonTopRow, 1);
}

TEST_P(SectionView, CrankPinCentreFollowsTheCrankAngle)
{
    // Column 199.5 + 77.5 sin a, row 506.5 + 77.5 cos a; the pin's end is the
    // ochre disc inside the red big end, clear of the shaft end in front.
    const double a = 18.0 * (GetParam().picture - 1) * std::numbers::pi / 180.0;
    const double ex = 199.5 + 77.5 * std::sin(a);
    const double ey = 506.5 + 77.5 * std::cos(a);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = int(ey) - 24; y <= int(ey) + 24; ++y)
        for (int x = int(ex) - 24; x <= int(ex) + 24; ++x) {
            const double fromShaft = std::hypot(x - 199.5, y - 506.5);
            if (std::hypot(x - ex, y - ey) > 22 || fromShaft < 56 || !isOchre(pixel(image(), x, y)))
                continue;
            sx += x;
            sy += y;
            ++n;
        }
    ASSERT_GT(n, 600) << "no crank pin near column " << ex << ", row " << ey;
    EXPECT_NEAR(sx / n, ex, 1.0);
    EXPECT_NEAR(sy / n, ey, 1.0);
    // The big end surrounds it.
    for (int k = 0; k < 8; ++k) {
        const double b = a + k * std::numbers::pi / 4;
        const double x = ex + 27 * std::sin(b), y = ey + 27 * std::cos(b);
        if (std::hypot(x - 199.5, y - 506.5) > 58) {
            EXPECT_TRUE(isRod(pixel(image(), int(std::lround(x)), int(std::lround(y)))))
                << "big end at " << x << ", " << y;
        }
    }
}

TEST_P(SectionView, ArchedPortsShowWhileThePistonIsBelowThem)
{
    const int right = portRowsShowing(image(), 257);
    const int left = portRowsShowing(image(), 205);
    switch (GetParam().ports) {
    case Ports::open:
        EXPECT_GE(right, 15);
        EXPECT_GE(left, 5);
        EXPECT_NEAR(firstPortRow(image(), 257), 159, 1) << "top of the right-hand port";
        break;
    case Ports::rightTopOnly:
        EXPECT_GE(right, 1);
        EXPECT_LE(right, 12);
        EXPECT_EQ(left, 0);
        break;
    case Ports::covered:
        EXPECT_EQ(right, 0);
        EXPECT_EQ(left, 0);
        break;
    }
}

TEST_P(SectionView, PortWindowIsCoveredQuarterOrHalfOpen)
{
    const double open = windowOpenShare(image());
    switch (GetParam().window) {
    case Window::covered: EXPECT_LT(open, 0.03); break;
    case Window::quarterOpen:
        EXPECT_GT(open, 0.12);
        EXPECT_LT(open, 0.38);
        break;
    case Window::halfOpen:
        EXPECT_GT(open, 0.38);
        EXPECT_LT(open, 0.68);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures1To20, SectionView, testing::ValuesIn(views),
                         [](const testing::TestParamInfo<View>& param) {
                             return "Picture" + std::to_string(param.param.picture);
                         });

// Pictures i and 22 - i: the crank mirrored about the cylinder's axis, the
// piston on the same row and the ports alike.
class MirrorPair : public testing::TestWithParam<int> {};

TEST_P(MirrorPair, ShowsThePistonAndPortsAlike)
{
    const int i = GetParam();
    const QImage& image = decoded(i);
    const QImage& mirror = decoded(22 - i);
    EXPECT_EQ(pistonTopRow(image), pistonTopRow(mirror));
    EXPECT_NEAR(portRowsShowing(image, 257), portRowsShowing(mirror, 257), 1);
    EXPECT_NEAR(portRowsShowing(image, 205), portRowsShowing(mirror, 205), 1);
    EXPECT_NEAR(windowOpenShare(image), windowOpenShare(mirror), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Pictures2To10, MirrorPair, testing::Range(2, 11));

TEST(PortWindow, ShowsWhiteGroundWhileTheCrankPinIsRightThenTheRodMoreAndMore)
{
    for (int i = 7; i <= 10; ++i) {
        EXPECT_EQ(windowCount(decoded(i), isRod), 0) << "picture " << i;
        EXPECT_GT(windowCount(decoded(i), isWhite), windowArea / 8) << "picture " << i;
    }
    // Of what the piston leaves open, the rod takes a growing share.
    double before = 0;
    for (int i = 11; i <= 15; ++i) {
        const QImage& image = decoded(i);
        const double share = double(windowCount(image, isRod)) / (windowArea - windowCount(image, isPiston));
        EXPECT_GE(share, before) << "picture " << i << ": red " << share << " of the open part, before "
                                 << before;
        before = share;
    }
    EXPECT_GT(before, 0.1) << "the rod shows in picture 15";
}

TEST(WhiteGround, SurroundsEveryPicture)
{
    // Section views: 15 columns each side, 6 rows on top, 8 below; the overview
    // 6 columns and 7 rows. Columns 398 and 399 never show, so they must be ground.
    for (int i = 0; i <= 20; ++i) {
        const QImage& image = decoded(i);
        const int side = i == 0 ? 6 : 15, top = i == 0 ? 7 : 6, bottom = i == 0 ? 7 : 8;
        int stray = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 400; ++x) {
                const bool margin = x < side || x >= 400 - side || y < top || y >= 700 - bottom;
                if (margin && !isWhite(pixel(image, x, y)) && stray++ == 0)
                    first = {x, y};
            }
        EXPECT_EQ(stray, 0) << "picture " << i << ", first at column " << first.x() << ", row " << first.y();
    }
}

TEST(FixedParts, LieAtTheirPixelPositions)
{
    // Probes on picture 1, crank at bottom dead centre.
    struct Probe {
        int x, y;
        bool (*is)(Rgb);
        const char* what;
    };
    const Probe probes[] = {
        {80, 217, isWhite, "notch in the left outline, columns 73-88"},
        {95, 217, isCyan, "whole quarter beside the notch"},
        {76, 150, isCyan, "left outline at column 73"},
        {70, 150, isWhite, "left of the outline"},
        {147, 262, isPiston, "port window, covered by the piston at bottom dead centre"},
        {120, 262, isCyan, "whole quarter left of the port window"},
        {210, 12, isCyan, "opening through the head's top, columns 200-220"},
        {230, 12, isCutFace, "cut head beside the opening"},
        {190, 12, isCyan, "whole quarter of the head"},
        {328, 250, isCyan, "passage, columns 312-345 at row 250"},
        {300, 250, isCutFace, "cylinder wall between bore and passage"},
        {352, 250, isCutFace, "passage's outer wall"},
        {300, 210, isCyan, "passage entering the bore, rows 189-233"},
        {300, 180, isCutFace, "wall above the passage's entry"},
        {300, 240, isCutFace, "wall below the passage's entry"},
        {22, 506, isCutFace, "crankcase wall on the left"},
        {377, 506, isCutFace, "crankcase wall on the right"},
        {199, 685, isCutFace, "crankcase wall at the bottom"},
        {60, 506, isCyan, "inside of the crankcase"},
        {199, 506, isOchre, "shaft end"},
        {95, 330, isCutFace, "cut left wall of the cylinder below the whole quarter"},
    };
    const QImage& image = decoded(1);
    for (const Probe& p : probes)
        EXPECT_TRUE(p.is(pixel(image, p.x, p.y))) << p.what << " at column " << p.x << ", row " << p.y;
}

} // namespace
