// What the user's actions and the program's writes do to the state of radio buttons,
// check boxes, colour pickers, combo boxes and timers, as the model decides it.
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "tests/support/test_host.h"

#include <map>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

// Declared ahead of the handler lists because the close button's handler names ClockWindow before
// its definition further down.
extern const WindowClass StateWindow;
extern const WindowClass ClockWindow;

// What the handlers saw, in order: "<control> <event> <detail>".
std::vector<std::string> seen;
// The handlers capture nothing, so they read the virtual clock through this pointer; SetUp sets it
// before any window opens, and every tick record carries its time.
TestHost* testHost = nullptr;

// The control's name as given in the layout, used as the first word of each record.
std::string Name(ComponentRef c) { return ControlOf(c).def.name; }

void Record(const std::string& what) { seen.push_back(what); }

std::vector<HandlerBinding> StateHandlers()
{
    // The checked value is read inside the handler, so the record shows the state after the click
    // was applied: a check box going from 0 to 1 records "选择框EX1 clicked 1".
    auto clicked = [](const EventArgs&) {
        auto c = GetEventComponent();
        Record(Name(c) + " clicked " + std::to_string(ReadUnitInt(c, PropertyChecked)));
    };
    // Makes one handler per event word. The captured pointer refers to a string literal, so it
    // outlives the lambda. The edit text is read when the event fires, which shows whether the
    // text was updated before the event.
    auto combo = [](const char* event) {
        return [event](const EventArgs&) {
            auto c = GetEventComponent();
            Record(Name(c) + " " + event + " " + U(ReadUnitText(c, PropertyEditText)));
        };
    };
    auto tick = [](const EventArgs&) {
        auto c = GetEventComponent();
        Record(Name(c) + " tick " + std::to_string(testHost->now));
    };
    // Bindings go by control name and event, and 组合框EX1 and 组合框EX2 each get two. 单选框EX4 to 单选框EX7
    // have no binding, so picks or writes on them never add a record.
    return {
        {"单选框EX1", EventClicked, clicked},
        {"单选框EX2", EventClicked, clicked},
        {"单选框EX3", EventClicked, clicked},
        {"选择框EX1", EventClicked, clicked},
        {"按钮EX1", EventClicked, clicked},
        {"颜色选择器1", EventColorChanged,
         [](const EventArgs&) {
             auto c = GetEventComponent();
             Record("picker " + std::to_string(ReadUnitInt(c, PropertyColor)));
         }},
        {"组合框EX1", EventTextChanged, combo("text")},
        {"组合框EX1", EventItemChosen, combo("chosen")},
        {"组合框EX2", EventTextChanged, combo("text")},
        {"组合框EX2", EventItemChosen, combo("chosen")},
        {"时钟1", EventTimer, tick},
        {"时钟2", EventTimer,
         [](const EventArgs&) {
             // This record and the one after the box bracket the time the box is up. The test's
             // onBox hook moves the clock between them, so the two times differ.
             Record("时钟2 tick " + std::to_string(testHost->now));
             // A modal box: the clock runs on while it is up.
             ShowMessageBox("modal", StylePlain, "");
             Record("时钟2 box closed " + std::to_string(testHost->now));
         }},
    };
}

// The class name matches the layout's "window" field, and the handler list is bound to the
// controls named in that layout.
const WindowClass StateWindow{"StateWindow", "test/state.json", StateHandlers};

// The second window's 时钟1 shares its name with the first window's timer, so its records start with
// "other" to tell the two apart.
std::vector<HandlerBinding> ClockHandlers()
{
    return {
        {"时钟1", EventTimer, [](const EventArgs&) { Record("other 时钟1 tick " + std::to_string(testHost->now)); }},
        {"按钮EX_关闭", EventClicked, [](const EventArgs&) { DestroyUnit(ClockWindow); }},
    };
}

const WindowClass ClockWindow{"ClockWindow", "test/clock.json", ClockHandlers};

class ControlStateTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // seen is one global shared by every test, so each test starts from an empty list.
        seen.clear();
        testHost = &host;
        // Four radio groups: 单选框EX1/2 in 分组框EX1, EX3/4 on page 1 and EX5/6 on page 2 of 选择夹EX1,
        // and EX7 straight in the window. Each group starts with one radio checked, except EX7's
        // group, which holds only EX7. Neither 时钟 has a timerPeriod, so both start stopped. 颜色选择器1
        // is given a colour with bits above the low 24.
        AddResource("test/state.json", R"({
 "window": "StateWindow", "width": 400, "height": 300,
 "controls": [
  {"kind": "窗口EX", "name": "窗口EX1", "caption": "状态", "captionButtons": ["关闭"]},
  {"kind": "分组框EX", "name": "分组框EX1", "rect": [0, 30, 200, 60]},
  {"kind": "单选框EX", "name": "单选框EX1", "rect": [5, 5, 60, 20], "container": "分组框EX1"},
  {"kind": "单选框EX", "name": "单选框EX2", "rect": [70, 5, 60, 20], "container": "分组框EX1", "checked": true},
  {"kind": "选择夹EX", "name": "选择夹EX1", "rect": [0, 100, 200, 60], "pages": ["一", "二"]},
  {"kind": "单选框EX", "name": "单选框EX3", "rect": [5, 5, 60, 20], "container": "选择夹EX1", "page": 1},
  {"kind": "单选框EX", "name": "单选框EX4", "rect": [70, 5, 60, 20], "container": "选择夹EX1", "page": 1,
   "checked": true},
  {"kind": "单选框EX", "name": "单选框EX5", "rect": [5, 5, 60, 20], "container": "选择夹EX1", "page": 2,
   "checked": true},
  {"kind": "单选框EX", "name": "单选框EX6", "rect": [70, 5, 60, 20], "container": "选择夹EX1", "page": 2},
  {"kind": "单选框EX", "name": "单选框EX7", "rect": [250, 30, 60, 20], "checked": true},
  {"kind": "选择框EX", "name": "选择框EX1", "rect": [250, 60, 60, 20]},
  {"kind": "按钮EX", "name": "按钮EX1", "rect": [250, 90, 60, 20], "disabled": true},
  {"kind": "颜色选择器", "name": "颜色选择器1", "rect": [250, 120, 40, 24], "color": "0x12345678"},
  {"kind": "颜色选择器", "name": "颜色选择器2", "rect": [300, 120, 40, 24], "visible": false},
  {"kind": "组合框EX", "name": "组合框EX1", "rect": [250, 150, 60, 24], "items": ["甲", "乙"], "editText": "0"},
  {"kind": "组合框EX", "name": "组合框EX2", "rect": [250, 180, 60, 24], "items": ["宋体", "其他…"],
   "editable": true},
  {"kind": "时钟", "name": "时钟1"},
  {"kind": "时钟", "name": "时钟2"}
 ]
})");
        // Only added here. Tests that open ClockWindow load it then, and its timer runs from that
        // moment because the layout gives it a period.
        AddResource("test/clock.json", R"({
 "window": "ClockWindow", "width": 200, "height": 100,
 "controls": [
  {"kind": "时钟", "name": "时钟1", "timerPeriod": 250},
  {"kind": "按钮EX", "name": "按钮EX_关闭", "rect": [10, 10, 60, 20]}
 ]
})");
        // Comes after both AddResource calls because opening loads the window's layout resource.
        Open(StateWindow);
    }

    // Looks up StateWindow only. Tests that act on ClockWindow pass that class to the helpers
    // directly.
    ComponentRef At(std::string_view name) { return Unit(StateWindow, name); }
    std::int64_t Checked(std::string_view name) { return ReadUnitInt(At(name), PropertyChecked); }
    // Reads all seven radios at once, so one pick can be checked against every group.
    std::map<std::string, std::int64_t> Radios()
    {
        std::map<std::string, std::int64_t> out;
        for (const char* r :
             {"单选框EX1", "单选框EX2", "单选框EX3", "单选框EX4", "单选框EX5", "单选框EX6", "单选框EX7"})
            out[r] = Checked(r);
        return out;
    }
};

// ---- Radio groups: the radio buttons of one container and tab page ----

TEST_F(ControlStateTest, PickingARadioClearsOnlyItsOwnGroupThenRaisesClicked)
{
    // PickRadio acts as the user and returns false when it cannot reach the control. The checks
    // that follow mean nothing after such a failure, hence ASSERT.
    ASSERT_TRUE(PickRadio(StateWindow, "单选框EX1"));
    EXPECT_EQ(seen, std::vector<std::string>{"单选框EX1 clicked 1"}) << "nothing raised for the cleared one";
    auto radios = Radios();
    EXPECT_EQ(radios["单选框EX1"], 1);
    EXPECT_EQ(radios["单选框EX2"], 0);
    // Other containers, the other page of the tab and the window's own radios keep theirs.
    EXPECT_EQ(radios["单选框EX4"], 1);
    EXPECT_EQ(radios["单选框EX5"], 1);
    EXPECT_EQ(radios["单选框EX7"], 1);

    // Picking the checked radio again keeps it checked and raises the event again.
    ASSERT_TRUE(PickRadio(StateWindow, "单选框EX1"));
    EXPECT_EQ(Checked("单选框EX1"), 1);
    // The repeated pick adds exactly one record, to the one from the first pick.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ControlStateTest, TwoGroupsOnTwoPagesOfOneTabStayApart)
{
    // Page 1 is the page shown after opening, so this user pick succeeds. It clears 单选框EX4 only.
    ASSERT_TRUE(PickRadio(StateWindow, "单选框EX3"));
    EXPECT_EQ(Checked("单选框EX4"), 0);
    EXPECT_EQ(Checked("单选框EX5"), 1) << "page 2 is another group";
    // Page 2 is not shown: the user cannot reach its radios, the program can.
    EXPECT_FALSE(PickRadio(StateWindow, "单选框EX6"));
    // A program write reaches the hidden page. It clears 单选框EX5 in its own group and leaves 单选框EX3
    // on page 1 alone.
    WriteUnitProperty(At("单选框EX6"), PropertyChecked, 1);
    EXPECT_EQ(Checked("单选框EX5"), 0);
    EXPECT_EQ(Checked("单选框EX3"), 1);
}

TEST_F(ControlStateTest, AProgramWriteOfTrueClearsTheGroupAndFalseClearsOnlyItself)
{
    WriteUnitProperty(At("单选框EX1"), PropertyChecked, 1);
    EXPECT_EQ(Checked("单选框EX2"), 0);
    WriteUnitProperty(At("单选框EX1"), PropertyChecked, 0);
    EXPECT_EQ(Checked("单选框EX1"), 0);
    EXPECT_EQ(Checked("单选框EX2"), 0) << "unchecking picks no other";
    EXPECT_TRUE(seen.empty()) << "program writes raise nothing";
}

TEST_F(ControlStateTest, ACheckBoxFlipsOnEachClick)
{
    // Each toggle's record shows the value after that flip, 1 and then 0.
    ASSERT_TRUE(Toggle(StateWindow, "选择框EX1"));
    ASSERT_TRUE(Toggle(StateWindow, "选择框EX1"));
    EXPECT_EQ(seen, (std::vector<std::string>{"选择框EX1 clicked 1", "选择框EX1 clicked 0"}));
}

TEST_F(ControlStateTest, ActingHelpersReachOnlyShownEnabledControls)
{
    // A false return means the helper raised nothing, as the empty record list confirms.
    EXPECT_FALSE(Click(StateWindow, "按钮EX1")) << "disabled";
    EXPECT_FALSE(PickColor(StateWindow, "颜色选择器2", 0xFF)) << "hidden";
    EXPECT_TRUE(seen.empty());
    // FireEvent skips the shown and enabled checks. A button's checked value reads 0 in its
    // handler.
    FireEvent(At("按钮EX1"), EventClicked);  // raw events still reach it
    EXPECT_EQ(seen, std::vector<std::string>{"按钮EX1 clicked 0"});
}

// ---- Colour picker ----

TEST_F(ControlStateTest, PickerColourComesFromTheLayoutAndKeepsTwentyFourBits)
{
    // The colour from the layout keeps its low 24 bits: 0x12345678 becomes 0x345678.
    EXPECT_EQ(ReadUnitInt(At("颜色选择器1"), PropertyColor), 0x345678);
    // A picker with no colour in its layout reads 0.
    EXPECT_EQ(ReadUnitInt(At("颜色选择器2"), PropertyColor), 0);
    // A program write is masked the same way, 0x7F010203 to 0x010203, and raises no event.
    WriteUnitProperty(At("颜色选择器2"), PropertyColor, std::int64_t{0x7F010203});
    EXPECT_EQ(ReadUnitInt(At("颜色选择器2"), PropertyColor), 0x010203);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ControlStateTest, EveryConfirmedColourRaisesColorChangedAfterTheWrite)
{
    struct Case {
        const char* name;
        std::int64_t picked;
        const char* seen;
    };
    // Picking the colour already held still raises the event. 0x01FFFFFF is masked to 0xFFFFFF,
    // which is 16777215. The handler reads the colour, so the record proves the write came before
    // the event.
    const Case cases[] = {
        {"NewColour", 0x0000FF, "picker 255"},
        {"SameColourAgain", 0x0000FF, "picker 255"},
        {"HighBitsDropped", 0x01FFFFFF, "picker 16777215"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so each case expects exactly one record.
        seen.clear();
        ASSERT_TRUE(PickColor(StateWindow, "颜色选择器1", c.picked));
        EXPECT_EQ(seen, std::vector<std::string>{c.seen});
    }
    // A cancelled dialog is no action at all: nothing to feed back.
}

// ---- Combo boxes: the edit text ----

TEST_F(ControlStateTest, EditTextFollowsChoicesTypingAndWrites)
{
    EXPECT_EQ(U(ReadUnitText(At("组合框EX1"), PropertyEditText)), "0") << "from the layout";
    EXPECT_EQ(ReadUnitText(At("组合框EX2"), PropertyEditText), "");

    // A choice: the item's text is there before the events.
    ASSERT_TRUE(Choose(StateWindow, "组合框EX1", 2));
    EXPECT_EQ(seen, (std::vector<std::string>{"组合框EX1 text 乙", "组合框EX1 chosen 乙"}));

    // Typing updates the edit text and raises nothing.
    seen.clear();
    ASSERT_TRUE(TypeEditText(StateWindow, "组合框EX2", G("微软雅黑")));
    EXPECT_EQ(U(ReadUnitText(At("组合框EX2"), PropertyEditText)), "微软雅黑");
    // After typing, the current item reads 0, which is no item.
    EXPECT_EQ(ReadUnitInt(At("组合框EX2"), PropertyCurrentItem), 0);
    EXPECT_TRUE(seen.empty());

    // Program writes: the text as written; a current item shows its own text.
    WriteUnitProperty(At("组合框EX2"), PropertyEditText, G("黑体"));
    EXPECT_EQ(U(ReadUnitText(At("组合框EX2"), PropertyEditText)), "黑体");
    // Setting current item 2 replaces the edit text with that item's text. Setting 0 afterwards
    // leaves the text as it was.
    WriteUnitProperty(At("组合框EX2"), PropertyCurrentItem, 2);
    EXPECT_EQ(U(ReadUnitText(At("组合框EX2"), PropertyEditText)), "其他…");
    WriteUnitProperty(At("组合框EX2"), PropertyCurrentItem, 0);
    EXPECT_EQ(U(ReadUnitText(At("组合框EX2"), PropertyEditText)), "其他…") << "no item: the text stays";
    EXPECT_TRUE(seen.empty());
}

// ---- Timers on the virtual clock ----

TEST_F(ControlStateTest, ATimerTicksOnePeriodAfterEachStartAndStopsAtZeroOrBelow)
{
    auto clock = At("时钟1");
    EXPECT_TRUE(host.RunningTimers().empty()) << "period 0 in the layout";
    // Written at time 0, so the first tick falls at 300 and the next at 600.
    WriteUnitProperty(clock, PropertyTimerPeriod, 300);
    host.AdvanceTime(299);
    EXPECT_TRUE(seen.empty());
    host.AdvanceTime(1);
    host.AdvanceTime(300);
    EXPECT_EQ(seen, (std::vector<std::string>{"时钟1 tick 300", "时钟1 tick 600"}));

    // A rewrite restarts from the moment of the write, even with the same period.
    host.AdvanceTime(100);
    // Written at 700, so the next tick is at 1000. The old schedule would have ticked at 900.
    WriteUnitProperty(clock, PropertyTimerPeriod, 300);
    host.AdvanceTime(299);
    EXPECT_EQ(seen.size(), 2u);
    host.AdvanceTime(1);
    EXPECT_EQ(seen.back(), "时钟1 tick 1000");

    for (std::int64_t stop : {0, -5}) {
        SCOPED_TRACE(stop);
        // The timer is restarted first, so each stop value is checked against a running timer.
        WriteUnitProperty(clock, PropertyTimerPeriod, 300);
        WriteUnitProperty(clock, PropertyTimerPeriod, stop);
        const auto before = seen.size();
        host.AdvanceTime(100000);
        EXPECT_EQ(seen.size(), before);
        EXPECT_TRUE(host.RunningTimers().empty());
    }
}

TEST_F(ControlStateTest, ATickNeverReentersItsHandlerTicksDueMeanwhileAreDropped)
{
    // Both periods start at time 0: 时钟2 falls due every 100 ms and 时钟1 every 150.
    WriteUnitProperty(At("时钟2"), PropertyTimerPeriod, 100);
    WriteUnitProperty(At("时钟1"), PropertyTimerPeriod, 150);
    // Counts the boxes so that only the first one moves the clock; later boxes return at once.
    int boxes = 0;
    // The first box stays up while 350 ms pass.
    host.onBox = [&](const RecordedBox&) {
        if (boxes++ == 0)
            host.AdvanceTime(350);
    };
    // At 100, 时钟2 ticks and its box moves the clock to 450. Meanwhile 时钟1 ticks at 150, 300 and
    // 450, and 时钟2's own ticks at 200, 300 and 400 are never delivered.
    host.AdvanceTime(100);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "时钟2 tick 100",
                        "时钟1 tick 150",  // another timer's ticks go on under the box
                        "时钟1 tick 300", "时钟1 tick 450",
                        "时钟2 box closed 450",  // its ticks at 200, 300 and 400 were dropped
                    }));
    seen.clear();
    // The next tick of 时钟2 is at 500, still on its 100 ms grid from the start. Its box now returns
    // at once.
    host.AdvanceTime(100);  // to 550: the next one at 500, not a queued one
    EXPECT_EQ(seen, (std::vector<std::string>{"时钟2 tick 500", "时钟2 box closed 500"}));
}

TEST_F(ControlStateTest, TimersOfTwoWindowsInterleaveAndNoTickReachesAClosedWindow)
{
    WriteUnitProperty(At("时钟1"), PropertyTimerPeriod, 200);
    // Both timers count from time 0: StateWindow's every 200 and ClockWindow's every 250.
    Open(ClockWindow);  // its layout starts a 250 ms timer
    host.AdvanceTime(500);
    EXPECT_EQ(seen, (std::vector<std::string>{"时钟1 tick 200", "other 时钟1 tick 250", "时钟1 tick 400",
                                              "other 时钟1 tick 500"}));
    // At 1000 both fall due: the timer started first goes first.
    host.AdvanceTime(500);
    EXPECT_EQ(seen[seen.size() - 2], "时钟1 tick 1000");
    EXPECT_EQ(seen.back(), "other 时钟1 tick 1000");

    ASSERT_TRUE(Click(ClockWindow, "按钮EX_关闭"));
    seen.clear();
    // From 1000 to 2000 only StateWindow's timer is left. It ticks at 1200, 1400, 1600, 1800 and
    // 2000, five records.
    host.AdvanceTime(1000);
    for (const auto& s : seen)
        EXPECT_EQ(s.rfind("other", 0), std::string::npos) << s;
    EXPECT_EQ(seen.size(), 5u);

    // Reopened, the window's timer starts afresh from the layout.
    Open(ClockWindow);
    // RunningTimers keys each timer as "window.control". StateWindow's timer keeps its 200 while
    // ClockWindow's is back to its layout's 250.
    EXPECT_EQ(host.RunningTimers(),
              (std::map<std::string, std::int64_t>{{"ClockWindow.时钟1", 250}, {"StateWindow.时钟1", 200}}));
}

TEST_F(ControlStateTest, ClosingAWindowStopsItsTimers)
{
    WriteUnitProperty(At("时钟1"), PropertyTimerPeriod, 300);
    CloseWindow(StateWindow);
    host.AdvanceTime(1000);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(host.RunningTimers().empty());
}

}  // namespace
