#pragma once
// Level routing: registers the first scene of every level in the routes table of
// state/Level_Routes.h, with the transition that leads into it. Start-up calls it once before the
// first scene; calling it again changes nothing.
#include "state/Level_Routes.h"

void Register_Levels();
