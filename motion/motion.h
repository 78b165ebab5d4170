#pragma once

// The motion core: the state the handlers share and the rules that change
// it, with no window code. Data flows one way: an input rule writes the
// state, the tick's step rule turns it into a frame position and the index
// of the picture to show.

#include "motion/clickrule.h"
#include "motion/keyrule.h"
#include "motion/motionstate.h"
#include "motion/mouserule.h"
#include "motion/steprule.h"
