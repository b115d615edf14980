// The program's executable: the Qt application, the skin, the Qt host and the
// program entry. Nothing heavy is loaded before the main window shows.
#include "platform/qt/qt_host.h"
#include "platform/runtime.h"
#include "shell/program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::qt::SetUpApplication(app);
    platform::qt::QtHost host;
    platform::RuntimeStartup(host);
    const int rc = ProgramEntry();
    platform::RunEndOfRunCleanup();
    return rc;
}
