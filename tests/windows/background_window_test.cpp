/*
 * Drives the background-code window through the test host and checks what it writes to the
 * clipboard and to message boxes. The Generate helper picks a layout item, types an address and
 * clicks the generate button, in that order. The parameterised cases compare the whole clipboard
 * text for each layout, and a second parameter set checks each stored layout template's length and
 * placeholder position. Other tests cover the opening state, the help box, the select-all on
 * pressing into the address box, reopening, and generating with no layout chosen.
 */
#include "generators/background_window.h"
#include "generators/templates/background_templates.h"
#include "tests/support/template_figures.h"
#include "tests/windows/window_fixture.h"

using namespace platform;
using namespace testing_host;

namespace {

class BackgroundWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Open(BackgroundWindow);
    }
    void Generate(std::int64_t item, std::string_view address)
    {
        // Items count from 1, so item 1 is the first of the five layouts, the one the window opens
        // on.
        Choose(BackgroundWindow, "组合框EX1", item);
        Type(BackgroundWindow, "编辑框EX_地址", G(address));
        Click(BackgroundWindow, "按钮EX_生成代码");
    }
};

TEST_F(BackgroundWindowTest, OpensWithFiveLayoutsAndTheFirstChosen)
{
    EXPECT_EQ(Items(BackgroundWindow, "组合框EX1"),
              (std::vector<TextValue>{G("完全固定背景"), G("横纵平铺"), G("全屏平铺"), G("跟随屏幕滚动"),
                                      G("基础版通栏店招")}));
    EXPECT_EQ(Int(BackgroundWindow, "组合框EX1", PropertyCurrentItem), 1);
    EXPECT_EQ(Text(BackgroundWindow, "编辑框EX_地址"), "");
}

struct LayoutCase {
    const char* name;
    std::int64_t item;
    const char* address;
    const char* expected;  // UTF-8
};

class BackgroundLayouts : public BackgroundWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BackgroundLayouts, FillsTheAddressIntoTheLayoutsRule)
{
    // Besides the filled rule on the clipboard, each case checks that generating shows no message
    // at all.
    const auto& c = GetParam();
    Generate(c.item, c.address);
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(U(*host.clipboard), c.expected);
    EXPECT_TRUE(host.boxes.empty()) << "generating shows no message";
}

// The address goes in exactly as typed: an empty one gives url(), spaces and quotes stay, and an
// address holding the placeholder word 地址 is not filled a second time.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BackgroundLayouts,
    ::testing::Values(LayoutCase{"FixedBackground", 1, "http://img.test/bg.jpg",
                                 "body{background-image:url(http://img.test/bg.jpg);background-repeat:no-repeat;"
                                 "background-position:center;background-attachment:fixed;}"},
                      LayoutCase{"RepeatVertically", 2, "A", "body{background:url(A) repeat-y center 0 ;}"},
                      LayoutCase{"RepeatBothWays", 3, "A", "body{background:url(A) repeat center 0 ;}"},
                      LayoutCase{"ScrollWithPage", 4, "A", "body{background:url(A) no-repeat center 0 ;}"},
                      LayoutCase{"BelowShopSign", 5, "A", "body{background:url(A) no-repeat center 114px ;}"},
                      LayoutCase{"EmptyAddress", 5, "", "body{background:url() no-repeat center 114px ;}"},
                      LayoutCase{"AddressKeptAsTyped", 3, " a b\"c ",
                                 "body{background:url( a b\"c ) repeat center 0 ;}"},
                      LayoutCase{"AddressHoldingThePlaceholderWord", 2, "http://x/地址.jpg",
                                 "body{background:url(http://x/地址.jpg) repeat-y center 0 ;}"}),
    [](const auto& info) { return std::string(info.param.name); });

using test_support::TemplateFigures;

class BackgroundTemplates : public ::testing::TestWithParam<TemplateFigures> {};

TEST_P(BackgroundTemplates, HaveTheirFigures) { test_support::ExpectFigures(GetParam()); }

// Lengths and positions agree with the clipboard texts above when the four-unit placeholder 地址
// replaces the one-character address A: body{background:url(A) repeat-y center 0 ;} has 43
// characters, so 43 - 1 + 4 = 46, and body{background:url( takes 20 units, putting the placeholder
// at 21.
INSTANTIATE_TEST_SUITE_P(Layouts, BackgroundTemplates,
                         ::testing::Values(TemplateFigures{.name = "FixedBackground",
                                                           .text = kBackgroundLayouts[0].cssTemplate,
                                                           .length = 116,
                                                           .placeholders = {{"地址", {27}}}},
                                           TemplateFigures{.name = "RepeatVertically",
                                                           .text = kBackgroundLayouts[1].cssTemplate,
                                                           .length = 46,
                                                           .placeholders = {{"地址", {21}}}},
                                           TemplateFigures{.name = "RepeatBothWays",
                                                           .text = kBackgroundLayouts[2].cssTemplate,
                                                           .length = 44,
                                                           .placeholders = {{"地址", {21}}}},
                                           TemplateFigures{.name = "ScrollWithPage",
                                                           .text = kBackgroundLayouts[3].cssTemplate,
                                                           .length = 47,
                                                           .placeholders = {{"地址", {21}}}},
                                           TemplateFigures{.name = "BelowShopSign",
                                                           .text = kBackgroundLayouts[4].cssTemplate,
                                                           .length = 51,
                                                           .placeholders = {{"地址", {21}}}}),
                         test_support::FiguresName);

TEST_F(BackgroundWindowTest, HelpShowsTheStepsInTheKitBox)
{
    // The help button shows a single Kit box with style 0 and leaves the clipboard alone.
    Click(BackgroundWindow, "按钮EX_使用说明");
    ASSERT_EQ(host.boxes.size(), 1u);
    const auto& box = host.boxes[0];
    EXPECT_EQ(box.kind, MessageBoxKind::Kit);
    EXPECT_EQ(box.style, 0);
    EXPECT_EQ(U(box.title), "帮助说明 :");
    // The help text is checked by its length, its five lines split on \r\n, and its two ends.
    EXPECT_EQ(GetTextLength(box.text), 614);
    EXPECT_EQ(SplitText(box.text, "\r\n").size(), 5u);
    // Each of these characters counts as two units, so 34 units from the left give the 17
    // characters shown and 24 from the right give the last 12.
    EXPECT_EQ(U(GetTextLeft(box.text, 34)), "本工具用于淘宝天猫店铺背景装修，可");
    EXPECT_EQ(U(GetTextRight(box.text, 24)), "预览或发布即可显示效果。");
    EXPECT_FALSE(host.clipboard.has_value());
}

TEST_F(BackgroundWindowTest, PressingIntoTheAddressBoxSelectsAllItsText)
{
    Type(BackgroundWindow, "编辑框EX_地址", G("http://old/一.jpg"));
    LeftButtonDown(BackgroundWindow, "编辑框EX_地址");
    ASSERT_EQ(host.selections.size(), 1u);
    EXPECT_EQ(host.selections[0].control, "编辑框EX_地址");
    EXPECT_EQ(host.selections[0].start, 0);
    EXPECT_GE(host.selections[0].end, 16) << "the selection reaches past the last character";
}

TEST_F(BackgroundWindowTest, ReopeningStartsAfresh)
{
    // The item and the text are changed before closing, so the reopened window's defaults show
    // that nothing carried over.
    Choose(BackgroundWindow, "组合框EX1", 4);
    Type(BackgroundWindow, "编辑框EX_地址", "x");
    CloseWindow(BackgroundWindow);
    Open(BackgroundWindow);
    EXPECT_EQ(Items(BackgroundWindow, "组合框EX1").size(), 5u);
    EXPECT_EQ(Int(BackgroundWindow, "组合框EX1", PropertyCurrentItem), 1);
    EXPECT_EQ(Text(BackgroundWindow, "编辑框EX_地址"), "");
}

}  // namespace

namespace {

TEST_F(BackgroundWindowTest, WithNoLayoutChosenTheClipboardIsLeftAlone)
{
    // The list cannot be typed into or cleared by the user; the model can still be asked.
    WriteUnitProperty(Unit(BackgroundWindow, "组合框EX1"), PropertyCurrentItem, 0);
    Type(BackgroundWindow, "编辑框EX_地址", "http://a/b.jpg");
    Click(BackgroundWindow, "按钮EX_生成代码");
    EXPECT_FALSE(host.clipboard.has_value());
    EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
