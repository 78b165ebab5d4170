// Overview picture: a shaded perspective cut-away of the engine. From the
// repository's root, the committed assets/00.jpg to the byte:
//   povray +Itools/overview/overview.pov +Ooverview.png +W400 +H700 +A0.1 +R3 -J -D -V +FN +Ltools/overview
//   build/bin/korvan-pictures encode overview.png 00.jpg
// Every dimension comes from geometry.inc, which korvan-pictures writes from
// tools/engine_geometry.h; the scene keeps only its own choices: the crank's
// angle, the view, the light and the colours. Where it departs from the
// section views, it does so on purpose:
// - the head stands out from the barrel by K_HeadStep, so that the joint,
//   which the section views draw as a line, shows as a step;
// - the barrel is round and shows beside the narrower crankcase, so it runs
//   down to the shaft's height, where the section views' block ends hidden in
//   the crankcase;
// - the piston's openings (K_PistonOpening) keep the shape the section views
//   gave them when this picture was rendered; the section views' openings
//   were reshaped since, and following them would change the committed picture.
// The few numbers left below only keep surfaces from coinciding (0.1 to 1)
// or reach past an edge (10 and more).
#version 3.7;

#include "geometry.inc"

global_settings { assumed_gamma 1.0 ambient_light rgb 1 max_trace_level 10 }
background { rgb 1 }

// ---------------------------------------------------------------- the frame
// Engine frame: origin at the shaft centre, x to the right and y up as in the
// section views, z along the shaft away from the viewer, so the cut takes the
// half at negative z and the shaft end comes out towards -z.

// Crank angle of the moving parts, from straight down and growing
// anticlockwise as in the section views: the crank pin lies right of the
// shaft, so the rod runs down and to the right, and the counterweight swings
// clear of the piston into the open crankcase.
#declare CrankAngle = 130;

#declare PinX     = K_CrankRadius * sin(radians(CrankAngle));
#declare PinY     = -K_CrankRadius * cos(radians(CrankAngle));
#declare GudgeonY = PinY + sqrt(K_RodLength * K_RodLength - PinX * PinX);
#declare RodTilt  = degrees(atan2(PinX, GudgeonY - PinY));

// ---------------------------------------------------------------- textures
// Colours in sRGB, so lit faces come out at the set's colours; the ambient
// term keeps faces turned from the light saturated, only darker.
#declare Cyan    = texture { pigment { srgb <0, 1, 1> } finish { ambient 0.30 diffuse 0.75 } }
#declare Magenta = texture { pigment { srgb <1, 0, 1> } finish { ambient 0.55 diffuse 0.55 } }
#declare Blue    = texture { pigment { srgb <0, 0, 1> } finish { ambient 0.35 diffuse 0.75 } }
#declare Red     = texture { pigment { srgb <1, 0, 0> } finish { ambient 0.35 diffuse 0.75 } }
#declare Ochre   = texture { pigment { srgb <180, 133, 0> / 255 } finish { ambient 0.62 diffuse 0.45 } }
#declare Beige   = texture { pigment { srgb <233, 174, 116> / 255 } finish { ambient 0.55 diffuse 0.50 } }

// ---------------------------------------------------------------- fixed parts
#macro RoundedWindow(X0, X1, Y0, Y1, Z0, Z1, R)
  union {
    box { <X0 + R, Y0, Z0>, <X1 - R, Y1, Z1> }
    box { <X0, Y0 + R, Z0>, <X1, Y1 - R, Z1> }
    cylinder { <X0 + R, Y0 + R, Z0>, <X0 + R, Y0 + R, Z1>, R }
    cylinder { <X1 - R, Y0 + R, Z0>, <X1 - R, Y0 + R, Z1>, R }
    cylinder { <X0 + R, Y1 - R, Z0>, <X0 + R, Y1 - R, Z1>, R }
    cylinder { <X1 - R, Y1 - R, Z0>, <X1 - R, Y1 - R, Z1>, R }
  }
#end

#macro Arch(X0, X1, Top, Bottom, Z0, Z1)
  #local R = (X1 - X0) / 2;
  union {
    box { <X0, Bottom, Z0>, <X1, Top - R, Z1> }
    cylinder { <X0 + R, Top - R, Z0>, <X0 + R, Top - R, Z1>, R }
  }
#end

#declare BarrelRadius = K_BlockRight;
#declare HeadRadius   = K_BlockRight + K_HeadStep;

#declare Solid = union {
  cylinder { <0, 0, -K_CrankcaseHalfDepth>, <0, 0, K_CrankcaseHalfDepth>, K_CrankcaseRadius }
  // the barrel reaches down to the shaft's height, round the piston skirt
  cylinder { <0, 0, 0>, <0, K_HeadJoint, 0>, BarrelRadius }
  cylinder { <0, K_HeadJoint, 0>, <0, K_BlockTop, 0>, HeadRadius }
  box { <K_PassageHousingLeft, K_PassageHousingBottom, -K_PassageHalfDepth - K_PassageWallDepth>,
        <K_PassageHousingRight, K_PassageHousingTop, K_PassageHalfDepth + K_PassageWallDepth> }
  texture { Cyan }
}

#declare Hollows = union {
  cylinder { <0, 0, -K_CrankcaseHalfDepth + K_CrankcaseWall>, <0, 0, K_CrankcaseHalfDepth - K_CrankcaseWall>,
             K_CrankcaseRadius - K_CrankcaseWall }
  // the bore runs on into the crankcase far enough for the piston skirt
  cylinder { <0, K_BottomDeadCentre + K_PinBelowPistonTop - K_PistonHeight - 10, 0>, <0, K_BoreTop, 0>, K_BoreRadius }
  // combustion chamber dome
  sphere { 0, 1 scale <K_BoreRadius, K_ChamberTop - K_BoreTop, K_BoreRadius> translate y * K_BoreTop }
  // narrow opening through the top of the head
  cylinder { <(K_PlugHoleLeft + K_PlugHoleRight) / 2, K_BoreTop, 0>,
             <(K_PlugHoleLeft + K_PlugHoleRight) / 2, K_BlockTop + 10, 0>,
             (K_PlugHoleRight - K_PlugHoleLeft) / 2 }
  // passage from the crankcase up the right side, and its inlet into the bore
  box { <K_PassageLeft, K_PassageBottom, -K_PassageHalfDepth>, <K_PassageRight, K_PassageTop, K_PassageHalfDepth> }
  box { <0, K_PassageInletBottom, -K_PassageHalfDepth + 0.1>,
        <K_PassageRight - 0.1, K_PassageTop - 0.1, K_PassageHalfDepth - 0.1> }
  // rectangular port in the front-left wall
  RoundedWindow(K_PortLeft, K_PortRight, K_PortBottom, K_PortTop, -300, -20, K_PortCornerRadius)
  // arched ports in the far wall: pockets that stop short of the outside
  intersection {
    union {
      Arch(K_RightPortLeft, K_RightPortRight, K_RightPortTop, K_RightPortBottom, 0, 300)
      Arch(K_LeftPortLeft, K_LeftPortRight, K_LeftPortTop, K_LeftPortBottom, 0, 300)
    }
    cylinder { <0, 0, 0>, <0, K_BlockTop, 0>, K_BoreRadius + K_ArchedPortDepth }
  }
  // notch in the left outline
  box { <K_BlockLeft - 20, K_NotchBottom, -300>, <K_BlockLeft + K_NotchDepth, K_NotchTop, 300> }
  texture { Cyan }
}

// The cut, along the plane through the cylinder's axis: the front half goes,
// except the upper left quarter of head and cylinder, which keeps its port.
// The two boxes overlap only in a sliver, so no cut face is shared.
#declare Cutter = union {
  box { <0, -400, -400>, <400, 700, 0> }
  box { <-400, -400, -400>, <0.01, K_WholeQuarterBottom, 0> }
  texture { Magenta }
}

#declare Body = difference {
  object { Solid }
  object { Hollows }
  object { Cutter }
}

// ---------------------------------------------------------------- moving parts
#declare PistonRadius = K_PistonRadius - 0.6;   // clear of the bore

// Slanted openings in the piston's wall, front and back; the right one is the
// mirror of the left.
#macro PistonOpening(Side)
  prism {
    linear_sweep linear_spline -200, 200, 5,
    #for (I, 0, 3)
      <Side * K_PistonOpening[I].x, K_PistonOpening[I].y>,
    #end
    <Side * K_PistonOpening[0].x, K_PistonOpening[0].y>
    rotate x * -90
  }
#end

// Built about the gudgeon pin's centre.
#declare Piston = difference {
  cylinder { <0, K_PinBelowPistonTop - K_PistonHeight, 0>, <0, K_PinBelowPistonTop, 0>, PistonRadius }
  cylinder { <0, K_PinBelowPistonTop - K_PistonHeight - 1, 0>, <0, K_PinBelowPistonTop - K_PistonCrown, 0>,
             PistonRadius - K_PistonWall }
  cylinder { <0, 0, -200>, <0, 0, 200>, K_GudgeonPinRadius }
  PistonOpening(1)
  PistonOpening(-1)
  texture { Blue }
  translate y * GudgeonY
}

// Hollow, its ends flush with the piston's wall.
#declare GudgeonPin = intersection {
  difference {
    cylinder { <0, 0, -200>, <0, 0, 200>, K_GudgeonPinRadius - 0.3 }
    cylinder { <0, 0, -201>, <0, 0, 201>, K_GudgeonPinBoreRadius }
  }
  cylinder { <0, -200, 0>, <0, 200, 0>, PistonRadius - 0.4 }
  texture { Beige }
  translate y * GudgeonY
}

// Built hanging straight down from the gudgeon pin.
#declare Rod = union {
  difference {
    cylinder { <0, 0, -K_RodHalfThickness>, <0, 0, K_RodHalfThickness>, K_SmallEndRadius }
    cylinder { <0, 0, -K_RodHalfThickness - 1>, <0, 0, K_RodHalfThickness + 1>, K_GudgeonPinRadius - 0.1 }
  }
  prism {
    linear_sweep linear_spline -K_RodShankHalfThickness, K_RodShankHalfThickness, 5,
    <-K_RodHalfWidthSmall, 0>, <K_RodHalfWidthSmall, 0>,
    <K_RodHalfWidthBig, -K_RodLength>, <-K_RodHalfWidthBig, -K_RodLength>,
    <-K_RodHalfWidthSmall, 0>
    rotate x * -90
  }
  difference {
    cylinder { <0, -K_RodLength, -K_RodHalfThickness>, <0, -K_RodLength, K_RodHalfThickness>, K_BigEndRadius }
    cylinder { <0, -K_RodLength, -K_RodHalfThickness - 1>, <0, -K_RodLength, K_RodHalfThickness + 1>,
               K_CrankPinRadius - 0.1 }
  }
  texture { Red }
  rotate z * RodTilt
  translate y * GudgeonY
}

// Overhung crank, built with the crank pin straight below the shaft, then
// turned to the crank angle.
#declare WeightEdge = 90 - K_CounterweightHalfAngle;
#declare Crank = union {
  cylinder { <0, 0, K_WebFront>, <0, 0, K_WebBack>, K_CrankHubRadius }
  cylinder { <0, -K_CrankRadius, K_WebFront>, <0, -K_CrankRadius, K_WebBack>, K_CrankBossRadius }
  box { <-K_CrankBossRadius, -K_CrankRadius, K_WebFront>, <K_CrankBossRadius, 0, K_WebBack> }
  // counterweight opposite the crank pin
  intersection {
    cylinder { <0, 0, K_WebFront>, <0, 0, K_WebBack>, K_CounterweightRadius }
    plane { < sin(radians(WeightEdge)), -cos(radians(WeightEdge)), 0>, 0 }
    plane { <-sin(radians(WeightEdge)), -cos(radians(WeightEdge)), 0>, 0 }
  }
  cylinder { <0, -K_CrankRadius, K_CrankPinFront>, <0, -K_CrankRadius, K_CrankPinBack>, K_CrankPinRadius }
  difference {
    union {
      cylinder { <0, 0, K_WebFront + 1>, <0, 0, K_ShaftEnd + K_ShaftEndChamfer>, K_ShaftEndRadius }
      cone { <0, 0, K_ShaftEnd + K_ShaftEndChamfer>, K_ShaftEndRadius,
             <0, 0, K_ShaftEnd>, K_ShaftEndRadius - K_ShaftEndChamfer }
    }
    // ring groove
    difference {
      cylinder { <0, 0, K_ShaftEnd + K_RingGrooveFar>, <0, 0, K_ShaftEnd + K_RingGrooveNear>, K_ShaftEndRadius + 1 }
      cylinder { <0, 0, K_ShaftEnd + K_RingGrooveFar + 1>, <0, 0, K_ShaftEnd + K_RingGrooveNear - 1>,
                 K_RingGrooveRadius }
    }
    // keyway, pointing at the crank pin
    box { <-K_KeywayWidth / 2, -K_ShaftEndRadius - 1, K_ShaftEnd - 1>,
          <K_KeywayWidth / 2, -K_KeywayInner, K_ShaftEnd + K_KeywayLength> }
  }
  texture { Ochre }
  rotate z * CrankAngle
}

// ---------------------------------------------------------------- the view
// The engine turns its shaft end a little to the viewer's left and leans its
// cylinder to the upper left; the camera stands in front, a little to the
// left and above.
#declare Roll = 12;
#declare Yaw  = 12;

union {
  object { Body }
  object { Piston }
  object { GudgeonPin }
  object { Rod }
  object { Crank }
  rotate z * Roll
  rotate y * Yaw
}

camera {
  perspective
  location <-150, 900, -1900>
  look_at <-31, 178, 0>
  right x * 400 / 700
  up y
  angle 13.2
}

light_source { <-1000, 2500, -3500> color rgb 1 }
