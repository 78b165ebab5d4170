#pragma once

// The engine, once, for everything that draws it: the section views read these
// numbers directly and the overview scene reads them through the POV-Ray include
// that korvan-pictures writes from them (tools/overview/geometry.inc).
//
// Units are pixels of a section view. A position is a pixel centre: column c,
// row r lies at (c, r), so 199.5 is midway between columns 199 and 200. A part
// that fills "columns 114 to 284" therefore has its edges at 113.5 and 284.5.
// Rows grow downwards.

#include <cmath>
#include <numbers>

namespace engine {

struct Point {
    double x;
    double y;
};

struct Rect {
    double left;
    double top;
    double right;
    double bottom;
};

inline constexpr int pictureWidth = 400;
inline constexpr int pictureHeight = 700;
inline constexpr int sectionViews = 20;
inline constexpr double degreesPerView = 18.0;

// Shaft and moving parts.
inline constexpr Point shaftCentre{199.5, 506.5};
inline constexpr double crankRadius = 77.5;
inline constexpr double rodLength = 247.0;
inline constexpr double pistonWidth = 171.0;
inline constexpr double pistonHeight = 229.0;
inline constexpr double pinBelowPistonTop = 130.0;
inline constexpr double gudgeonPinRadius = 31.0;     // a ring 62 across
inline constexpr double gudgeonPinBoreRadius = 14.0; // the pin is hollow
inline constexpr double crankPinRadius = 17.0;
inline constexpr double crankBossRadius = 42.0;
inline constexpr double crankHubRadius = 58.0;
inline constexpr double counterweightRadius = 140.0;
inline constexpr double counterweightHalfAngle = 68.0; // degrees either side
inline constexpr double bigEndRadius = 36.0;
inline constexpr double smallEndRadius = 36.0;
inline constexpr double rodHalfWidthAtSmallEnd = 28.0;
inline constexpr double rodHalfWidthAtBigEnd = 31.0;
inline constexpr double shaftEndRadius = 52.0;
inline constexpr double ringGrooveRadius = 43.0;
inline constexpr double keywayWidth = 8.0;
inline constexpr double keywayInner = 35.0;
inline constexpr double keywayOuter = 51.0;
// Thickness of a moving part seen as its darker side face, down and to the right.
inline constexpr Point sideFaceOffset{3.0, 4.0};

// Fixed parts. The crankcase is a little under 185 so that a JPEG's halved
// colour resolution cannot tint the white margins around the engine.
inline constexpr double crankcaseRadius = 183.0;
inline constexpr double crankcaseWall = 14.0;
inline constexpr double cylinderAxisX = shaftCentre.x;
inline constexpr Rect bore{113.5, 44.0, 284.5, 420.0}; // columns 114 to 284
inline constexpr double blockTop = 7.5;                // first row 8
inline constexpr double blockLeft = 72.5;              // first column 73
inline constexpr double blockRight = 326.5;
inline constexpr double blockBottom = 400.0; // hidden in the crankcase
inline constexpr double blockCornerRadius = 10.0;
inline constexpr double headJoint = 50.5;                // head sits on the cylinder here
inline constexpr double chamberDomeTop = 26.0;           // combustion chamber above the bore
inline constexpr Rect plugHole{199.5, 7.5, 220.5, 30.0}; // columns 200 to 220
// The upper left quarter that the cut leaves whole, down to row 305.
inline constexpr Rect wholeQuarter{blockLeft, blockTop, cylinderAxisX, 305.5};
inline constexpr Rect portWindow{127.5, 230.5, 167.5, 294.5}; // columns 128-167, rows 231-294
inline constexpr double portWindowCornerRadius = 9.0;
inline constexpr Rect notch{blockLeft, 189.5, 88.5, 245.5}; // columns 73-88, rows 190-245
// Transfer passage up the right-hand side, entering the bore at rows 189 to 233.
inline constexpr Rect passage{311.5, 188.5, 345.5, 440.0}; // columns 312-345
inline constexpr Rect passageInlet{bore.right, 188.5, passage.left, 233.5};
inline constexpr Rect passageHousing{296.0, 166.5, 360.5, 450.0};
inline constexpr double passageHousingCornerRadius = 14.0;
// Arched ports in the far wall of the bore: columns and the row of the arch's top.
inline constexpr Rect rightPort{237.5, 158.5, 276.5, 200.0}; // columns 238-276, top row 159
inline constexpr Rect leftPort{170.5, 165.5, 209.5, 200.0};  // top row 166
// Slanted openings in the piston's wall: quadrilateral corners relative to
// (cylinder axis, piston top), clockwise from top-left, left-hand opening; the
// right-hand one is its mirror image.
inline constexpr Point pistonOpening[4]{{-48.0, 149.0}, {-26.0, 149.0}, {-44.0, 212.0}, {-72.0, 212.0}};
inline constexpr double pistonRingRows[2]{10.0, 21.0};

// What no section view shows and only the overview uses: the piston's inside,
// and depths along the shaft. z is measured from the plane of the cut, through
// the cylinder's axis, and is negative towards the viewer, where the shaft
// comes out.
inline constexpr double pistonWall = 11.0;
inline constexpr double pistonCrown = 20.0;
inline constexpr double crankcaseHalfDepth = 72.0;
inline constexpr double passageHalfDepth = 30.0;
inline constexpr double passageWallDepth = 12.0; // housing wall either side of the passage
inline constexpr double archedPortDepth = 14.0;  // the arched ports are pockets this deep in the wall
inline constexpr double rodHalfThickness = 11.0;
inline constexpr double rodShankHalfThickness = 9.0;
// Overhung crank: one web in front of the rod; the crank pin stands a little
// proud of the web and reaches through the big end.
inline constexpr double webFront = -44.0;
inline constexpr double webBack = -rodHalfThickness - 5.0;
inline constexpr double crankPinFront = webFront - 4.0;
inline constexpr double crankPinBack = rodHalfThickness + 3.0;
inline constexpr double shaftEnd = -235.0;
inline constexpr double shaftEndChamfer = 5.0;
inline constexpr double ringGrooveNear = 34.0; // from the shaft's end face
inline constexpr double ringGrooveFar = 44.0;
inline constexpr double keywayLength = 100.0; // from the shaft's end face

// Where the overview departs from the section views (tools/overview/overview.pov
// says why): the head stands out from the barrel to show the joint, and the
// piston's openings keep the shape they had when the overview was rendered.
inline constexpr double overviewHeadStep = 5.0;
inline constexpr Point overviewPistonOpening[4]{
    {-52.0, 149.0}, {-32.0, 149.0}, {-44.0, 212.0}, {-64.0, 212.0}};

// Crank angle of section view `picture` (1 to 20), in degrees from straight
// down, growing anticlockwise on screen.
constexpr double crankAngle(int picture)
{
    return degreesPerView * (picture - 1);
}

inline Point crankPin(double angleDegrees)
{
    const double a = angleDegrees * std::numbers::pi / 180.0;
    return {shaftCentre.x + crankRadius * std::sin(a), shaftCentre.y + crankRadius * std::cos(a)};
}

inline Point gudgeonPin(double angleDegrees)
{
    const double a = angleDegrees * std::numbers::pi / 180.0;
    const double side = crankRadius * std::sin(a);
    return {cylinderAxisX,
            shaftCentre.y + crankRadius * std::cos(a) - std::sqrt(rodLength * rodLength - side * side)};
}

// Row of the piston's top edge, unrounded.
inline double pistonTop(double angleDegrees)
{
    return gudgeonPin(angleDegrees).y - pinBelowPistonTop;
}

} // namespace engine
