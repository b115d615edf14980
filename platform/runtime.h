// Run-time start-up, the message loop, the exit routine and fatal errors.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <string_view>

namespace platform {

class Host;

// Installs the host (the Qt GUI or the test host). Must precede every other call.
void RuntimeStartup(Host& host);
Host& CurrentHost();

using ExitRoutine = void (*)();
// The routine the end-of-run clean-up calls once.
void RegisterExitRoutine(ExitRoutine routine);
// Runs the exit routine if it has not run yet. Called after ProgramEntry returns and
// on a fatal error.
void RunEndOfRunCleanup();
// How often the exit routine has run (0 or 1).
int ExitRoutineRuns();

// Dispatches events until no loaded window is left; returns at once when none is.
void RunMessageLoop();

// Shows the "错误" box, runs the end-of-run clean-up once and ends the process with
// exit code -1. `code` 0 means no error number.
[[noreturn]] void RaiseRuntimeError(int code, std::string_view message);
[[noreturn]] void RaiseRuntimeError(std::string_view message);
[[noreturn]] void RaiseIndexOutOfRange(std::int64_t index, std::int64_t count);

// The text of the fatal error box.
TextValue RuntimeErrorText(int code, std::string_view message);

// Forgets every window and the exit routine: each test starts from a clean run time.
void ResetRuntimeForTests();

}  // namespace platform
