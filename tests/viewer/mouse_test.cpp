#include "windowfixture.h"

#include <QSignalSpy>
#include <QTest>

#include <ostream>

namespace {

struct UnitsCase {
    const char* name;
    QPoint client; // pixel of the window's client area
    float X;
    float Y;
};

// X = px * 14.955003 / 1013 and Y = py * 14.925004 / 765, from the inside's
// top-left pixel, which is client pixel (2, 2).
const UnitsCase unitsCases[] = {
    {"InsideTopLeft", {2, 2}, 0.0f, 0.0f},
    {"LastPixelShown", {399, 701}, 5.860944f, 13.637357f}, // inside pixel (397, 699)
    {"Inside", {202, 367}, 2.952617f, 7.121080f},          // inside pixel (200, 365)
    {"OnTheBorder", {1, 1}, -0.014763f, -0.019510f},
};

void PrintTo(const UnitsCase& c, std::ostream* os)
{
    *os << c.name;
}

class MouseUnits : public ActivatedWindow, public testing::WithParamInterface<UnitsCase> {};

} // namespace

TEST_P(MouseUnits, MovesAreReportedInTheAreasUnitsWithNoButtonHeld)
{
    QSignalSpy moves(&korvan->picture1(), &viewer::Picture1::mouseMove);
    QTest::mouseMove(handle(), GetParam().client);
    ASSERT_EQ(moves.count(), 1);
    const float X = moves.at(0).at(0).toFloat();
    const float Y = moves.at(0).at(1).toFloat();
    EXPECT_NEAR(X, GetParam().X, 1e-5f);
    EXPECT_NEAR(Y, GetParam().Y, 1e-5f);
    // The move reached the mouse rule with those very X and Y.
    EXPECT_EQ(korvan->XYold(), X + Y);
}

INSTANTIATE_TEST_SUITE_P(Pixels, MouseUnits, testing::ValuesIn(unitsCases), NameOfCase());

TEST_F(WindowTickedByTheTest, AMoveInMouseModeZeroSetsTheShortestIntervalForGood)
{
    ASSERT_EQ(korvan->timer1().interval(), 500);
    QTest::mouseMove(handle(), QPoint(399, 701));
    EXPECT_EQ(korvan->timer1().interval(), 1);
    EXPECT_EQ(korvan->timer1().period(), korvan->timer1().shortestPeriod());
    // A pending command stays; no picture changes before the tick.
    QTest::keyClick(handle(), ',');
    QTest::mouseMove(handle(), QPoint(2, 2));
    EXPECT_EQ(korvan->state().n, 3);
    EXPECT_EQ(shownPicture(*korvan), 0);
    EXPECT_EQ(korvan->timer1().interval(), 1);
}

TEST_F(WindowTickedByTheTest, InMouseModeOneMovesStepTheEngineWithTheirDirection)
{
    korvan->tick(); // l = 7, picture 8, start-up run
    QTest::mouseMove(handle(), QPoint(200, 300));
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(200, 300));
    ASSERT_EQ(korvan->state().nm, 1);
    const std::int32_t interval = korvan->timer1().interval();

    // Each move followed by one tick.
    const struct {
        QPoint to;
        int picture;
    } steps[] = {
        {{201, 300}, 9},  // right: a stop during the start-up run steps first
        {{201, 301}, 10}, // down steps forward
        {{200, 301}, 9},  // left steps back
        {{200, 300}, 8},  // up steps back
    };
    for (const auto& [to, picture] : steps) {
        QTest::mouseMove(handle(), to);
        korvan->tick();
        EXPECT_EQ(shownPicture(*korvan), picture) << "after a move to " << to.x() << ", " << to.y();
    }
    // Stopped: a tick with no move sets the same picture.
    korvan->tick();
    EXPECT_EQ(shownPicture(*korvan), 8);
    // Right then left between two ticks: the last one wins.
    QTest::mouseMove(handle(), QPoint(220, 300));
    QTest::mouseMove(handle(), QPoint(210, 300));
    korvan->tick();
    EXPECT_EQ(shownPicture(*korvan), 7);
    EXPECT_EQ(korvan->timer1().interval(), interval);
}

TEST_F(WindowTickedByTheTest, AClickSavesTheRunAndTheNextPutsItBack)
{
    QTest::keyClick(handle(), ',');
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(korvan->state().nm, 1);
    EXPECT_EQ(korvan->state().n1, 3);
    EXPECT_EQ(korvan->state().m1, 0);
    EXPECT_EQ(korvan->state().mm1, 0);
    // The pending "," still applies in mouse mode 1: 6 + 2.
    korvan->tick();
    EXPECT_EQ(shownPicture(*korvan), 9);
    // A step set by a move is dropped by the return click.
    QTest::mouseMove(handle(), QPoint(150, 150));
    EXPECT_EQ(korvan->state().n, 2);
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(korvan->state().nm, 0);
    EXPECT_EQ(korvan->state().n, 3);
    EXPECT_EQ(korvan->state().m, 0);
    EXPECT_EQ(korvan->state().mm, 0);
    // So "," applies once more: 8 + 2.
    korvan->tick();
    EXPECT_EQ(shownPicture(*korvan), 11);
    korvan->tick();
    EXPECT_EQ(shownPicture(*korvan), 12);
}

TEST_F(ActivatedWindow, OnlyAPressAndReleaseOfTheLeftButtonIsAClick)
{
    QTest::mouseClick(handle(), Qt::RightButton, {}, QPoint(100, 100));
    EXPECT_EQ(korvan->state().nm, 0);
    // A release with no press before it over the area.
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(korvan->state().nm, 0);
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(korvan->state().nm, 1);
}

TEST_F(ActivatedWindow, APressWhoseReleaseFallsOnTheHiddenPartOfTheAreaIsNoClick)
{
    // The area reaches beyond the window: to the right, and below it.
    for (const QPoint hidden : {QPoint(600, 300), QPoint(200, 740)}) {
        QTest::mousePress(handle(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, hidden);
        EXPECT_EQ(korvan->state().nm, 0) << "released at " << hidden.x() << ", " << hidden.y();
        // That release ended the press: a release alone over the part that
        // shows is no click either.
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, QPoint(100, 100));
        EXPECT_EQ(korvan->state().nm, 0);
    }
}
