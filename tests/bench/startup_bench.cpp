// Start-up benchmark: builds the program exactly as the executable does (RunQtApplication),
// catches the first paint of the main window, prints the time from the start of the
// process to that paint and the resident memory then, and closes the program.
//
// Output, one line:
//   startup_ms=<ms> main_ms=<ms> app_ms=<ms> skin_ms=<ms> rss_kb=<kB> clock=<launcher|kernel>
//   startup_ms  process start -> first paint of the main window
//   main_ms     process start -> main() entered (loading and linking the libraries)
//   app_ms      process start -> QApplication made (display connection, platform plugin)
//   skin_ms     process start -> font, style and stylesheet set
// The start is the launcher's clock when LQ_BENCH_T0 holds it (seconds since the epoch,
// as bash's $EPOCHREALTIME gives it just before exec), else the kernel's start time of
// the process (10 ms resolution).
#include "platform/qt/qt_host.h"
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "shell/program.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

double ClockMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The process start in CLOCK_BOOTTIME milliseconds: field 22 of /proc/self/stat.
double KernelStartBootMs()
{
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(stat.substr(close + 2));
    std::vector<std::string> fields;
    for (std::string f; rest >> f;)
        fields.push_back(f);
    // fields[0] is field 3 (state); the start time is field 22.
    if (fields.size() < 20)
        return -1;
    return std::stod(fields[19]) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long VmRssKb()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

struct Clocks {
    bool launcher = false;
    double launchRealMs = 0;
    double kernelStartBootMs = 0;

    // Milliseconds from the process start to now.
    double sinceStart() const
    {
        return launcher ? ClockMs(CLOCK_REALTIME) - launchRealMs : ClockMs(CLOCK_BOOTTIME) - kernelStartBootMs;
    }
};

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(const Clocks& clocks) : clocks_(clocks) {}
    bool seen = false;
    double paintMs = 0;
    long rssKb = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->objectName() == QStringLiteral("lqWindow")) {
                seen = true;
                paintMs = clocks_.sinceStart();
                rssKb = VmRssKb();
                // Close the program as the user would, once this paint is done.
                QTimer::singleShot(0, [] {
                    std::vector<platform::WindowId> ids;
                    for (auto* window : platform::OpenWindows())
                        ids.push_back(window->id);
                    for (auto id : ids)
                        platform::UserClosedWindow(id);
                });
            }
        }
        return false;
    }

private:
    const Clocks& clocks_;
};

}  // namespace

int main(int argc, char** argv)
{
    Clocks clocks;
    if (const char* t0 = std::getenv("LQ_BENCH_T0"); t0 && *t0) {
        std::string s(t0);
        for (auto& ch : s)
            if (ch == ',')
                ch = '.';  // $EPOCHREALTIME follows the locale's decimal mark
        clocks.launcher = true;
        clocks.launchRealMs = std::stod(s) * 1000.0;
    } else {
        clocks.kernelStartBootMs = KernelStartBootMs();
    }
    const double mainMs = clocks.sinceStart();

    QApplication app(argc, argv);
    const double appMs = clocks.sinceStart();
    platform::qt::SetUpApplication(app);
    const double skinMs = clocks.sinceStart();
    platform::qt::QtHost host;
    platform::RuntimeStartup(host);

    FirstPaintProbe probe(clocks);
    app.installEventFilter(&probe);
    // Never hang: a display that shows nothing ends the run with an error.
    QTimer::singleShot(30000, [] {
        std::fprintf(stderr, "startup_bench: no paint of the main window within 30 s\n");
        std::_Exit(2);
    });

    ProgramEntry();
    platform::RunEndOfRunCleanup();
    app.removeEventFilter(&probe);

    if (!probe.seen) {
        std::fprintf(stderr, "startup_bench: the main window never painted\n");
        return 1;
    }
    std::printf("startup_ms=%.1f main_ms=%.1f app_ms=%.1f skin_ms=%.1f rss_kb=%ld clock=%s\n", probe.paintMs, mainMs,
                appMs, skinMs, probe.rssKb, clocks.launcher ? "launcher" : "kernel");
    return 0;
}
