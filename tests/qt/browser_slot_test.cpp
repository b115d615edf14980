// A browser control on the Qt host while the web engine is tried in a separate
// process, with stand-in children for the trial and a stand-in browser plugin: a trial
// that crashes, ends with an error, does not end in time or does not start leaves the
// note and one line on the error output, once a run; one that passes brings the
// browsers, and the page asked for meanwhile loads in them once they are ready. The
// trial runs once a run. The model hears when each browser stops waiting.
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/model.h"
#include "platform/qt/browser_plugin.h"
#include "platform/qt/browser_slot.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/web_engine_trial.h"
#include "platform/qt/window_view.h"
#include "platform/resources.h"
#include "platform/runtime.h"
#include "tests/qt/qt_host_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// The browsers whose EventBrowserReady came, in order.
std::vector<std::string>& ReadyBrowsers()
{
    static std::vector<std::string> names;
    return names;
}

std::vector<HandlerBinding> ProbeHandlers()
{
    std::vector<HandlerBinding> bindings;
    for (const char* name : {"超文本浏览框1", "超文本浏览框2"})
        bindings.push_back({name, EventBrowserReady, [name](const EventArgs&) { ReadyBrowsers().push_back(name); }});
    return bindings;
}

const WindowClass BrowserProbeWindow{"BrowserProbeWindow", "test/browser_probe.json", ProbeHandlers};

// The plugin's part, without a web engine: its browsers are plain widgets; every
// address it is asked to load is noted, and each load starts when the test says so
// (StartLoads).
class StandInProvider : public qt::BrowserProvider {
public:
    QString whyUnavailable() override { return {}; }
    QWidget* createBrowser(QWidget* parent, QWidget*) override
    {
        ++made;
        return new QWidget(parent);
    }
    void prepareWindow(QWidget*) override {}
    bool navigate(QWidget*, const QUrl& url, std::function<void()> started) override
    {
        loaded.push_back(url.toString().toStdString());
        starts.push_back(std::move(started));
        return true;
    }
    int tryEngine() override { return 0; }

    // The engine gives word of every load asked for so far.
    void StartLoads()
    {
        for (auto& started : std::exchange(starts, {}))
            started();
    }

    int made = 0;
    std::vector<std::string> loaded;
    std::vector<std::function<void()>> starts;
};

const char* const kNotAvailable = "lanque-assistant: the embedded browser is not available: ";

// The program's own lines of what was written to the error output (Qt's offscreen
// platform adds its own notes).
std::string ProgramLines(const std::string& output)
{
    std::string lines;
    for (std::size_t at = 0; at < output.size();) {
        std::size_t end = output.find('\n', at);
        end = end == std::string::npos ? output.size() : end + 1;
        if (output.compare(at, 18, "lanque-assistant: ") == 0)
            lines += output.substr(at, end - at);
        at = end;
    }
    return lines;
}

class BrowserSlotTest : public QtHostTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QtHostTest::SetUp();
        AddResource("test/browser_probe.json", R"({
 "window": "BrowserProbeWindow", "width": 400, "height": 300,
 "controls": [
  {"kind": "超文本浏览框", "name": "超文本浏览框1", "rect": [0, 0, 200, 150]},
  {"kind": "超文本浏览框", "name": "超文本浏览框2", "rect": [200, 0, 200, 150]}
 ]
})");
        qt::SetBrowserProviderForTests(&provider_);
        ReadyBrowsers().clear();
    }
    void TearDown() override
    {
        QtHostTest::TearDown();
        qt::SetBrowserProviderForTests(nullptr);
        qt::SetWebEngineTrialForTests({}, {}, qt::kWebEngineTrialLimit);
    }

    // The trial process: a shell running `script`, each run noted in the file runs.
    void TrialRuns(const QString& script, std::chrono::milliseconds limit = 30s)
    {
        qt::SetWebEngineTrialForTests(QStringLiteral("/bin/sh"),
                                      {QStringLiteral("-c"), QStringLiteral("echo run >>\"$0\"; ") + script, runs()},
                                      limit);
    }
    QString runs() const { return dir_.filePath(QStringLiteral("runs")); }
    int TrialsRun() const
    {
        QFile file(runs());
        return file.open(QIODevice::ReadOnly) ? static_cast<int>(file.readAll().count('\n')) : 0;
    }

    qt::BrowserSlot* Slot(const char* name)
    {
        qt::WindowView* view = host_.ViewOf(FindOpenWindow(BrowserProbeWindow)->id);
        return view ? dynamic_cast<qt::BrowserSlot*>(view->widgetOf(Unit(BrowserProbeWindow, name).component))
                    : nullptr;
    }
    static bool Decided(qt::BrowserSlot* slot) { return slot->browser() || slot->currentWidget() == slot->note(); }
    bool Busy(const char* name) { return BrowserIsBusy(Unit(BrowserProbeWindow, name)); }
    // The model hears of a browser that stops waiting from the event loop.
    static void HandleModelEvents() { QCoreApplication::processEvents(); }

    // Opens the window with its two browsers.
    void Open()
    {
        LoadWindow(BrowserProbeWindow);
        first_ = Slot("超文本浏览框1");
        second_ = Slot("超文本浏览框2");
        ASSERT_TRUE(first_ && second_);
    }
    // Waits until both browsers have the verdict; false when it does not come.
    bool WaitForVerdict()
    {
        return QTest::qWaitFor([&] { return Decided(first_) && Decided(second_); }, 60000);
    }

    qt::BrowserSlot* first_ = nullptr;
    qt::BrowserSlot* second_ = nullptr;

    QTemporaryDir dir_;
    StandInProvider provider_;
};

struct FailedTrial {
    const char* name;
    const char* script;  // for /bin/sh -c
    std::chrono::milliseconds limit;
    const char* line;  // after kNotAvailable
};

const FailedTrial kFailedTrials[] = {
    {"Crashes", "kill -SEGV $$", 30s,
     "the web engine ended with signal 11 (SIGSEGV) when it was tried in a separate process"},
    {"StopsOnATrap", "kill -TRAP $$", 30s,
     "the web engine ended with signal 5 (SIGTRAP) when it was tried in a separate process"},
    {"EndsWithAnError", "exit 7", 30s, "the web engine ended with exit code 7 when it was tried in a separate process"},
    {"ShowsNoPage", "exit 3", 30s,
     "the web engine showed no page (its page process did not start or ended) when it was tried in a separate "
     "process"},
    {"DoesNotEnd", "sleep 600", 300ms,
     "the web engine did not end within 0.3 s when it was tried in a separate process"},
};

void PrintTo(const FailedTrial& c, std::ostream* os) { *os << c.name; }

class FailedTrials : public BrowserSlotTest, public ::testing::WithParamInterface<FailedTrial> {};

// Both browsers of the window show the note, each says so once, the trial ran once,
// and the page asked for meanwhile loads nowhere.
TEST_P(FailedTrials, LeaveTheNoteAndOneLineABrowser)
{
    const FailedTrial& c = GetParam();
    TrialRuns(QString::fromUtf8(c.script), c.limit);
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(Decided(first_));
    EXPECT_TRUE(Busy("超文本浏览框1"));
    BrowserNavigate(Unit(BrowserProbeWindow, "超文本浏览框1"), "http://127.0.0.1:1/a");
    const bool decided = WaitForVerdict();
    const std::string output = ProgramLines(testing::internal::GetCapturedStderr());
    ASSERT_TRUE(decided);

    for (qt::BrowserSlot* slot : {first_, second_}) {
        EXPECT_EQ(slot->currentWidget(), slot->note());
        EXPECT_EQ(slot->browser(), nullptr);
    }
    const std::string line = kNotAvailable + std::string(c.line) + "\n";
    EXPECT_EQ(output, line) << "once, however many browsers meet the verdict";
    EXPECT_EQ(provider_.made, 0);
    EXPECT_TRUE(provider_.loaded.empty());
    EXPECT_EQ(TrialsRun(), 1);
    // With the note, the browsers wait no more: the model hears so once each.
    HandleModelEvents();
    EXPECT_FALSE(Busy("超文本浏览框1"));
    EXPECT_FALSE(Busy("超文本浏览框2"));
    EXPECT_EQ(ReadyBrowsers(), (std::vector<std::string>{"超文本浏览框1", "超文本浏览框2"}));

    // A browser made later in the run takes the verdict as it stands, without a word
    // more on the error output, and never waits.
    DestroyUnit(BrowserProbeWindow);
    testing::internal::CaptureStderr();
    LoadWindow(BrowserProbeWindow);
    EXPECT_EQ(ProgramLines(testing::internal::GetCapturedStderr()), "");
    EXPECT_EQ(Slot("超文本浏览框1")->currentWidget(), Slot("超文本浏览框1")->note());
    EXPECT_FALSE(Busy("超文本浏览框1"));
    HandleModelEvents();
    EXPECT_EQ(ReadyBrowsers().size(), 2u);
    EXPECT_EQ(TrialsRun(), 1);
}

INSTANTIATE_TEST_SUITE_P(Trials, FailedTrials, ::testing::ValuesIn(kFailedTrials),
                         [](const auto& info) { return std::string(info.param.name); });

// A trial that passes: the browsers come; the latest page asked for while they waited
// loads in its own browser, and that browser waits on until the engine gives word of
// the load's start, while the other can load at once. The model hears when each can
// load again, and a load given to a browser keeps it busy until it starts.
TEST_F(BrowserSlotTest, ATrialThatPassesBringsTheBrowsersAndThePageAskedForMeanwhile)
{
    TrialRuns(QStringLiteral("exit 0"));
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(Decided(first_));
    EXPECT_TRUE(Busy("超文本浏览框1"));
    BrowserNavigate(Unit(BrowserProbeWindow, "超文本浏览框1"), "http://127.0.0.1:1/first");
    BrowserNavigate(Unit(BrowserProbeWindow, "超文本浏览框1"), "127.0.0.1:1/latest");
    EXPECT_TRUE(provider_.loaded.empty());
    const bool decided = WaitForVerdict();
    const std::string output = ProgramLines(testing::internal::GetCapturedStderr());
    ASSERT_TRUE(decided);

    EXPECT_EQ(output, "");
    EXPECT_EQ(provider_.made, 2);
    for (qt::BrowserSlot* slot : {first_, second_}) {
        ASSERT_TRUE(slot->browser());
        EXPECT_EQ(slot->currentWidget(), slot->browser());
        EXPECT_EQ(slot->browser()->parent(), slot);
    }
    EXPECT_EQ(provider_.loaded, std::vector<std::string>{"http://127.0.0.1:1/latest"});
    HandleModelEvents();
    EXPECT_TRUE(Busy("超文本浏览框1")) << "its load has yet to start";
    EXPECT_FALSE(Busy("超文本浏览框2"));
    EXPECT_EQ(ReadyBrowsers(), std::vector<std::string>{"超文本浏览框2"});

    provider_.StartLoads();
    HandleModelEvents();
    EXPECT_FALSE(Busy("超文本浏览框1"));
    EXPECT_EQ(ReadyBrowsers(), (std::vector<std::string>{"超文本浏览框2", "超文本浏览框1"}));

    // A later load: busy from the call until the engine gives word, ready once.
    BrowserNavigate(Unit(BrowserProbeWindow, "超文本浏览框2"), "http://127.0.0.1:1/now");
    EXPECT_EQ(provider_.loaded, (std::vector<std::string>{"http://127.0.0.1:1/latest", "http://127.0.0.1:1/now"}));
    EXPECT_TRUE(Busy("超文本浏览框2"));
    HandleModelEvents();
    EXPECT_TRUE(Busy("超文本浏览框2"));
    provider_.StartLoads();
    provider_.StartLoads();
    HandleModelEvents();
    EXPECT_FALSE(Busy("超文本浏览框2"));
    EXPECT_EQ(ReadyBrowsers().size(), 3u);

    // A window opened later makes its browsers at once, without another trial, and
    // they can load at once.
    DestroyUnit(BrowserProbeWindow);
    LoadWindow(BrowserProbeWindow);
    EXPECT_TRUE(Slot("超文本浏览框1")->browser());
    EXPECT_FALSE(Busy("超文本浏览框1"));
    EXPECT_EQ(provider_.made, 4);
    EXPECT_EQ(TrialsRun(), 1);
}

// A trial that does not end in time goes with every process it started: the verdict
// does not leave a process of the engine behind.
TEST_F(BrowserSlotTest, ATrialThatDoesNotEndGoesWithTheProcessesItStarted)
{
    const QString pidFile = dir_.filePath(QStringLiteral("grandchild"));
    TrialRuns(QStringLiteral("sleep 600 & echo $! >'%1'; wait").arg(pidFile), 500ms);
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Open());
    const bool decided = WaitForVerdict();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(decided);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t grandchild = file.readAll().trimmed().toInt();
    ASSERT_GT(grandchild, 0);
    // Killed: gone, or a zombie until whoever inherited it reaps it.
    const auto ended = [&] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(grandchild));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray fields = stat.readAll();
        return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
    };
    EXPECT_TRUE(QTest::qWaitFor(ended, 10000));
}

// A trial process that cannot start is a failed trial, and the line says what did not
// start.
TEST_F(BrowserSlotTest, ATrialProcessThatCannotStartLeavesTheNote)
{
    const QString missing = dir_.filePath(QStringLiteral("no-such-program"));
    qt::SetWebEngineTrialForTests(missing, {}, 30s);
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Open());
    const bool decided = WaitForVerdict();
    const std::string output = ProgramLines(testing::internal::GetCapturedStderr());
    ASSERT_TRUE(decided);
    EXPECT_EQ(first_->currentWidget(), first_->note());
    const std::string line = kNotAvailable + std::string("the web engine could not be tried in a separate process: ") +
                             missing.toStdString() + " could not be started\n";
    EXPECT_EQ(output, line);
}

}  // namespace
