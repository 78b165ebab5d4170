#include "povinclude.h"

#include "engine_geometry.h"

#include <cstdio>

namespace {

void declare(std::string& out, const char* name, double value, const char* note)
{
    char line[160];
    if (*note)
        std::snprintf(line, sizeof line, "#declare %s = %.3f; // %s\n", name, value, note);
    else
        std::snprintf(line, sizeof line, "#declare %s = %.3f;\n", name, value);
    out += line;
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

    std::string out =
        "// Engine dimensions, written by korvan-pictures from tools/engine_geometry.h;\n"
        "// do not edit. One unit is one pixel of a section view. Origin: the shaft centre.\n"
        "// x: across, to the right as the section views show it; y: up along the\n"
        "// cylinder axis; the crankshaft runs along z.\n";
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
    declare(out, "K_CounterweightHalfAngle", counterweightHalfAngle, "degrees either side of opposite the pin");
    declare(out, "K_BigEndRadius", bigEndRadius, "");
    declare(out, "K_SmallEndRadius", smallEndRadius, "");
    declare(out, "K_RodHalfWidthSmall", rodHalfWidthAtSmallEnd, "");
    declare(out, "K_RodHalfWidthBig", rodHalfWidthAtBigEnd, "");
    declare(out, "K_ShaftEndRadius", shaftEndRadius, "");
    declare(out, "K_RingGrooveRadius", ringGrooveRadius, "");
    declare(out, "K_KeywayWidth", keywayWidth, "");
    declare(out, "K_CrankcaseRadius", crankcaseRadius, "outside");
    declare(out, "K_CrankcaseWall", crankcaseWall, "");
    declare(out, "K_BlockTop", up(blockTop), "top of the head");
    declare(out, "K_BlockLeft", across(blockLeft), "cylinder's outside, left");
    declare(out, "K_BlockRight", across(blockRight), "cylinder's outside, right, above the passage");
    declare(out, "K_HeadJoint", up(headJoint), "head sits on the cylinder");
    declare(out, "K_ChamberTop", up(chamberDomeTop), "top of the combustion chamber dome");
    declare(out, "K_PlugHoleLeft", across(plugHole.left), "narrow opening through the head");
    declare(out, "K_PlugHoleRight", across(plugHole.right), "");
    declare(out, "K_PortLeft", across(portWindow.left), "rectangular port in the front-left wall");
    declare(out, "K_PortRight", across(portWindow.right), "");
    declare(out, "K_PortTop", up(portWindow.top), "");
    declare(out, "K_PortBottom", up(portWindow.bottom), "");
    declare(out, "K_NotchTop", up(notch.top), "notch in the left outline");
    declare(out, "K_NotchBottom", up(notch.bottom), "");
    declare(out, "K_NotchDepth", notch.right - notch.left, "");
    declare(out, "K_PassageLeft", across(passage.left), "transfer passage up the right-hand side");
    declare(out, "K_PassageRight", across(passage.right), "");
    declare(out, "K_PassageTop", up(passage.top), "");
    declare(out, "K_PassageInletBottom", up(passageInlet.bottom), "passage enters the bore from here up to K_PassageTop");
    declare(out, "K_PassageHousingRight", across(passageHousing.right), "");
    declare(out, "K_PassageHousingTop", up(passageHousing.top), "");
    declare(out, "K_TopDeadCentre", up(gudgeonPin(180.0).y), "gudgeon pin height at top dead centre");
    declare(out, "K_BottomDeadCentre", up(gudgeonPin(0.0).y), "gudgeon pin height at bottom dead centre");
    return out;
}
