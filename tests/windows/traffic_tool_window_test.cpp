#include "utilities/traffic_tool_window.h"

#include "platform/browser.h"
#include "platform/host.h"
#include "platform/layout.h"
#include "tests/support/run_directory.h"
#include "tests/windows/window_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace platform;
using namespace testing_host;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTimer = "TrafficToolWindow.时钟1";

// The address typed into box n in most tests, and what the browser is told to load.
std::string Address(int n) { return "http://box" + std::to_string(n) + ".test/"; }

// The window's buttons, timer and counter at one moment.
struct State {
    bool startEnabled;
    std::string startCaption;  // UTF-8
    bool stopEnabled;
    std::int64_t timerPeriod;  // 0: stopped
    std::string counter;       // UTF-8
    friend bool operator==(const State&, const State&) = default;
    friend std::ostream& operator<<(std::ostream& os, const State& s)
    {
        return os << "{开始 " << (s.startEnabled ? "enabled" : "disabled") << " \"" << s.startCaption << "\", 停止 "
                  << (s.stopEnabled ? "enabled" : "disabled") << ", timer " << s.timerPeriod << ", counter \""
                  << s.counter << "\"}";
    }
};

State Idle(const char* caption, const char* counter) { return {true, caption, false, 0, counter}; }
State Visiting(std::int64_t period, const char* counter) { return {false, "开始", true, period, counter}; }

class TrafficToolTest : public WindowTest {
protected:
    fs::path SettingsFile() const { return runDirectory_.path() / "config.ini"; }
    void PutSettings(const TextValue& gbk) const { std::ofstream(SettingsFile(), std::ios::binary) << gbk; }
    std::optional<TextValue> Settings() const
    {
        if (!fs::exists(SettingsFile()))
            return std::nullopt;
        std::ifstream in(SettingsFile(), std::ios::binary);
        return TextValue(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void OpenTool() { Open(TrafficToolWindow); }
    static std::string Box(int n) { return "编辑框" + std::to_string(n); }
    bool Fill(int box, const std::string& utf8) { return Type(TrafficToolWindow, Box(box), G(utf8)); }
    std::string Content(int box) { return U(Text(TrafficToolWindow, Box(box))); }
    bool Start() { return Click(TrafficToolWindow, "按钮_开始"); }
    bool Stop() { return Click(TrafficToolWindow, "按钮_停止"); }

    // Boxes filled with their addresses, then the total and the rate.
    void Prepare(std::vector<int> boxes, const std::string& total, const std::string& rate)
    {
        for (int b : boxes)
            Fill(b, Address(b));
        Fill(6, total);
        Fill(7, rate);
    }
    // The window opened afresh, box 1 filled, the counter set, started and run for a
    // minute; what earlier runs of the test left in the records is cleared first.
    void RunAMinuteFrom(const std::string& counter, const std::string& total, const std::string& rate)
    {
        host.navigations.clear();
        host.boxes.clear();
        OpenTool();
        Prepare({1}, total, rate);
        Fill(8, counter);
        ASSERT_TRUE(Start());
        host.AdvanceTime(60000);
    }

    State Now()
    {
        const auto timers = host.RunningTimers();
        const auto timer = timers.find(kTimer);
        return {Int(TrafficToolWindow, "按钮_开始", PropertyDisabled) == 0,
                U(Text(TrafficToolWindow, "按钮_开始", PropertyCaption)),
                Int(TrafficToolWindow, "按钮_停止", PropertyDisabled) == 0, timer == timers.end() ? 0 : timer->second,
                Content(8)};
    }

    // The addresses the browser was told to load, in order.
    std::vector<std::string> Loaded() const
    {
        std::vector<std::string> out;
        for (const auto& n : host.navigations) {
            EXPECT_EQ(n.control, "超文本浏览框1");
            out.push_back(U(n.address));
        }
        return out;
    }
    std::vector<std::string> Boxes(std::initializer_list<int> boxes) const
    {
        std::vector<std::string> out;
        for (int b : boxes)
            out.push_back(Address(b));
        return out;
    }

    // Every box shown so far must be the untitled system box with the information icon.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const auto& b : host.boxes) {
            EXPECT_EQ(b.kind, MessageBoxKind::System);
            EXPECT_EQ(b.style, 64);
            EXPECT_EQ(b.title, "");
            out.push_back(U(b.text));
        }
        return out;
    }

    test_support::TemporaryRunDirectory runDirectory_{"traffic_tool"};
};

TEST_F(TrafficToolTest, OpensIdleWithItsDefaults)
{
    const WindowDefinition& layout = LayoutOf(TrafficToolWindow);
    EXPECT_EQ(layout.width, 750);
    EXPECT_EQ(layout.height, 640);
    EXPECT_EQ(U(layout.title), "爆刷流量工具");

    OpenTool();
    EXPECT_EQ(U(Text(TrafficToolWindow, "分组框1", PropertyCaption)), " 请输入网址");
    EXPECT_EQ(U(Text(TrafficToolWindow, "标签5", PropertyCaption)), "网址5：");
    // Places inside the group box (2,5) are relative to it.
    EXPECT_EQ(Int(TrafficToolWindow, "编辑框7", PropertyLeft), 584);
    EXPECT_EQ(Int(TrafficToolWindow, "编辑框7", PropertyTop), 61);
    EXPECT_EQ(Int(TrafficToolWindow, "超文本浏览框1", PropertyTop), 218);
    for (int b = 1; b <= 5; ++b)
        EXPECT_EQ(Content(b), "") << "no config.ini: box " << b << " empty";
    EXPECT_EQ(Content(6), "10");
    EXPECT_EQ(Content(7), "6");
    EXPECT_EQ(Now(), Idle("开始", "0"));
}

// ---- The three messages: nothing starts, nothing changes ----

struct MessageCase {
    const char* name;
    bool emptyAddresses;  // empty every address box before starting
    const char* total;    // nullptr: as it is
    const char* rate;     // nullptr: as it is
    const char* message;
    std::size_t messageBytes;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// A second parameter: whether a good start, a visit and "停止" came first.
class MessageCases : public TrafficToolTest, public testing::WithParamInterface<std::tuple<MessageCase, bool>> {};

TEST_P(MessageCases, LeaveTimerButtonsAndCounterAsTheyWere)
{
    const auto& [c, afterARun] = GetParam();
    OpenTool();
    Prepare({1}, "10", "6");
    if (afterARun) {
        ASSERT_TRUE(Start());
        host.AdvanceTime(10000);
        ASSERT_TRUE(Stop());
    }
    const State before = afterARun ? Idle("继续", "1") : Idle("开始", "0");
    ASSERT_EQ(Now(), before);
    const std::size_t loadsBefore = host.navigations.size();

    if (c.emptyAddresses)
        Fill(1, "");
    if (c.total)
        Fill(6, c.total);
    if (c.rate)
        Fill(7, c.rate);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(host.boxes.back().text.size(), c.messageBytes);
    EXPECT_EQ(Now(), before);
    host.AdvanceTime(120000);
    EXPECT_EQ(host.navigations.size(), loadsBefore) << "nothing is visited";
    EXPECT_EQ(Now(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageCases,
    testing::Combine(testing::Values(MessageCase{"NoAddress", true, nullptr, nullptr, "请至少输入一个网址进行刷流量！",
                                                 30},
                                     MessageCase{"NoTotal", false, "", nullptr, "请设置总刷流量数！", 18},
                                     MessageCase{"NoRate", false, nullptr, "", "请设置刷流量速率！", 18},
                                     MessageCase{"RateZero", false, nullptr, "0", "请设置刷流量速率！", 18},
                                     MessageCase{"RateNotANumber", false, nullptr, "abc", "请设置刷流量速率！", 18},
                                     MessageCase{"RateNegative", false, nullptr, "-5", "请设置刷流量速率！", 18},
                                     MessageCase{"RateAbove60000", false, nullptr, "60001", "请设置刷流量速率！", 18}),
                     testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "AfterAStoppedRun" : "");
    });

TEST_F(TrafficToolTest, AddressOfBlanksCountsAsFilled)
{
    OpenTool();
    Fill(3, "   ");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(Now(), Visiting(10000, "0"));
}

// ---- Visiting ----

TEST_F(TrafficToolTest, TenVisitsAtSixAMinuteThenTheCongratulation)
{
    OpenTool();
    Prepare({1}, "10", "6");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Now(), Visiting(10000, "0"));

    host.AdvanceTime(9999);
    EXPECT_TRUE(host.navigations.empty());
    host.AdvanceTime(1);
    EXPECT_EQ(Loaded(), Boxes({1}));
    EXPECT_EQ(Now(), Visiting(10000, "1"));

    // While the congratulation is up the timer is already stopped: time passing then
    // visits nothing.
    std::optional<State> atBox;
    host.onBox = [&](const RecordedBox&) {
        atBox = Now();
        host.AdvanceTime(60000);
    };
    host.AdvanceTime(90000);
    EXPECT_EQ(Loaded(), std::vector<std::string>(10, Address(1)));
    EXPECT_EQ(Messages(), std::vector<std::string>{"恭喜你，10个流量已刷完毕！"});
    EXPECT_EQ(host.boxes[0].text.size(), 26u);
    EXPECT_EQ(atBox, Idle("开始", "10"));
    EXPECT_EQ(Now(), Idle("开始", ""));

    host.onBox = nullptr;
    host.AdvanceTime(100000);
    EXPECT_EQ(host.navigations.size(), 10u);

    // A new start counts from the empty counter, that is from 0.
    ASSERT_TRUE(Start());
    host.AdvanceTime(10000);
    EXPECT_EQ(Now(), Visiting(10000, "1"));
    EXPECT_EQ(host.navigations.size(), 11u);
}

TEST_F(TrafficToolTest, PeriodIsAMinuteDividedByTheRateTruncated)
{
    struct Case {
        const char* rate;
        std::int64_t period;
    };
    for (const Case& c : {Case{"6", 10000}, Case{"7", 8571}, Case{"7.9", 8571}, Case{"６０", 1000}, Case{"60000", 1}}) {
        SCOPED_TRACE(c.rate);
        OpenTool();
        Prepare({1}, "10", c.rate);
        ASSERT_TRUE(Start());
        EXPECT_EQ(Now(), Visiting(c.period, "0"));
        host.AdvanceTime(c.period - 1);
        EXPECT_TRUE(host.navigations.empty());
        host.AdvanceTime(1);
        EXPECT_EQ(host.navigations.size(), 1u);
        CloseWindow(TrafficToolWindow);
        host.navigations.clear();
    }
}

TEST_F(TrafficToolTest, FilledBoxesAreVisitedInTurn)
{
    OpenTool();
    Prepare({2, 4}, "10", "60");
    ASSERT_TRUE(Start());
    host.AdvanceTime(4000);
    EXPECT_EQ(Loaded(), Boxes({2, 4, 2, 4}));
}

class StoppedAfterThree : public TrafficToolTest {
protected:
    void SetUp() override
    {
        TrafficToolTest::SetUp();
        OpenTool();
        Prepare({1, 2, 3}, "10", "60");
        ASSERT_TRUE(Start());
        host.AdvanceTime(3000);
        ASSERT_TRUE(Stop());
        ASSERT_EQ(Loaded(), Boxes({1, 2, 3}));
        ASSERT_EQ(Now(), Idle("继续", "3"));
        ASSERT_TRUE(host.boxes.empty());
    }
};

TEST_F(StoppedAfterThree, ContinuesWithBoxOneCountingFromFour)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Now(), (State{false, "继续", true, 1000, "3"})) << "the caption stays until the run ends";
    host.AdvanceTime(1000);
    EXPECT_EQ(Loaded(), Boxes({1, 2, 3, 1}));
    EXPECT_EQ(Content(8), "4");
}

TEST_F(StoppedAfterThree, WithBoxThreeEmptiedGoesOneTwoOneTwo)
{
    Fill(3, "");
    ASSERT_TRUE(Start());
    host.AdvanceTime(4000);
    EXPECT_EQ(Loaded(), Boxes({1, 2, 3, 1, 2, 1, 2}));
    EXPECT_EQ(Content(8), "7");
}

TEST_F(StoppedAfterThree, StopBelowTheTotalAgainKeepsTheCounter)
{
    ASSERT_TRUE(Start());
    host.AdvanceTime(2000);
    ASSERT_TRUE(Stop());
    EXPECT_EQ(Now(), Idle("继续", "5"));
    EXPECT_TRUE(host.boxes.empty());
}

// Stopped after box 2 of three, and box 3 emptied: the box that would come next is no
// longer in the list, so the visits start again from box 1. (An index past the shorter
// list would end the program.)
TEST_F(TrafficToolTest, StoppedBeforeABoxSinceEmptiedGoesOnFromBoxOne)
{
    OpenTool();
    Prepare({1, 2, 3}, "10", "60");
    ASSERT_TRUE(Start());
    host.AdvanceTime(2000);
    ASSERT_TRUE(Stop());
    ASSERT_EQ(Now(), Idle("继续", "2"));
    Fill(3, "");
    ASSERT_TRUE(Start());
    host.AdvanceTime(3000);
    EXPECT_EQ(Loaded(), Boxes({1, 2, 1, 2, 1}));
    EXPECT_EQ(Now(), (State{false, "继续", true, 1000, "5"}));
}

TEST_F(TrafficToolTest, StopAtOrAboveTheTotalCongratulates)
{
    OpenTool();
    Prepare({1}, "10", "60");
    ASSERT_TRUE(Start());
    host.AdvanceTime(2000);
    Fill(8, "12");  // the counter is the user's to edit
    ASSERT_TRUE(Stop());
    EXPECT_EQ(Messages(), std::vector<std::string>{"恭喜你，12个流量已刷完毕！"});
    EXPECT_EQ(Now(), Idle("开始", ""));
}

TEST_F(TrafficToolTest, EditsDuringARunTakeEffectAtTheNextVisit)
{
    OpenTool();
    Prepare({1, 2}, "10", "60");
    ASSERT_TRUE(Start());
    host.AdvanceTime(1000);  // box 1

    // An edited address loads as it reads now; an emptied box is still visited with
    // the empty address: nothing loads, but the visit counts.
    Fill(2, "www.new.test/页");
    host.AdvanceTime(1000);  // box 2
    Fill(1, "");
    host.AdvanceTime(1000);  // box 1, empty
    EXPECT_EQ(Loaded(), (std::vector<std::string>{Address(1), "http://www.new.test/页"}));
    EXPECT_EQ(Content(8), "3");

    // The counter goes on from what the user typed; a text that is not a number is 0.
    Fill(8, "7");
    host.AdvanceTime(1000);
    EXPECT_EQ(Content(8), "8");
    Fill(8, "abc");
    host.AdvanceTime(1000);
    EXPECT_EQ(Content(8), "1");
    EXPECT_EQ(Now(), Visiting(1000, "1"));
}

// The counter counts in whole numbers, also past the 13 digits a real keeps: there a
// counter that did not grow would never reach its total.
TEST_F(TrafficToolTest, TheCounterGrowsByOneAsAWholeNumber)
{
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{"9999999999999", "10000000000000"}, Case{"10000000000000", "10000000000001"},
                          Case{"123456789012345678", "123456789012345679"}, Case{"2.5", "3"}, Case{"-1", "0"},
                          Case{"９", "10"}, Case{"9223372036854775807", "9223372036854775807"}}) {
        SCOPED_TRACE(c.before);
        OpenTool();
        Prepare({1}, "99999999999999999999", "60");
        Fill(8, c.before);
        ASSERT_TRUE(Start());
        host.AdvanceTime(1000);
        EXPECT_EQ(Content(8), c.after);
        CloseWindow(TrafficToolWindow);
    }

    // A run from a counter past 13 digits reaches its total.
    host.boxes.clear();
    host.navigations.clear();
    OpenTool();
    Prepare({1}, "10000000000002", "60");
    Fill(8, "10000000000000");
    ASSERT_TRUE(Start());
    host.AdvanceTime(60000);
    EXPECT_EQ(host.navigations.size(), 2u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"恭喜你，10000000000002个流量已刷完毕！"});
    EXPECT_EQ(Now(), Idle("开始", ""));
}

// The run stops once the count is not below the total, whatever total it has.
TEST_F(TrafficToolTest, TotalsTheCountNeverEqualsStillEndTheRun)
{
    struct Case {
        const char* total;
        const char* counterBefore;
        std::size_t visits;
        const char* message;
    };
    for (const Case& c :
         {Case{"0", "0", 1, "恭喜你，1个流量已刷完毕！"}, Case{"-4", "0", 1, "恭喜你，1个流量已刷完毕！"},
          Case{"2.5", "0", 3, "恭喜你，3个流量已刷完毕！"}, Case{"3", "5", 1, "恭喜你，6个流量已刷完毕！"}}) {
        SCOPED_TRACE(c.total);
        ASSERT_NO_FATAL_FAILURE(RunAMinuteFrom(c.counterBefore, c.total, "60"));
        EXPECT_EQ(host.navigations.size(), c.visits);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Now(), Idle("开始", ""));
        CloseWindow(TrafficToolWindow);
    }
}

// The counter stops at the largest integer, 9223372036854775807; the run ends there,
// since the counter can grow no more. The end test reads both boxes as reals, and past
// 2^53 one real stands for several whole numbers: the run ends at the first count whose
// real is not below the total's, which may be a count below the total (counter
// 9007199254740990, total 9007199254740993: congratulated at 9007199254740992). Near
// the top the reals are 1024 apart; the largest counter reads as 2^63, as does every
// count from 9223372036854775296 (2^63 - 512) and every total from there up to
// 9223372036854776832 (2^63 + 1024). Such a total is congratulated at the first count
// from 2^63 - 512 on, which is the largest only when the counter starts at it or one
// below it, as here. The first whole total past 2^63 + 1024, 9223372036854776833, reads
// as 2^63 + 2048, beyond every count: the run pauses as after "停止", the counter kept.
TEST_F(TrafficToolTest, TheRunEndsWhereTheCounterCanGrowNoMore)
{
    struct Case {
        const char* name;
        const char* total;
        const char* counterBefore;
        std::size_t visits;
        const char* message;  // nullptr: paused, no message
    };
    constexpr const char* kReached = "恭喜你，9223372036854775807个流量已刷完毕！";
    for (const Case& c :
         {Case{"TwentyDigitTotalAndCounter", "99999999999999999999", "99999999999999999998", 1, nullptr},
          Case{"CounterTypedAtTheLargest", "99999999999999999999", "9223372036854775807", 1, nullptr},
          Case{"CountsUpToTheLargest", "99999999999999999999", "9223372036854775805", 2, nullptr},
          Case{"TotalJustBeyondTheCounter", "9223372036854776833", "9223372036854775806", 1, nullptr},
          Case{"TotalJustWithinTheCounter", "9223372036854776832", "9223372036854775806", 1, kReached},
          Case{"TotalTheLargest", "9223372036854775807", "9223372036854775807", 1, kReached}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(RunAMinuteFrom(c.counterBefore, c.total, "600"));
        EXPECT_EQ(host.navigations.size(), c.visits);
        if (c.message) {
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(Now(), Idle("开始", ""));
        } else {
            EXPECT_TRUE(host.boxes.empty());
            EXPECT_EQ(Now(), Idle("继续", "9223372036854775807"));
        }
        CloseWindow(TrafficToolWindow);
    }
}

// The counter is the user's to edit while the run goes on: typed past the largest
// integer, it ends the run at the next visit, and so does every "继续" from there.
TEST_F(TrafficToolTest, ACounterTypedBeyondTheLargestDuringTheRunEndsIt)
{
    OpenTool();
    Prepare({1}, "99999999999999999999", "600");
    ASSERT_TRUE(Start());
    host.AdvanceTime(200);
    ASSERT_EQ(Now(), Visiting(100, "2"));
    Fill(8, "99999999999999999999");
    host.AdvanceTime(15000);
    EXPECT_EQ(host.navigations.size(), 3u);
    EXPECT_EQ(Now(), Idle("继续", "9223372036854775807"));

    ASSERT_TRUE(Start());
    host.AdvanceTime(15000);
    EXPECT_EQ(host.navigations.size(), 4u);
    EXPECT_EQ(Now(), Idle("继续", "9223372036854775807"));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(TrafficToolTest, ClosingStopsTheRunAndTheNextStartGoesOnInTurn)
{
    OpenTool();
    Prepare({1, 2}, "10", "60");
    ASSERT_TRUE(Start());
    host.AdvanceTime(1000);
    CloseWindow(TrafficToolWindow);
    host.AdvanceTime(60000);
    EXPECT_EQ(Loaded(), Boxes({1}));

    // The addresses come back from config.ini; total, rate and counter do not.
    OpenTool();
    EXPECT_EQ(Content(1), Address(1));
    EXPECT_EQ(Content(2), Address(2));
    EXPECT_EQ(Content(6), "10");
    EXPECT_EQ(Content(7), "6");
    EXPECT_EQ(Now(), Idle("开始", "0"));
    ASSERT_TRUE(Start());
    host.AdvanceTime(10000);
    EXPECT_EQ(Loaded(), Boxes({1, 2})) << "the visit index outlives the window";
}

// ---- Visits wait for the browser ----

// The browser takes pages that answer later: a visit is made only while the browser
// can load it in its turn. Before, every tick counted a visit, also while the browser
// was still being made or had yet to hear from the previous page, and the page that
// visit asked for took the place of the one before it.
class WaitingBrowser : public TrafficToolTest {
protected:
    void SetUp() override
    {
        TrafficToolTest::SetUp();
        host.pagesAnswerLater = true;
        OpenTool();
    }
    ComponentRef Browser() { return Unit(TrafficToolWindow, "超文本浏览框1"); }
    // The browser is being made (the web engine is tried and started first).
    void BeingMade() { BrowserBusy(Browser()); }
    // The browser came, or the page it was given last answered.
    void CanLoad() { BrowserReady(Browser()); }
};

// Five at 600 a minute, started while the browser is being made: nothing is visited or
// counted until it is there; then each visit comes one period after the browser could
// load it, and the congratulation follows the fifth page asked for.
TEST_F(WaitingBrowser, VisitsAndTheCounterFollowTheBrowser)
{
    BeingMade();
    Prepare({1}, "5", "600");
    ASSERT_TRUE(Start());
    host.AdvanceTime(5000);
    EXPECT_TRUE(host.navigations.empty());
    EXPECT_EQ(Now(), (State{false, "开始", true, 0, "0"})) << "the clock waits with the run";

    CanLoad();
    EXPECT_EQ(Now(), Visiting(100, "0"));
    host.AdvanceTime(99);
    EXPECT_TRUE(host.navigations.empty());
    host.AdvanceTime(1);
    EXPECT_EQ(Loaded(), Boxes({1}));
    EXPECT_EQ(Now(), Visiting(100, "1"));

    // The first page takes long to answer: no visit meanwhile, however long.
    host.AdvanceTime(3000);
    EXPECT_EQ(host.navigations.size(), 1u);
    EXPECT_EQ(Now(), (State{false, "开始", true, 0, "1"}));
    for (int visit = 2; visit <= 4; ++visit) {
        CanLoad();
        host.AdvanceTime(100);
        EXPECT_EQ(host.navigations.size(), static_cast<std::size_t>(visit));
        EXPECT_EQ(Content(8), std::to_string(visit));
    }
    CanLoad();
    host.AdvanceTime(100);
    EXPECT_EQ(Loaded(), std::vector<std::string>(5, Address(1)));
    EXPECT_EQ(Messages(), std::vector<std::string>{"恭喜你，5个流量已刷完毕！"});
    EXPECT_EQ(Now(), Idle("开始", ""));
}

// "停止" and "继续" while a visit waits: stopped, the browser's coming starts nothing;
// continued, the run waits on and goes on once the browser can load.
TEST_F(WaitingBrowser, StopAndContinueWorkWhileAVisitWaits)
{
    BeingMade();
    Prepare({1, 2}, "10", "60");
    ASSERT_TRUE(Start());
    host.AdvanceTime(1000);
    ASSERT_TRUE(Stop());
    EXPECT_EQ(Now(), Idle("继续", "0"));
    EXPECT_TRUE(host.boxes.empty());

    ASSERT_TRUE(Start());
    host.AdvanceTime(1000);
    ASSERT_TRUE(Stop());
    CanLoad();
    host.AdvanceTime(10000);
    EXPECT_TRUE(host.navigations.empty());
    EXPECT_EQ(Now(), Idle("继续", "0"));

    // Continued while the browser has yet to hear from a page.
    ASSERT_TRUE(Start());
    host.AdvanceTime(1000);
    EXPECT_EQ(Loaded(), Boxes({1}));
    ASSERT_TRUE(Stop());
    ASSERT_TRUE(Start());
    host.AdvanceTime(5000);
    EXPECT_EQ(host.navigations.size(), 1u);
    CanLoad();
    host.AdvanceTime(1000);
    EXPECT_EQ(Loaded(), Boxes({1, 2}));
    EXPECT_EQ(Now(), (State{false, "继续", true, 1000, "2"}));
}

// A window closed while its visit waits ends that run: a window opened afterwards stays
// idle when its browser comes.
TEST_F(WaitingBrowser, ClosingEndsARunThatWaits)
{
    BeingMade();
    Prepare({1}, "10", "60");
    ASSERT_TRUE(Start());
    host.AdvanceTime(1000);
    CloseWindow(TrafficToolWindow);

    OpenTool();
    BeingMade();
    CanLoad();
    host.AdvanceTime(60000);
    EXPECT_TRUE(host.navigations.empty());
    EXPECT_EQ(Now(), Idle("开始", "0"));
}

TEST_F(TrafficToolTest, OneBalloonTipOnTheRateBoxHoweverOftenTheMouseMoves)
{
    OpenTool();
    EXPECT_EQ(ToolTipOf(TrafficToolWindow, "编辑框7"), std::nullopt);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(MoveMouse(TrafficToolWindow, "编辑框7", i, 3));
    const auto tip = ToolTipOf(TrafficToolWindow, "编辑框7");
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(U(tip->text), "建议速率不超过10个/分钟");
    EXPECT_EQ(tip->text.size(), 23u);
    EXPECT_TRUE(tip->balloon);
    EXPECT_FALSE(tip->centred);
    for (const char* other : {"编辑框6", "编辑框8", "按钮_开始"}) {
        MoveMouse(TrafficToolWindow, other);
        EXPECT_EQ(ToolTipOf(TrafficToolWindow, other), std::nullopt) << other;
    }
}

// ---- The addresses in config.ini ----

// Sections of other windows around this one's, and a key of the same name in another.
constexpr const char* kSettingsBefore = "[店铺尾页]\r\n网址1=别的窗口\r\n\r\n";
constexpr const char* kSettingsAfter = "[客服中心]\r\n客服1=小蓝\r\n";

TEST_F(TrafficToolTest, LoadsItsOwnSectionByteExact)
{
    PutSettings(G(std::string(kSettingsBefore) +
                  "[刷流量工具]\r\n网址1=http://a.cn/首页?x=1&y= 2\r\n网址3=  \r\n"
                  "网址5=c.cn\r\n" +
                  kSettingsAfter));
    OpenTool();
    EXPECT_EQ(Content(1), "http://a.cn/首页?x=1&y= 2");
    EXPECT_EQ(Content(2), "");
    EXPECT_EQ(Content(3), "  ");
    EXPECT_EQ(Content(4), "");
    EXPECT_EQ(Content(5), "c.cn");
}

TEST_F(TrafficToolTest, SavesAllFiveKeysAndLeavesOtherSectionsAlone)
{
    PutSettings(G(std::string(kSettingsBefore) + "[刷流量工具]\r\n网址1=old\r\n网址3=x\r\n" + kSettingsAfter));
    OpenTool();
    Fill(1, "");
    Fill(3, "www.三.cn");
    Fill(5, "e.cn");
    CloseWindow(TrafficToolWindow);
    // Keys already there keep their lines; new ones follow the section's last key.
    EXPECT_EQ(Settings(),
              G(std::string(kSettingsBefore) +
                "[刷流量工具]\r\n网址1=\r\n网址3=www.三.cn\r\n网址2=\r\n网址4=\r\n网址5=e.cn\r\n" + kSettingsAfter));
}

TEST_F(TrafficToolTest, WithoutSettingsFileSavesANewSection)
{
    OpenTool();
    Fill(2, "b.cn");
    CloseWindow(TrafficToolWindow);
    EXPECT_EQ(Settings(), G("[刷流量工具]\r\n网址1=\r\n网址2=b.cn\r\n网址3=\r\n网址4=\r\n网址5=\r\n"));
}

TEST_F(TrafficToolTest, LineBreakInAnAddressIsSavedAsASpace)
{
    OpenTool();
    Fill(1, "a.cn/x\r\ny");
    CloseWindow(TrafficToolWindow);
    OpenTool();
    EXPECT_EQ(Content(1), "a.cn/x y");
}

TEST_F(TrafficToolTest, ReadOnlySettingsFileIsLeftAsItWas)
{
    const TextValue before = G(std::string(kSettingsBefore) + "[刷流量工具]\r\n网址1=a.cn\r\n");
    PutSettings(before);
    ASSERT_EQ(::chmod(SettingsFile().c_str(), 0444), 0);
    OpenTool();
    Fill(1, "b.cn");
    CloseWindow(TrafficToolWindow);
    EXPECT_EQ(Settings(), before);
    EXPECT_TRUE(host.boxes.empty()) << "a failed write is not reported";
    OpenTool();
    EXPECT_EQ(Content(1), "a.cn");
}

}  // namespace
