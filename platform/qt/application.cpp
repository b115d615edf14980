#include "platform/qt/application.h"

#include "platform/qt/qt_host.h"
#include "platform/runtime.h"

#include <QApplication>

namespace platform::qt {

int RunQtApplication(int argc, char** argv, int (*entry)())
{
    // Nothing heavy is loaded before the program shows its first window.
    QApplication app(argc, argv);
    SetUpApplication(app);
    QtHost host;
    RuntimeStartup(host);
    const int rc = entry();
    RunEndOfRunCleanup();
    return rc;
}

}  // namespace platform::qt
