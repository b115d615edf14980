#include "platform/qt/application.h"

#include "platform/qt/qt_host.h"
#include "platform/qt/web_engine_trial.h"
#include "platform/runtime.h"

#include <QApplication>

#include <cstring>

namespace platform::qt {

int RunQtApplication(int argc, char** argv, int (*entry)())
{
    // Nothing heavy is loaded before the program shows its first window.
    QApplication app(argc, argv);
    SetUpApplication(app);
    // Started by the program itself to try the web engine apart from it.
    if (argc == 2 && std::strcmp(argv[1], kWebEngineTrialArgument) == 0)
        return RunWebEngineTrial();
    QtHost host;
    RuntimeStartup(host);
    const int rc = entry();
    RunEndOfRunCleanup();
    return rc;
}

}  // namespace platform::qt
