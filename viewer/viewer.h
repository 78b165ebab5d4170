#pragma once

// The window side: the window Korvan with its picture area, timer and
// holders, and the small run-time layer its handlers call. Each handler
// passes its event to a rule of the motion core and then makes the one call
// the rule asks for:
//
//   Timer1 tick          -> stepRule  -> Picture1.setPicture(frames(index))
//   Picture1 KeyPress    -> keyRule   -> end the program on Escape
//   Picture1 Click       -> clickRule
//   Picture1 DblClick    ->              end the program
//   Picture1 MouseMove   -> mouseRule -> Timer1.setInterval(ms) in mouse mode 0
//
// The activation, run once when the window first becomes active, fills the
// frame store from the picture holders and sets the motion state's start
// values. The holders' pictures are decoded by PictureDecoding, which the
// program starts before anything else, so that the decoding overlaps the
// platform's start-up. The window is centred frame and all, by the frame its
// window manager states (windowFrame); destroyed from outside, it ends the
// program as a close does (DestroyWatch); main checks that the display opens
// (DisplayCheck).

#include "viewer/destroywatch.h"
#include "viewer/displaycheck.h"
#include "viewer/framestore.h"
#include "viewer/image1.h"
#include "viewer/korvan.h"
#include "viewer/picture1.h"
#include "viewer/picturedecoding.h"
#include "viewer/timer1.h"
#include "viewer/windowframe.h"
