// Overview picture: a shaded perspective cut-away of the engine.
//   povray +I tools/overview/overview.pov +O overview.png +W400 +H700 +A0.1 +R3 -D +FN
#version 3.7;

// povray looks for includes in its working directory and the +L paths
// only, so find the dimensions from the repository's root too.
#if (file_exists("tools/overview/engine.inc"))
  #include "tools/overview/engine.inc"
#else
  #include "engine.inc"
#end

global_settings { assumed_gamma 1.0 ambient_light rgb 1 max_trace_level 10 }
background { rgb 1 }

// Crank angle of the moving parts, measured from straight down and growing
// anticlockwise as in the section views: the crank pin lies right of the
// shaft, so the rod runs down and to the right.
#declare CrankAngle = 100;

#declare PinX  = CrankRadius * sin(radians(CrankAngle));
#declare PinY  = -CrankRadius * cos(radians(CrankAngle));
#declare GudgeonY = PinY + sqrt(RodLength * RodLength - PinX * PinX);
#declare PistonTop = GudgeonY + PinBelowTop;
#declare RodTilt = degrees(atan2(PinX, GudgeonY - PinY));

// ---------------------------------------------------------------- textures
// Colours given in sRGB so that lit faces come out at the set's colours;
// the ambient term keeps faces turned from the light saturated, only darker.
#declare BodyFinish = finish { ambient 0.30 diffuse 0.75 }
#declare CutFinish  = finish { ambient 0.55 diffuse 0.55 }
#declare Cyan    = texture { pigment { srgb <0, 1, 1> } finish { BodyFinish } }
#declare Magenta = texture { pigment { srgb <1, 0, 1> } finish { CutFinish } }
#declare Blue    = texture { pigment { srgb <0, 0, 1> } finish { ambient 0.35 diffuse 0.75 } }
#declare Red     = texture { pigment { srgb <1, 0, 0> } finish { ambient 0.35 diffuse 0.75 } }
#declare Ochre   = texture { pigment { srgb <180, 133, 0> / 255 } finish { ambient 0.62 diffuse 0.45 } }
#declare Beige   = texture { pigment { srgb <233, 174, 116> / 255 } finish { ambient 0.55 diffuse 0.5 } }

// ---------------------------------------------------------------- fixed parts
#declare BarrelRadius = 120;
#declare HeadRadius   = -WallLeft;
#declare HeadBottom   = 440;
#declare Ceiling      = 468;
#declare CaseDepth    = 72;     // half the crankcase's width along the shaft
#declare CaseWall     = 16;

#declare Solid = union {
  cylinder { <0, 0, -CaseDepth>, <0, 0, CaseDepth>, CaseRadius }
  // the barrel reaches down to the shaft height, so the piston skirt has
  // room below the crankcase top
  cylinder { <0, 0, 0>, <0, HeadBottom, 0>, BarrelRadius }
  cylinder { <0, HeadBottom, 0>, <0, HeadTop, 0>, HeadRadius }
  box { <PassageLeft - 12, 40, -42>, <PassageRight + 12, PassageTop + 12, 42> }
  texture { Cyan }
}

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
  union {
    box { <X0, Bottom, Z0>, <X1, Top - (X1 - X0) / 2, Z1> }
    cylinder { <(X0 + X1) / 2, Top - (X1 - X0) / 2, Z0>, <(X0 + X1) / 2, Top - (X1 - X0) / 2, Z1>, (X1 - X0) / 2 }
  }
#end

#declare Hollows = union {
  cylinder { <0, 0, -CaseDepth + CaseWall>, <0, 0, CaseDepth - CaseWall>, CaseRadius - CaseWall }
  cylinder { <0, 0, 0>, <0, Ceiling, 0>, BoreRadius }
  // narrow opening through the top of the head
  cylinder { <(PlugLeft + PlugRight) / 2, Ceiling - 1, 0>, <(PlugLeft + PlugRight) / 2, HeadTop + 10, 0>, (PlugRight - PlugLeft) / 2 }
  // passage from the crankcase up the right side, into the bore
  box { <PassageLeft, 40, -30>, <PassageRight, PassageTop, 30> }
  box { <0, PassageBottom, -29.9>, <PassageRight - 0.1, PassageTop - 0.1, 29.9> }
  // port window in the front-left wall
  RoundedWindow(PortLeft, PortRight, PortBottom, PortTop, -300, -20, 8)
  // arched ports in the far wall, pockets that stop short of the outside
  intersection {
    union {
      Arch(ArchLeft, ArchRight, ArchTopRight, 280, 0, 200)
      Arch(-ArchRight, -ArchLeft, ArchTopLeft, 280, 0, 200)
    }
    cylinder { <0, 0, 0>, <0, 400, 0>, BoreRadius + 14 }
  }
  // notch in the left outline
  box { <WallLeft - 20, NotchBottom, -300>, <WallLeft + NotchDepth, NotchTop, 300> }
  texture { Cyan }
}

// Cut along the plane through the cylinder's axis: the front half goes,
// except the upper left quarter of head and cylinder that keeps its port.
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
#declare PistonRadius = BoreRadius - 0.6;
#declare PistonWall   = 11;
#declare Crown        = 20;

// Slanted openings in the piston's wall, front and back.
#declare PistonOpenings = union {
  box { <-16, -36, -200>, <16, 36, 200> rotate z * 22 translate <-42, -58, 0> }
  box { <-18, -36, -200>, <18, 36, 200> rotate z * -22 translate <26, -58, 0> }
}

// Built about the gudgeon pin's centre.
#declare Piston = difference {
  cylinder { <0, PinBelowTop - PistonHeight, 0>, <0, PinBelowTop, 0>, PistonRadius }
  cylinder { <0, PinBelowTop - PistonHeight - 1, 0>, <0, PinBelowTop - Crown, 0>, PistonRadius - PistonWall }
  cylinder { <0, 0, -200>, <0, 0, 200>, PinRadius }
  object { PistonOpenings }
  texture { Blue }
  translate <0, GudgeonY, 0>
}

#declare GudgeonPin = intersection {
  difference {
    cylinder { <0, 0, -200>, <0, 0, 200>, PinRadius - 0.3 }
    cylinder { <0, 0, -201>, <0, 0, 201>, PinRadius * 0.55 }
  }
  cylinder { <0, -200, 0>, <0, 200, 0>, PistonRadius - 0.4 }
  texture { Beige }
  translate <0, GudgeonY, 0>
}

#declare RodHalf = 11;
#declare Rod = union {
  difference {
    cylinder { <0, 0, -RodHalf>, <0, 0, RodHalf>, 42 }
    cylinder { <0, 0, -RodHalf - 1>, <0, 0, RodHalf + 1>, PinRadius - 0.1 }
  }
  prism { linear_sweep linear_spline -RodHalf + 2, RodHalf - 2, 5,
          <-15, -30>, <15, -30>, <22, -RodLength + 30>, <-22, -RodLength + 30>, <-15, -30>
          rotate x * -90 }
  difference {
    cylinder { <0, -RodLength, -RodHalf>, <0, -RodLength, RodHalf>, 44 }
    cylinder { <0, -RodLength, -RodHalf - 1>, <0, -RodLength, RodHalf + 1>, 20 }
  }
  texture { Red }
  rotate z * RodTilt
  translate <0, GudgeonY, 0>
}

// Overhung crank: one web in front of the rod, the crank pin reaching back
// into the big end and the shaft coming out towards the viewer. Built with
// the crank pin straight below the shaft, then turned to the crank angle.
#declare WebFront = -44;
#declare WebBack  = -RodHalf - 5;
#declare ShaftRadius = 36;
#declare ShaftEnd = -165;
#declare Crank = union {
  cylinder { <0, 0, WebFront>, <0, 0, WebBack>, 54 }
  cylinder { <0, -CrankRadius, WebFront>, <0, -CrankRadius, WebBack>, 34 }
  box { <-34, -CrankRadius, WebFront>, <34, 0, WebBack> }
  // counterweight opposite the crank pin
  intersection {
    cylinder { <0, 0, WebFront>, <0, 0, WebBack>, 90 }
    plane { -y, 0 }
  }
  // crank pin, standing a little proud of the web's front face
  cylinder { <0, -CrankRadius, WebFront - 4>, <0, -CrankRadius, RodHalf + 3>, 19 }
  difference {
    cylinder { <0, 0, WebFront + 1>, <0, 0, ShaftEnd>, ShaftRadius }
    // ring groove
    difference {
      cylinder { <0, 0, ShaftEnd + 42>, <0, 0, ShaftEnd + 34>, ShaftRadius + 1 }
      cylinder { <0, 0, ShaftEnd + 43>, <0, 0, ShaftEnd + 33>, ShaftRadius - 5 }
    }
    // keyway, pointing at the crank pin
    box { <-8, -ShaftRadius - 1, ShaftEnd - 1>, <8, -ShaftRadius + 12, ShaftEnd + 75> }
  }
  texture { Ochre }
  rotate z * CrankAngle
}

#declare Engine = union {
  object { Body }
  object { Piston }
  object { GudgeonPin }
  object { Rod }
  object { Crank }
}

// ---------------------------------------------------------------- view
#declare Roll = 14;   // cylinder leaning to the upper left
#declare Yaw  = 12;   // shaft end turned towards the viewer's left

#debug concat("shaft front: ", vstr(3, vrotate(vrotate(<0, 0, -1>, z * Roll), y * Yaw), ", ", 0, 3), "\n")

object { Engine rotate z * Roll rotate y * Yaw }

camera {
  perspective
  location <-150, 900, -1900>
  look_at <-40, 175, 0>
  right x * 400 / 700
  up y
  angle 13.5
}

light_source { <-1500, 2500, -3000> color rgb 1 }
