/*
 * Tests the screen colour picker window. A space key starts its 300 ms timer, and each tick reads
 * the pixel under the cursor through host.screen and shows it in 标签1's caption and background. A
 * second space stops the timer and copies the last good sample's text to the clipboard. The
 * fixture's screen knows only the points that PointAt put in, so a read anywhere else fails.
 * PickedColorText lives in Globals rather than in the window, so a sample outlives its window and
 * a reopened window copies it if stopped before its first tick.
 */
#include "utilities/screen_color_picker_window.h"
#include "generators/window_state.h"
#include "tests/windows/window_fixture.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

// Key code of the space bar, the only key that starts or stops sampling.
constexpr std::int64_t kSpace = 32;
// The caption the label shows on opening and whenever no sample has been shown yet; it is 48 bytes
// in the program's text.
constexpr const char* kInitialCaption = "\r\n请按空格键取色，\r\n\r\n并复制颜色代码至剪辑板！\r\n";

// A screen of a few known pixels; every other point cannot be read.
class ScreenColorPickerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Any point absent from pixels answers nullopt, which the window takes as a failed read.
        host.screen = [this](std::int64_t x, std::int64_t y) -> std::optional<std::int64_t> {
            auto it = pixels.find({x, y});
            if (it == pixels.end())
                return std::nullopt;
            return it->second;
        };
        // Opened only after host.screen is set, so every tick in every test reads through the map.
        Open(ScreenColorPickerWindow);
    }

    // Puts a pixel under the cursor.
    void PointAt(std::int64_t x, std::int64_t y, std::int64_t bgr)
    {
        // Sets the pixel and moves the cursor onto it in one step, so the next tick reads exactly
        // this colour.
        pixels[{x, y}] = bgr;
        host.mouseX = x;
        host.mouseY = y;
    }
    bool Space(std::int64_t shift = 0) { return KeyDown(ScreenColorPickerWindow, kSpace, shift); }
    TextValue Caption() { return Text(ScreenColorPickerWindow, "标签1", PropertyCaption); }
    std::int64_t Back() { return Int(ScreenColorPickerWindow, "标签1", PropertyBackColor); }
    std::int64_t Period() { return Int(ScreenColorPickerWindow, "时钟1", PropertyTimerPeriod); }
    // The one timer expected while sampling: the window's 时钟1 at a period of 300 ms.
    std::map<std::string, std::int64_t> Sampling() { return {{"ScreenColorPickerWindow.时钟1", 300}}; }

    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> pixels;
};

TEST_F(ScreenColorPickerTest, OpensStoppedWithItsInstructions)
{
    EXPECT_EQ(Caption(), G(kInitialCaption));
    EXPECT_EQ(Caption().size(), 48u);
    // Period 0 means stopped; the period is 300 only while sampling.
    EXPECT_EQ(Period(), 0);
    EXPECT_TRUE(host.RunningTimers().empty());
}

// ---- One sample of each colour: caption, background and the copied text ----

struct ColourCase {
    const char* name;
    // The colour as the screen gives it, with blue in the high byte and red in the low: 0x0000FF
    // is pure red, copied as #FF0000.
    std::int64_t bgr;
    const char* text;     // the copied text
    const char* caption;  // UTF-8, typed out by hand
    // Each full-width character counts two bytes. For pure red: 9 bytes up to the colour text, 2
    // for the break, 16 for the R G B line with its three full-width colons, 4 for the two breaks,
    // 12 for the six full-width characters before the value, and 3 for 255, making 46.
    std::size_t bytes;    // the caption's GBK length
};

// Makes gtest name each case by its name field in failure output.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ColourCases : public ScreenColorPickerTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourCases, ShowsTheSampleAndCopiesItsTextWhenStopped)
{
    const auto& c = GetParam();
    PointAt(640, 480, c.bgr);
    ASSERT_TRUE(Space());
    // Exactly one tick at 300 ms: one read, after which the caption, the background and
    // PickedColorText show it.
    host.AdvanceTime(300);
    EXPECT_EQ(U(Caption()), c.caption);
    EXPECT_EQ(Caption().size(), c.bytes);
    EXPECT_EQ(Back(), c.bgr);
    EXPECT_EQ(Globals.screenColorPicker.PickedColorText, c.text);
    EXPECT_TRUE(host.clipboardWrites.empty()) << "sampling copies nothing";

    // The second space stops the timer and writes the last sample's text to the clipboard once.
    ASSERT_TRUE(Space());
    EXPECT_EQ(host.clipboardWrites, std::vector<TextValue>{c.text});
    EXPECT_EQ(Period(), 0);
    EXPECT_EQ(U(Caption()), c.caption) << "the label keeps the last sample";
}

// For 0xC1B00A, the low byte 0x0A gives R 10, 0xB0 gives G 176 and 0xC1 gives B 193, so the text
// is #0AB0C1 while the value line shows the raw number 12693514. The last lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColourCases,
    ::testing::Values(
        ColourCase{"PureRed", 0x0000FF, "#FF0000", "\r\n#FF0000\r\nR：255 G：0 B：0\r\n\r\n当前颜色值：255", 46},
        ColourCase{"PureBlue", 0xFF0000, "#0000FF", "\r\n#0000FF\r\nR：0 G：0 B：255\r\n\r\n当前颜色值：16711680", 51},
        ColourCase{"RedOneGreenTwoBlueThree", 0x030201, "#010203",
                   "\r\n#010203\r\nR：1 G：2 B：3\r\n\r\n当前颜色值：197121", 47},
        ColourCase{"Black", 0x000000, "#000000", "\r\n#000000\r\nR：0 G：0 B：0\r\n\r\n当前颜色值：0", 42},
        ColourCase{"White", 0xFFFFFF, "#FFFFFF", "\r\n#FFFFFF\r\nR：255 G：255 B：255\r\n\r\n当前颜色值：16777215", 55},
        ColourCase{"MixedDigitsRedFirst", 0xC1B00A, "#0AB0C1",
                   "\r\n#0AB0C1\r\nR：10 G：176 B：193\r\n\r\n当前颜色值：12693514", 54}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenColorPickerTest, MagentaIsShownButTheLabelKeepsItsBackground)
{
    PointAt(5, 5, 0x0000FF);
    Space();
    host.AdvanceTime(300);
    ASSERT_EQ(Back(), 0x0000FF);

    PointAt(6, 6, 0xFF00FF);
    host.AdvanceTime(300);
    EXPECT_EQ(U(Caption()), "\r\n#FF00FF\r\nR：255 G：0 B：255\r\n\r\n当前颜色值：16711935");
    EXPECT_EQ(Caption().size(), 53u);
    // After a red sample, the magenta tick changes the caption and the copied text but leaves the
    // label's background red.
    EXPECT_EQ(Back(), 0x0000FF) << "red's background stays";
    Space();
    EXPECT_EQ(host.clipboardWrites, std::vector<TextValue>{"#FF00FF"});
}

// ---- Sampling follows the cursor on the timer ----

TEST_F(ScreenColorPickerTest, TicksEvery300MsAndFollowTheCursor)
{
    PointAt(10, 20, 0x0000FF);
    ASSERT_TRUE(Space());
    EXPECT_EQ(host.RunningTimers(), Sampling());
    // One millisecond short of the period: no read, and the instructions still show.
    host.AdvanceTime(299);
    EXPECT_TRUE(host.pixelReads.empty()) << "no tick before 300 ms";
    EXPECT_EQ(Caption(), G(kInitialCaption));

    // The 300th millisecond fires the first tick, which reads the cursor point (10, 20).
    host.AdvanceTime(1);
    EXPECT_EQ(Globals.screenColorPicker.PickedColorText, "#FF0000");
    PointAt(30, 40, 0xFF0000);
    host.AdvanceTime(300);
    EXPECT_EQ(Globals.screenColorPicker.PickedColorText, "#0000FF");
    EXPECT_EQ(Back(), 0xFF0000);
    // Reads are logged in order, one per tick, each at the cursor position of that moment.
    EXPECT_EQ(host.pixelReads, (std::vector<std::pair<std::int64_t, std::int64_t>>{{10, 20}, {30, 40}}));

    // Space again: one copy of the last sample, and no tick however far the clock runs.
    ASSERT_TRUE(Space());
    // After stopping, no further tick fires however long the clock runs, so the read count stays
    // at 2.
    host.AdvanceTime(1'000'000);
    EXPECT_EQ(host.clipboardWrites, std::vector<TextValue>{"#0000FF"});
    EXPECT_EQ(host.pixelReads.size(), 2u);
    EXPECT_TRUE(host.RunningTimers().empty());
    EXPECT_EQ(Period(), 0);
}

TEST_F(ScreenColorPickerTest, EachSpaceTogglesAutoRepeatIncluded)
{
    PointAt(1, 1, 0x030201);
    Space();
    host.AdvanceTime(300);
    // Held down, the key repeats: off (copy), on, off (copy).
    for (int press = 0; press < 3; ++press)
        ASSERT_TRUE(Space());
    // Three presses after one sample toggle stop, start and stop; each stop copies, giving two
    // copies and no timer, and the fourth press starts sampling again.
    EXPECT_EQ(host.clipboardWrites, (std::vector<TextValue>{"#010203", "#010203"}));
    EXPECT_TRUE(host.RunningTimers().empty());
    Space();
    EXPECT_EQ(host.RunningTimers(), Sampling());
}

// ---- Keys ----

TEST_F(ScreenColorPickerTest, SpaceWithShiftOrCtrlActsAsSpace)
{
    PointAt(2, 2, 0xFFFFFF);
    const struct {
        const char* name;
        std::int64_t shift;
    } states[] = {{"Shift", KeyStateShift}, {"Ctrl", KeyStateCtrl}, {"CtrlShift", KeyStateCtrl | KeyStateShift}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        host.clipboardWrites.clear();
        // Modifier bits do not change what space does: start, one tick, then stop and copy in each
        // state; the clipboard log is cleared so each state is judged alone.
        ASSERT_TRUE(Space(s.shift));
        EXPECT_EQ(host.RunningTimers(), Sampling());
        host.AdvanceTime(300);
        ASSERT_TRUE(Space(s.shift));
        EXPECT_TRUE(host.RunningTimers().empty());
        EXPECT_EQ(host.clipboardWrites, std::vector<TextValue>{"#FFFFFF"});
    }
}

TEST_F(ScreenColorPickerTest, OtherKeysDoNothingStoppedOrSampling)
{
    PointAt(3, 3, 0x0000FF);
    const struct {
        const char* name;
        std::int64_t code;
    } keys[] = {{"Return", 13}, {"Escape", 27}, {"A", 65}};

    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        // Return, Escape and A neither start the timer while stopped nor stop it while sampling.
        ASSERT_TRUE(KeyDown(ScreenColorPickerWindow, k.code));
        EXPECT_TRUE(host.RunningTimers().empty()) << "stopped stays stopped";
    }
    Space();
    host.AdvanceTime(300);
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(KeyDown(ScreenColorPickerWindow, k.code, KeyStateShift));
        EXPECT_EQ(host.RunningTimers(), Sampling()) << "sampling goes on";
    }
    host.AdvanceTime(300);
    // Two ticks over 600 ms of sampling, and no copy because no space stopped it.
    EXPECT_EQ(host.pixelReads.size(), 2u);
    EXPECT_TRUE(host.clipboardWrites.empty());
}

// ---- Failed reads and an empty colour text ----

TEST_F(ScreenColorPickerTest, AFailedReadKeepsTheLastGoodSample)
{
    PointAt(7, 7, 0x0000FF);
    Space();
    host.AdvanceTime(300);
    const TextValue redCaption = Caption();

    // The cursor moves onto a point that cannot be read (off every screen).
    host.mouseX = -50;
    host.mouseY = 9000;
    // Two more ticks at the off-screen point, both failed reads: three reads in all, and every
    // shown value stays that of the red sample.
    host.AdvanceTime(600);
    EXPECT_EQ(host.pixelReads.size(), 3u) << "the ticks went on reading";
    EXPECT_EQ(Caption(), redCaption);
    EXPECT_EQ(Back(), 0x0000FF);
    EXPECT_EQ(Globals.screenColorPicker.PickedColorText, "#FF0000");
    Space();
    // The copy also uses the last good sample.
    EXPECT_EQ(host.clipboardWrites, std::vector<TextValue>{"#FF0000"});
}

TEST_F(ScreenColorPickerTest, StoppingBeforeAnySampleLeavesTheClipboardAlone)
{
    // Seeded, so the test can show the clipboard left as the user had it.
    host.clipboard = G("用户复制的文字");
    // Space twice within 300 ms at the first use in the run.
    ASSERT_TRUE(Space());
    host.AdvanceTime(150);
    // Stopped after 150 ms, before the first tick: nothing has been sampled yet in this run, so
    // nothing is copied.
    ASSERT_TRUE(Space());
    EXPECT_TRUE(host.clipboardWrites.empty());
    EXPECT_EQ(host.clipboard, G("用户复制的文字"));

    // The same when every tick so far failed to read.
    Space();
    host.AdvanceTime(900);
    // No pixel was put in the map in this test, so all three ticks over 900 ms fail to read.
    ASSERT_EQ(host.pixelReads.size(), 3u);
    Space();
    EXPECT_TRUE(host.clipboardWrites.empty());
    EXPECT_EQ(Caption(), G(kInitialCaption));
}

// ---- Closing and reopening ----

TEST_F(ScreenColorPickerTest, ReopenedStoppedButTheLastColourOfTheRunStays)
{
    PointAt(8, 8, 0x030201);
    Space();
    host.AdvanceTime(300);
    // Closing while sampling stops the timer, so the clock running on reads nothing more.
    CaptionButton(ScreenColorPickerWindow, 2);  // 关闭, while sampling
    ASSERT_FALSE(IsWindowOpen(ScreenColorPickerWindow));
    EXPECT_TRUE(host.RunningTimers().empty());
    host.AdvanceTime(3000);
    EXPECT_EQ(host.pixelReads.size(), 1u);

    Open(ScreenColorPickerWindow);
    // A reopened window starts stopped and shows its instructions, as at the first opening.
    EXPECT_EQ(Period(), 0);
    EXPECT_TRUE(host.RunningTimers().empty());
    EXPECT_EQ(Caption(), G(kInitialCaption));

    // A different colour under the cursor now, but space twice within 300 ms copies the
    // colour of the earlier window.
    PointAt(9, 9, 0xFF0000);
    Space();
    host.AdvanceTime(299);
    Space();
    // Stopping before the first tick copies the sample taken in the closed window, because
    // PickedColorText is global; the blue pixel is never read.
    EXPECT_EQ(host.clipboardWrites, std::vector<TextValue>{"#010203"});
    EXPECT_EQ(host.pixelReads.size(), 1u);
}

}  // namespace
