#pragma once

#include <QImage>

// Draws the engine in section, seen along the crankshaft, with the crank at
// `angleDegrees` (from straight down, anticlockwise on screen): 400 x 700,
// white ground. The fixed parts come out as the same pixels at every angle.
QImage renderSectionView(double angleDegrees);
