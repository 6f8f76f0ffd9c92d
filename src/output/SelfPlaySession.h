#pragma once
// The play mode's session: a show read from a self-playing file carries no
// project, only its play data and flow strips. The player and the flow lamps
// ask the project for a few things (the show's length, the speed, which
// groups are flow strips that are drawn and whether their lines show); these
// are made here from the show alone.
#include "output/SelfPlayFile.h"

// Moves the show's play data and flow list into the current session and
// fills the project from them: TotalZhen and SpeedIndex from the play data
// (the frame period follows the speed), every group of an element enabled
// with the element's group type, and every flow strip's group a flow-strip
// group whose lines show as its record says. show.Music is left in show.
void UseSelfPlayShow(SelfPlayShow& show);
