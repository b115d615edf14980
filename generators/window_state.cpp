#include "generators/window_state.h"

ProgramGlobals Globals;
