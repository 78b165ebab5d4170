#include "povinclude.h"

#include "engine_geometry.h"

#include <cstdio>
#include <iterator>
#include <span>
#include <string>

namespace {

void declareValue(std::string& out, const char* name, const std::string& value, const char* note)
{
    out += "#declare ";
    out += name;
    out += " = " + value + ";";
    if (*note) {
        out += " // ";
        out += note;
    }
    out += "\n";
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

void declare(std::string& out, const char* name, double value, const char* note)
{
    declareValue(out, name, number(value), note);
}

// Corners of a polygon, as an array of 2-D vectors.
void declare(std::string& out, const char* name, std::span<const engine::Point> corners, const char* note)
{
    std::string value = "array[" + std::to_string(corners.size()) + "] {";
    for (std::size_t i = 0; i < corners.size(); ++i)
        value += (i ? ", <" : " <") + number(corners[i].x) + ", " + number(corners[i].y) + ">";
    declareValue(out, name, value + " }", note);
}

} // namespace

std::string povGeometryInclude()
{
    using namespace engine;
    const double cx = shaftCentre.x;
    const double cy = shaftCentre.y;
    // Heights are measured upwards from the shaft centre, across from the
    // cylinder axis to the right: POV-Ray's y points up, a section view's rows down.
    const auto up = [cy](double row) { return cy - row; };
    const auto across = [cx](double column) { return column - cx; };

    std::string out = "// Engine dimensions, written by korvan-pictures from tools/engine_geometry.h;\n"
                      "// do not edit. One unit is one pixel of a section view. Origin: the shaft centre.\n"
                      "// x: across, to the right as the section views show it; y: up along the\n"
                      "// cylinder axis; z: along the shaft, negative towards the viewer, from the\n"
                      "// plane of the cut.\n";
    declare(out, "K_CrankRadius", crankRadius, "shaft centre to crank pin centre");
    declare(out, "K_RodLength", rodLength, "gudgeon pin centre to crank pin centre");
    declare(out, "K_BoreRadius", (bore.right - bore.left) / 2, "bore 171 across");
    declare(out, "K_BoreTop", up(bore.top), "where the bore meets the combustion chamber");
    declare(out, "K_PistonRadius", pistonWidth / 2, "");
    declare(out, "K_PistonHeight", pistonHeight, "");
    declare(out, "K_PinBelowPistonTop", pinBelowPistonTop, "gudgeon pin centre below the piston top");
    declare(out, "K_GudgeonPinRadius", gudgeonPinRadius, "");
    declare(out, "K_GudgeonPinBoreRadius", gudgeonPinBoreRadius, "hollow pin");
    declare(out, "K_CrankPinRadius", crankPinRadius, "");
    declare(out, "K_CrankBossRadius", crankBossRadius, "web around the crank pin");
    declare(out, "K_CrankHubRadius", crankHubRadius, "web around the shaft");
    declare(out, "K_CounterweightRadius", counterweightRadius, "");
    declare(out, "K_CounterweightHalfAngle", counterweightHalfAngle,
            "degrees either side of opposite the pin");
    declare(out, "K_BigEndRadius", bigEndRadius, "");
    declare(out, "K_SmallEndRadius", smallEndRadius, "");
    declare(out, "K_RodHalfWidthSmall", rodHalfWidthAtSmallEnd, "");
    declare(out, "K_RodHalfWidthBig", rodHalfWidthAtBigEnd, "");
    declare(out, "K_ShaftEndRadius", shaftEndRadius, "");
    declare(out, "K_RingGrooveRadius", ringGrooveRadius, "");
    declare(out, "K_KeywayWidth", keywayWidth, "");
    declare(out, "K_KeywayInner", keywayInner, "keyway floor, from the shaft's axis");
    declare(out, "K_CrankcaseRadius", crankcaseRadius, "outside");
    declare(out, "K_CrankcaseWall", crankcaseWall, "");
    declare(out, "K_BlockTop", up(blockTop), "top of the head");
    declare(out, "K_BlockLeft", across(blockLeft), "cylinder's outside, left");
    declare(out, "K_BlockRight", across(blockRight), "cylinder's outside, right, above the passage");
    declare(out, "K_HeadJoint", up(headJoint), "head sits on the cylinder");
    declare(out, "K_ChamberTop", up(chamberDomeTop), "top of the combustion chamber dome");
    declare(out, "K_PlugHoleLeft", across(plugHole.left), "narrow opening through the head");
    declare(out, "K_PlugHoleRight", across(plugHole.right), "");
    declare(out, "K_WholeQuarterBottom", up(wholeQuarter.bottom),
            "the cut leaves the quarter above this whole");
    declare(out, "K_PortLeft", across(portWindow.left), "rectangular port in the front-left wall");
    declare(out, "K_PortRight", across(portWindow.right), "");
    declare(out, "K_PortTop", up(portWindow.top), "");
    declare(out, "K_PortBottom", up(portWindow.bottom), "");
    declare(out, "K_PortCornerRadius", portWindowCornerRadius, "");
    declare(out, "K_NotchTop", up(notch.top), "notch in the left outline");
    declare(out, "K_NotchBottom", up(notch.bottom), "");
    declare(out, "K_NotchDepth", notch.right - notch.left, "");
    declare(out, "K_PassageLeft", across(passage.left), "transfer passage up the right-hand side");
    declare(out, "K_PassageRight", across(passage.right), "");
    declare(out, "K_PassageTop", up(passage.top), "");
    declare(out, "K_PassageBottom", up(passage.bottom), "");
    declare(out, "K_PassageInletBottom", up(passageInlet.bottom),
            "passage enters the bore from here up to K_PassageTop");
    declare(out, "K_PassageHousingLeft", across(passageHousing.left), "");
    declare(out, "K_PassageHousingRight", across(passageHousing.right), "");
    declare(out, "K_PassageHousingTop", up(passageHousing.top), "");
    declare(out, "K_PassageHousingBottom", up(passageHousing.bottom), "");
    declare(out, "K_RightPortLeft", across(rightPort.left), "arched ports in the far wall of the bore");
    declare(out, "K_RightPortRight", across(rightPort.right), "");
    declare(out, "K_RightPortTop", up(rightPort.top), "top of the arch");
    declare(out, "K_RightPortBottom", up(rightPort.bottom), "");
    declare(out, "K_LeftPortLeft", across(leftPort.left), "");
    declare(out, "K_LeftPortRight", across(leftPort.right), "");
    declare(out, "K_LeftPortTop", up(leftPort.top), "");
    declare(out, "K_LeftPortBottom", up(leftPort.bottom), "");
    declare(out, "K_BottomDeadCentre", up(gudgeonPin(0.0).y), "gudgeon pin height at bottom dead centre");

    declare(out, "K_PistonWall", pistonWall, "");
    declare(out, "K_PistonCrown", pistonCrown, "");
    declare(out, "K_CrankcaseHalfDepth", crankcaseHalfDepth, "");
    declare(out, "K_PassageHalfDepth", passageHalfDepth, "");
    declare(out, "K_PassageWallDepth", passageWallDepth, "housing wall either side of the passage");
    declare(out, "K_ArchedPortDepth", archedPortDepth, "pockets this deep in the wall beyond the bore");
    declare(out, "K_RodHalfThickness", rodHalfThickness, "");
    declare(out, "K_RodShankHalfThickness", rodShankHalfThickness, "");
    declare(out, "K_WebFront", webFront, "the one crank web, in front of the rod");
    declare(out, "K_WebBack", webBack, "");
    declare(out, "K_CrankPinFront", crankPinFront, "");
    declare(out, "K_CrankPinBack", crankPinBack, "");
    declare(out, "K_ShaftEnd", shaftEnd, "the shaft's end face, towards the viewer");
    declare(out, "K_ShaftEndChamfer", shaftEndChamfer, "");
    declare(out, "K_RingGrooveNear", ringGrooveNear, "from the shaft's end face");
    declare(out, "K_RingGrooveFar", ringGrooveFar, "");
    declare(out, "K_KeywayLength", keywayLength, "from the shaft's end face");

    declare(out, "K_HeadStep", overviewHeadStep, "the head stands out from the barrel, to show the joint");
    // The piston is built about its gudgeon pin, so its openings are given from there.
    Point opening[std::size(overviewPistonOpening)];
    for (std::size_t i = 0; i < std::size(opening); ++i)
        opening[i] = {overviewPistonOpening[i].x, pinBelowPistonTop - overviewPistonOpening[i].y};
    declare(out, "K_PistonOpening", opening,
            "openings in the piston wall: the left-hand one, from the gudgeon pin centre");
    return out;
}
