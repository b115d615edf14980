/*
 * Fills the globals first, registers their release for the end of the run, then shows the main
 * window and runs the loop.
 */
#include "shell/program.h"

#include "platform/controls.h"
#include "platform/runtime.h"
#include "shell/globals.h"
#include "shell/main_window.h"

int ProgramEntry()
{
    InitGlobals();
    platform::RegisterExitRoutine(&FreeGlobals);
    platform::LoadStartWindow(MainWindow);
    platform::RunMessageLoop();
    return 0;
}
