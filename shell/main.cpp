// The program's executable: the program's entry on the Qt host.
#include "platform/qt/application.h"
#include "shell/program.h"

int main(int argc, char** argv) { return platform::qt::RunQtApplication(argc, argv, ProgramEntry); }
