// The window state's run (the state itself, one struct a window in `Globals`, is the
// windows' own: generators/window_state.h): InitGlobals makes it at start-up, FreeGlobals
// releases it at the end. FreeGlobals and ResetGlobalsForTests reach every member without
// naming it; InitGlobals names only the lists a run starts with entries in.
#pragma once

#include "generators/window_state.h"

// Makes the six lists: 13 and 8 empty avatar addresses, the other four empty.
void InitGlobals();
// Tests run many programs in one process: every global back to its start-of-run value,
// then the lists made.
void ResetGlobalsForTests();
// The end-of-run routine: releases every list and text (and sets the rest back to its start).
void FreeGlobals();
