#include "sectionview.h"

#include "engine_geometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using namespace engine;

const QColor white(255, 255, 255);
const QColor cyan(0, 255, 255);
const QColor cutFace(255, 0, 255);
const QColor blue(0, 0, 255);
const QColor rodRed(255, 0, 0);
const QColor rodSide(165, 0, 0);
const QColor ochre(180, 133, 0);
const QColor darkOchre(146, 110, 0);
const QColor beige(233, 174, 116);
const QColor pinBore(160, 112, 66);
const QColor edgeLine(0, 140, 140);
const QColor ringGroove(0, 0, 120);

QColor cyanShade(int level)
{
    return QColor(0, level, level);
}

QPointF at(Point p)
{
    return {p.x, p.y};
}

QRectF rectOf(Rect r)
{
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

QPainterPath rectPath(Rect r)
{
    QPainterPath path;
    path.addRect(rectOf(r));
    return path;
}

QPainterPath roundedPath(Rect r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rectOf(r), radius, radius);
    return path;
}

QPainterPath circlePath(Point centre, double radius)
{
    QPainterPath path;
    path.addEllipse(at(centre), radius, radius);
    return path;
}

// Direction of a crank angle on screen: 0 straight down, 90 to the right.
QPointF direction(double angleDegrees)
{
    const double a = angleDegrees * std::numbers::pi / 180.0;
    return {std::sin(a), std::cos(a)};
}

QPointF onCircle(Point centre, double radius, double angleDegrees)
{
    return at(centre) + radius * direction(angleDegrees);
}

// Convex hull of points (monotone chain); the web and the rod are hulls of circles.
QPainterPath hullPath(std::vector<QPointF> points)
{
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    const auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * points.size());
    std::size_t k = 0;
    for (const QPointF& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(hull.begin(), hull.end())));
    path.closeSubpath();
    return path;
}

void addCircle(std::vector<QPointF>& points, QPointF centre, double radius)
{
    constexpr int steps = 180;
    for (int i = 0; i < steps; ++i)
        points.push_back(centre + radius * direction(360.0 * i / steps));
}

QLinearGradient across(double left, double right, std::initializer_list<std::pair<double, int>> stops)
{
    QLinearGradient g(left, 0.0, right, 0.0);
    for (const auto& [at, level] : stops)
        g.setColorAt(at, cyanShade(level));
    return g;
}

// A solid seen with its side face: the face in `colour`, and the same outline
// shifted down and right in `side`, the face turned away from the light.
void fillWithSide(QPainter& p, const QPainterPath& shape, const QColor& colour, const QColor& side)
{
    p.fillPath(shape.translated(sideFaceOffset.x, sideFaceOffset.y), side);
    p.fillPath(shape, colour);
}

QPainterPath blockSilhouette()
{
    QPainterPath block = roundedPath({blockLeft, blockTop, blockRight, blockBottom}, blockCornerRadius);
    block = block.united(roundedPath(passageHousing, passageHousingCornerRadius));
    block = block.united(circlePath(shaftCentre, crankcaseRadius));
    return block.subtracted(rectPath(notch));
}

QPainterPath chamberDome()
{
    QPainterPath dome;
    const double rx = (bore.right - bore.left) / 2;
    const double ry = bore.top - chamberDomeTop;
    dome.addEllipse(QPointF((bore.left + bore.right) / 2, bore.top), rx, ry);
    return dome.intersected(rectPath({bore.left, chamberDomeTop, bore.right, bore.top + 1}));
}

QPainterPath archedPort(Rect r)
{
    const double radius = (r.right - r.left) / 2;
    QPainterPath port = circlePath({(r.left + r.right) / 2, r.top + radius}, radius);
    return port.united(roundedPath({r.left, r.top + radius, r.right, r.bottom}, 5.0));
}

QPainterPath portWindowPath()
{
    return roundedPath(portWindow, portWindowCornerRadius);
}

void drawWallsAndHollows(QPainter& p)
{
    const QPainterPath block = blockSilhouette();
    const QPainterPath crankcaseInside = circlePath(shaftCentre, crankcaseRadius - crankcaseWall);
    QPainterPath hollow = rectPath(bore).united(chamberDome());
    hollow = hollow.united(rectPath(plugHole)).united(rectPath(passage)).united(rectPath(passageInlet));
    hollow = hollow.united(crankcaseInside);
    p.fillPath(block.subtracted(hollow), cutFace);

    // Far half of the bore: a concave face, dark where it turns its back on
    // the light from the upper left.
    p.fillPath(rectPath(bore).united(chamberDome()),
               across(bore.left, bore.right,
                      {{0.0, 140}, {0.15, 190}, {0.45, 238}, {0.7, 255}, {0.9, 245}, {1.0, 212}}));
    p.fillPath(rectPath(plugHole), across(plugHole.left, plugHole.right, {{0.0, 120}, {1.0, 190}}));
    p.fillPath(rectPath(passageInlet), cyanShade(175));
    p.fillPath(rectPath(passage), across(passage.left, passage.right, {{0.0, 150}, {0.6, 225}, {1.0, 200}}));
    for (const Rect& port : {leftPort, rightPort}) {
        QLinearGradient shade(0.0, port.top, 0.0, port.top + 60.0);
        shade.setColorAt(0.0, cyanShade(85));
        shade.setColorAt(1.0, cyanShade(125));
        p.fillPath(archedPort(port), shade);
    }

    // Inside the crankcase: the flat back, then its drum wall, darkest at the
    // upper left where it faces away from the light.
    const double inner = crankcaseRadius - crankcaseWall;
    QLinearGradient drum(shaftCentre.x - inner * 0.7, shaftCentre.y - inner * 0.7,
                         shaftCentre.x + inner * 0.7, shaftCentre.y + inner * 0.7);
    drum.setColorAt(0.0, cyanShade(150));
    drum.setColorAt(0.5, cyanShade(215));
    drum.setColorAt(1.0, cyanShade(250));
    p.fillPath(crankcaseInside, drum);
    p.fillPath(circlePath(shaftCentre, inner - 12.0), cyan);

    // Through the port window the ground shows where no moving part is behind it.
    p.fillPath(portWindowPath(), white);
}

void drawCrank(QPainter& p, double angle)
{
    const QPointF pin = at(crankPin(angle));
    std::vector<QPointF> arm;
    addCircle(arm, at(shaftCentre), crankHubRadius);
    addCircle(arm, pin, crankBossRadius);
    std::vector<QPointF> weight;
    addCircle(weight, at(shaftCentre), crankHubRadius);
    // The rim of the counterweight, with rounded corners.
    constexpr double corner = 18.0;
    for (double a = -counterweightHalfAngle; a <= counterweightHalfAngle; a += 4.0)
        addCircle(weight, onCircle(shaftCentre, counterweightRadius - corner, angle + 180.0 + a), corner);
    fillWithSide(p, hullPath(arm).united(hullPath(weight)), ochre, darkOchre);
}

void drawRod(QPainter& p, double angle)
{
    const QPointF big = at(crankPin(angle));
    const QPointF small = at(gudgeonPin(angle));
    const QPointF along = (big - small) / rodLength;
    const QPointF normal(-along.y(), along.x());
    QPolygonF shank;
    shank << small + rodHalfWidthAtSmallEnd * normal << big + rodHalfWidthAtBigEnd * normal
          << big - rodHalfWidthAtBigEnd * normal << small - rodHalfWidthAtSmallEnd * normal;
    QPainterPath rod;
    rod.addPolygon(shank);
    rod.closeSubpath();
    rod = rod.united(circlePath({small.x(), small.y()}, smallEndRadius));
    rod = rod.united(circlePath({big.x(), big.y()}, bigEndRadius));
    fillWithSide(p, rod, rodRed, rodSide);

    // The crank pin's end, through the big end.
    p.fillPath(circlePath({big.x(), big.y()}, crankPinRadius), darkOchre);
    p.fillPath(circlePath({big.x(), big.y()}, crankPinRadius - 2.5), ochre);
}

QPainterPath pistonOpenings(double top)
{
    QPainterPath openings;
    for (const double side : {1.0, -1.0}) {
        QPolygonF quad;
        for (const Point& corner : pistonOpening)
            quad << QPointF(cylinderAxisX + side * corner.x, top + corner.y);
        openings.addPolygon(quad);
        openings.closeSubpath();
    }
    return openings;
}

void drawPiston(QPainter& p, double angle)
{
    const Point pin = gudgeonPin(angle);
    // Half a row up, so that the piston's first row is the one its top edge lies on.
    const double top = pin.y - pinBelowPistonTop - 0.5;
    const Rect body{bore.left, top, bore.right, top + pistonHeight};
    QLinearGradient shade(body.left, 0.0, body.right, 0.0);
    shade.setColorAt(0.0, QColor(0, 0, 235));
    shade.setColorAt(0.2, blue);
    shade.setColorAt(1.0, QColor(0, 0, 135));
    const QPainterPath piston = rectPath(body).subtracted(pistonOpenings(top));
    p.fillPath(piston, shade);
    for (const double ring : pistonRingRows)
        p.fillRect(QRectF(body.left, top + ring, body.right - body.left, 2.0), ringGroove);

    p.fillPath(circlePath(pin, gudgeonPinRadius), beige);
    p.fillPath(circlePath(pin, gudgeonPinBoreRadius), pinBore);
}

void drawShaftEnd(QPainter& p, double angle)
{
    fillWithSide(p, circlePath(shaftCentre, shaftEndRadius), ochre, darkOchre);
    // Its edge, so that it stands out from the web of the same colour behind it.
    p.fillPath(
        circlePath(shaftCentre, shaftEndRadius).subtracted(circlePath(shaftCentre, shaftEndRadius - 1.5)),
        darkOchre);
    QPainterPath groove = circlePath(shaftCentre, ringGrooveRadius + 1.5);
    groove = groove.subtracted(circlePath(shaftCentre, ringGrooveRadius - 1.5));
    p.fillPath(groove, darkOchre);

    // The keyway points at the crank pin.
    p.save();
    p.translate(at(shaftCentre));
    p.rotate(-angle);
    p.fillRect(QRectF(-keywayWidth / 2, keywayInner, keywayWidth, keywayOuter - keywayInner), darkOchre);
    p.restore();
}

// The upper left quarter of the head and cylinder that the cut leaves whole:
// the outside of a cylinder, brightest where it faces the light.
void drawWholeQuarter(QPainter& p)
{
    const QPainterPath quarter =
        rectPath(wholeQuarter).intersected(blockSilhouette()).subtracted(portWindowPath());
    p.fillPath(quarter, across(wholeQuarter.left, wholeQuarter.right,
                               {{0.0, 195}, {0.12, 232}, {0.35, 255}, {0.7, 246}, {1.0, 218}}));
    p.fillRect(QRectF(wholeQuarter.left, headJoint - 0.75, wholeQuarter.right - wholeQuarter.left, 1.5),
               edgeLine);
    // Its edge, drawn inside it only, so the outline stays where the geometry puts it.
    p.save();
    p.setClipPath(quarter);
    p.setPen(QPen(edgeLine, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(quarter);
    p.restore();
}

} // namespace

QImage renderSectionView(double angleDegrees)
{
    QImage image(pictureWidth, pictureHeight, QImage::Format_RGB32);
    image.fill(white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Pixel centres at whole numbers, as the engine's geometry counts them.
    p.translate(0.5, 0.5);

    drawWallsAndHollows(p);
    drawCrank(p, angleDegrees);
    drawRod(p, angleDegrees);
    drawPiston(p, angleDegrees);
    drawShaftEnd(p, angleDegrees);
    drawWholeQuarter(p);
    return image;
}
