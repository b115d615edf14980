// The program's entry point, called once by the run time after it has started.
#pragma once

// Makes the global lists, registers the end-of-run routine, shows the main window and
// runs the message loop until no window is left. Always returns 0.
int ProgramEntry();
