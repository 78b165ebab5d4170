// Overview picture: a shaded perspective cut-away of the engine.
//   povray +Itools/overview/overview.pov +Ooverview.png +W400 +H700 +A0.1 +R3 -D +FN
// The dimensions come from geometry.inc, which korvan-pictures writes from the
// same numbers the section views are drawn with; depths along the shaft, which
// no section view shows, and the few positions geometry.inc lacks live here.
#version 3.7;

// povray looks for includes in its working directory and the +L paths only,
// so find the dimensions from the repository's root too.
#if (file_exists("tools/overview/geometry.inc"))
  #include "tools/overview/geometry.inc"
#else
  #include "geometry.inc"
#end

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

// The section views' columns and rows, in this frame.
#declare ShaftColumn = 199.5;
#declare ShaftRow    = 506.5;

// Depths along the shaft, which the section views never show.
#declare CaseDepth    = 72;    // half the crankcase's width
#declare PassageDepth = 30;    // half the passage's width
#declare PassageWall  = 12;
#declare RodHalf      = 11;    // half the rod's thickness
#declare WebFront     = -44;   // crank web, in front of the rod
#declare WebBack      = -RodHalf - 5;
#declare ShaftEnd     = -235;  // how far the shaft comes out towards the viewer
#declare Chamfer      = 5;     // on the shaft end, to set its face off the web
#declare KeywayDepth  = 17;
#declare KeywayLength = 100;

// Also the section views', not in geometry.inc.
#declare WholeBottom  = ShaftRow - 305.5;       // the cut leaves the quarter above this whole
// arched ports in the far wall: left, right, top
#declare ArchBottom   = ShaftRow - 224;
#declare RightArch    = array[3] { 237.5 - ShaftColumn, 276.5 - ShaftColumn, ShaftRow - 158.5 }
#declare LeftArch     = array[3] { 170.5 - ShaftColumn, 209.5 - ShaftColumn, ShaftRow - 165.5 }
#declare PortCorner   = 9;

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

#macro Arch(Port, Bottom, Z0, Z1)
  #local R = (Port[1] - Port[0]) / 2;
  union {
    box { <Port[0], Bottom, Z0>, <Port[1], Port[2] - R, Z1> }
    cylinder { <Port[0] + R, Port[2] - R, Z0>, <Port[0] + R, Port[2] - R, Z1>, R }
  }
#end

#declare BarrelRadius = K_BlockRight;
#declare HeadRadius   = K_BlockRight + 5;   // a small step shows the joint

#declare Solid = union {
  cylinder { <0, 0, -CaseDepth>, <0, 0, CaseDepth>, K_CrankcaseRadius }
  // the barrel reaches down to the shaft's height, round the piston skirt
  cylinder { <0, 0, 0>, <0, K_HeadJoint, 0>, BarrelRadius }
  cylinder { <0, K_HeadJoint, 0>, <0, K_BlockTop, 0>, HeadRadius }
  box { <K_PassageLeft - 16, 40, -PassageDepth - PassageWall>,
        <K_PassageHousingRight, K_PassageHousingTop, PassageDepth + PassageWall> }
  texture { Cyan }
}

#declare Hollows = union {
  cylinder { <0, 0, -CaseDepth + K_CrankcaseWall>, <0, 0, CaseDepth - K_CrankcaseWall>,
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
  box { <K_PassageLeft, 40, -PassageDepth>, <K_PassageRight, K_PassageTop, PassageDepth> }
  box { <0, K_PassageInletBottom, -PassageDepth + 0.1>, <K_PassageRight - 0.1, K_PassageTop - 0.1, PassageDepth - 0.1> }
  // rectangular port in the front-left wall
  RoundedWindow(K_PortLeft, K_PortRight, K_PortBottom, K_PortTop, -300, -20, PortCorner)
  // arched ports in the far wall: pockets that stop short of the outside
  intersection {
    union {
      Arch(RightArch, ArchBottom, 0, 300)
      Arch(LeftArch, ArchBottom, 0, 300)
    }
    cylinder { <0, 0, 0>, <0, K_BlockTop, 0>, K_BoreRadius + 14 }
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
  box { <-400, -400, -400>, <0.01, WholeBottom, 0> }
  texture { Magenta }
}

#declare Body = difference {
  object { Solid }
  object { Hollows }
  object { Cutter }
}

// ---------------------------------------------------------------- moving parts
#declare PistonRadius = K_PistonRadius - 0.6;   // clear of the bore
#declare PistonWall   = 11;
#declare Crown        = 20;

// Slanted openings in the piston's wall, front and back: corners given below
// the piston's top, clockwise from the top-left; the right one is the mirror.
#declare OpeningCorners = array[4] { <-52, 149>, <-32, 149>, <-44, 212>, <-64, 212> }
#macro PistonOpening(Side)
  prism {
    linear_sweep linear_spline -200, 200, 5,
    #for (I, 0, 3)
      <Side * OpeningCorners[I].x, K_PinBelowPistonTop - OpeningCorners[I].y>,
    #end
    <Side * OpeningCorners[0].x, K_PinBelowPistonTop - OpeningCorners[0].y>
    rotate x * -90
  }
#end

// Built about the gudgeon pin's centre.
#declare Piston = difference {
  cylinder { <0, K_PinBelowPistonTop - K_PistonHeight, 0>, <0, K_PinBelowPistonTop, 0>, PistonRadius }
  cylinder { <0, K_PinBelowPistonTop - K_PistonHeight - 1, 0>, <0, K_PinBelowPistonTop - Crown, 0>,
             PistonRadius - PistonWall }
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
    cylinder { <0, 0, -RodHalf>, <0, 0, RodHalf>, K_SmallEndRadius }
    cylinder { <0, 0, -RodHalf - 1>, <0, 0, RodHalf + 1>, K_GudgeonPinRadius - 0.1 }
  }
  prism {
    linear_sweep linear_spline -RodHalf + 2, RodHalf - 2, 5,
    <-K_RodHalfWidthSmall, 0>, <K_RodHalfWidthSmall, 0>,
    <K_RodHalfWidthBig, -K_RodLength>, <-K_RodHalfWidthBig, -K_RodLength>,
    <-K_RodHalfWidthSmall, 0>
    rotate x * -90
  }
  difference {
    cylinder { <0, -K_RodLength, -RodHalf>, <0, -K_RodLength, RodHalf>, K_BigEndRadius }
    cylinder { <0, -K_RodLength, -RodHalf - 1>, <0, -K_RodLength, RodHalf + 1>, K_CrankPinRadius - 0.1 }
  }
  texture { Red }
  rotate z * RodTilt
  translate y * GudgeonY
}

// Overhung crank: one web in front of the rod, the crank pin reaching back
// into the big end and the shaft coming out towards the viewer. Built with
// the crank pin straight below the shaft, then turned to the crank angle.
#declare WeightEdge = 90 - K_CounterweightHalfAngle;
#declare Crank = union {
  cylinder { <0, 0, WebFront>, <0, 0, WebBack>, K_CrankHubRadius }
  cylinder { <0, -K_CrankRadius, WebFront>, <0, -K_CrankRadius, WebBack>, K_CrankBossRadius }
  box { <-K_CrankBossRadius, -K_CrankRadius, WebFront>, <K_CrankBossRadius, 0, WebBack> }
  // counterweight opposite the crank pin
  intersection {
    cylinder { <0, 0, WebFront>, <0, 0, WebBack>, K_CounterweightRadius }
    plane { < sin(radians(WeightEdge)), -cos(radians(WeightEdge)), 0>, 0 }
    plane { <-sin(radians(WeightEdge)), -cos(radians(WeightEdge)), 0>, 0 }
  }
  // crank pin, standing a little proud of the web's front face
  cylinder { <0, -K_CrankRadius, WebFront - 4>, <0, -K_CrankRadius, RodHalf + 3>, K_CrankPinRadius }
  difference {
    union {
      cylinder { <0, 0, WebFront + 1>, <0, 0, ShaftEnd + Chamfer>, K_ShaftEndRadius }
      cone { <0, 0, ShaftEnd + Chamfer>, K_ShaftEndRadius, <0, 0, ShaftEnd>, K_ShaftEndRadius - Chamfer }
    }
    // ring groove
    difference {
      cylinder { <0, 0, ShaftEnd + 44>, <0, 0, ShaftEnd + 34>, K_ShaftEndRadius + 1 }
      cylinder { <0, 0, ShaftEnd + 45>, <0, 0, ShaftEnd + 33>, K_RingGrooveRadius }
    }
    // keyway, pointing at the crank pin
    box { <-K_KeywayWidth / 2, -K_ShaftEndRadius - 1, ShaftEnd - 1>,
          <K_KeywayWidth / 2, -K_ShaftEndRadius + KeywayDepth, ShaftEnd + KeywayLength> }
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
