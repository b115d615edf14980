// The program on the Qt host, for the executable's main(). No Qt in this header: the
// program's own code sees the platform core only.
#pragma once

namespace platform::qt {

// Makes the Qt application and its skin, installs the Qt host in the run time, runs
// `entry` (the program), then the end-of-run clean-up. Returns what `entry` returns.
int RunQtApplication(int argc, char** argv, int (*entry)());

}  // namespace platform::qt
