// The full-screen module generator: picture sizes read over HTTP from a loopback server,
// sliced tables, the module code, its checks and its messages.
#include "generators/full_screen_module_window.h"
#include "generators/templates/full_screen_module_templates.h"
#include "generators/window_state.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/system.h"
#include "tests/support/loopback_server.h"
#include "tests/support/picture_server.h"
#include "tests/support/run_directory.h"
#include "tests/support/template_figures.h"
#include "tests/windows/window_fixture.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

namespace fs = std::filesystem;

using test_support::DeadPort;
using test_support::PictureServer;

// ---- The module code as the template gives it, typed out again from its 13 lines ----

struct Module {
    std::string outerHeight;   // line 1
    std::string versionWidth;  // line 2
    std::string width;         // lines 3 and 5
    std::string height;        // lines 2, 3 and 5
    std::string left;          // line 3, what stands after "left:"
    std::string content;       // line 6
};

std::string ModuleCode(const Module& m)
{
    return "<div style=\"height:" + m.outerHeight +
           "px;border: none;\">\r\n"
           "  <div class=\"J_TWidget footer-more-trigger sn-simple-logo\"   style=\"border: none;z-index:99;"
           "margin:0;padding:0;left:auto;top:auto;right:auto;width:" +
           m.versionWidth + "px;height:" + m.height +
           "px;\">\r\n"
           "  <div class=\"lumaro_kuang clearfix footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:" +
           m.width + "px;height:" + m.height + "px;margin:0;padding:0;border: none;left:" + m.left +
           "px;top:-0px;right:auto;overflow:hidden;\">\r\n"
           "    <div class=\"lumaro_content\" style=\"z-index:30;\">\r\n"
           "       <div style=\"width:" +
           m.width + "px;height:" + m.height +
           "px;display:block;\">\r\n"
           "   " +
           m.content +
           "  </div></div>\r\n"
           "<div class=\"footer-more-trigger sn-simple-logo\" style=\"z-\r\r\n"
           "index:99;width:100%;height:auto;margin:0;padding:0px;border: \r\r\n"
           "none;top:auto;left:auto;right:auto;bottom:0px;\">\r\n"
           "<div class=\"lumaro_nav\" style=\"border: none;display:none\"> </div></div>\r\n"
           "     </div>\r\n"
           "  </div>\r\n"
           "</div>";
}

// Parameterised cases print as their name.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr const char* kHint = "\r\n   ————代码输入框，请将你的代码粘贴到这里！（先清除哦）————";

constexpr std::int64_t kPicture = 1, kSlicedTable = 2, kOther = 3;

class FullScreenModuleTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        runDirectory_.emplace("full_screen_module");
        httpLimits_.emplace();
        Open(FullScreenModuleWindow);
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp, with the base fixture last, so the window is
        // still open while the limits and the directory go.
        httpLimits_.reset();
        runDirectory_.reset();
        WindowTest::TearDown();
    }

    // SetUp does not make the images folder; the picture tests check that the first download
    // creates it.
    fs::path Images() const { return runDirectory_->path() / "images"; }
    // The file a downloaded picture is saved to for measuring; every picture test checks that it
    // is gone again, after a success or a failure alike.
    fs::path TempPicture() const { return Images() / "temp_image.jpg"; }

    // Choosing an item only sets the kind; as the last test shows, nothing is read again until the
    // code changes or Generate is clicked.
    void Source(std::int64_t item) { Choose(FullScreenModuleWindow, "组合框EX_代码来源", item); }
    void Edition(std::int64_t item) { Choose(FullScreenModuleWindow, "组合框EX_店铺版本", item); }
    // Text is given here as UTF-8, converted with G before it is typed, and read back through U,
    // so comparisons are in UTF-8 unless raw Text is compared against G(...).
    void Code(std::string_view utf8) { Type(FullScreenModuleWindow, "编辑框EX_代码", G(utf8)); }
    // Width is typed before height. Both boxes open holding the placeholder words 宽度 and 高度, and
    // the checks refuse those.
    void Sizes(std::string_view width, std::string_view height)
    {
        Type(FullScreenModuleWindow, "编辑框EX_模块宽度", G(width));
        Type(FullScreenModuleWindow, "编辑框EX_模块高度", G(height));
    }
    void Gap(std::string_view gap) { Type(FullScreenModuleWindow, "编辑框EX_间隙", G(gap)); }
    void Generate() { Click(FullScreenModuleWindow, "按钮EX_生成代码"); }
    // Read back after a download or a table read, these show the sizes the window wrote into the
    // boxes.
    std::string Width() { return U(Text(FullScreenModuleWindow, "编辑框EX_模块宽度")); }
    std::string Height() { return U(Text(FullScreenModuleWindow, "编辑框EX_模块高度")); }

    // Puts a known code on the clipboard, so a later failure can be seen to keep it.
    void GenerateSomething()
    {
        // This uses the other-code kind, so no download happens, and the basic edition left from
        // opening. That gives outer height 100-20=80 and an offset of (950-550)/2=200 written as
        // "-200", the module the failure tests expect to find kept.
        Source(kOther);
        Code("earlier");
        Sizes("950", "100");
        Generate();
        ASSERT_EQ(host.clipboardWrites.size(), 1u);
        // The recorded boxes are cleared so later assertions count only the boxes of the step
        // under test; clipboardWrites is kept, so a caller can see that no second write came.
        host.boxes.clear();
    }

    // These are optionals so SetUp can make them after the base set-up and TearDown can drop them
    // before the base tear-down.
    std::optional<test_support::TemporaryRunDirectory> runDirectory_;
    std::optional<test_support::ShortHttpLimits> httpLimits_;
};

// ---- Opening ----

TEST_F(FullScreenModuleTest, OpensWithTheFirstEditionNoKindOfCodeAndTheDefaultTexts)
{
    // The edition box opens on item 1, the first edition, and the tests choose editions as 1 to 3;
    // the source box opens on item 0, which the checks report as no kind chosen.
    EXPECT_EQ(Items(FullScreenModuleWindow, "组合框EX_店铺版本"),
              (std::vector<TextValue>{G("C店基础版"), G("C店专业版"), G("天猫商场")}));
    EXPECT_EQ(Int(FullScreenModuleWindow, "组合框EX_店铺版本", PropertyCurrentItem), 1);
    EXPECT_EQ(Items(FullScreenModuleWindow, "组合框EX_代码来源"),
              (std::vector<TextValue>{G("单张图片全屏"), G("切片画热点"), G("其他类型")}));
    EXPECT_EQ(Int(FullScreenModuleWindow, "组合框EX_代码来源", PropertyCurrentItem), 0);
    EXPECT_EQ(Width(), "宽度");
    EXPECT_EQ(Height(), "高度");
    EXPECT_EQ(U(Text(FullScreenModuleWindow, "编辑框EX_间隙")), "20");
    // The code box holds the hint in GBK; 69 is its length as GetTextLength counts it.
    EXPECT_EQ(Text(FullScreenModuleWindow, "编辑框EX_代码"), G(kHint));
    EXPECT_EQ(GetTextLength(G(kHint)), 69);
    // A second source box, without the EX prefix, is filled as well; no test here chooses from it.
    EXPECT_EQ(Items(FullScreenModuleWindow, "组合框_代码来源"),
              (std::vector<TextValue>{G("自定义内容区"), G(" DW（PS切片）")}));
}

TEST_F(FullScreenModuleTest, ChangingTheCodeBeforeAKindIsChosenDoesNothing)
{
    // The server is started so that any request can be counted; with no kind chosen, typing an
    // address must make none.
    PictureServer server;
    Code(server.Url("/pic.jpg"));
    EXPECT_EQ(Width(), "宽度");
    EXPECT_EQ(Height(), "高度");
    EXPECT_EQ(server.AllRequests(), 0);
    // The stored content stays empty, so nothing from the change is kept for a later Generate.
    EXPECT_TRUE(Globals.fullScreenModule.FullScreenContent.empty());
}

// ---- The template ----

using test_support::TemplateFigures;

// Checks the template text against hand-counted figures: its length, where each of its 13 lines
// starts, which lines end in a double return, and where each placeholder and the "left:-" text
// sit.
class FullScreenModuleTemplate : public ::testing::TestWithParam<TemplateFigures> {};

TEST_P(FullScreenModuleTemplate, HasItsFigures) { test_support::ExpectFigures(GetParam()); }

// 扩展 at 374 comes straight after "left:-" at 368, six characters on. That is why a wide module's
// offset reads "-485" and why an offset of zero still reads "-0".
INSTANTIATE_TEST_SUITE_P(All, FullScreenModuleTemplate,
                         ::testing::Values(TemplateFigures{
                             .name = "Module",
                             .text = kFullScreenModuleTemplate,
                             .length = 841,
                             .lineStarts = {1, 44, 219, 421, 475, 539, 566, 626, 690, 740, 813, 826, 836},
                             .doubleReturnLines = {7, 8},
                             .placeholders = {{"高度", {20, 208, 329, 514}},
                                              {"宽度", {315, 500}},
                                              {"版本宽", {192}},
                                              {"扩展", {374}},
                                              {"添加代码", {542}}},
                             .texts = {{"left:-", 368}}}),
                         test_support::FiguresName);

// ---- The worked example ----

TEST_F(FullScreenModuleTest, WorkedExampleGivesTheWholeCodeByteForByte)
{
    // Edition 2 is the professional edition, with a 950px area. The outer height is 600-20=580,
    // and the offset after "left:-" is (1920-950)/2=485.
    Edition(2);
    Source(kOther);
    Code("X");
    Sizes("1920", "600");
    Gap("20");
    Generate();

    const std::string expected =
        "<div style=\"height:580px;border: none;\">\r\n"
        "  <div class=\"J_TWidget footer-more-trigger sn-simple-logo\"   style=\"border: none;z-index:99;margin:0;"
        "padding:0;left:auto;top:auto;right:auto;width:950px;height:600px;\">\r\n"
        "  <div class=\"lumaro_kuang clearfix footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:1920px;"
        "height:600px;margin:0;padding:0;border: none;left:-485px;top:-0px;right:auto;overflow:hidden;\">\r\n"
        "    <div class=\"lumaro_content\" style=\"z-index:30;\">\r\n"
        "       <div style=\"width:1920px;height:600px;display:block;\">\r\n"
        "   X  </div></div>\r\n"
        "<div class=\"footer-more-trigger sn-simple-logo\" style=\"z-\r\r\n"
        "index:99;width:100%;height:auto;margin:0;padding:0px;border: \r\r\n"
        "none;top:auto;left:auto;right:auto;bottom:0px;\">\r\n"
        "<div class=\"lumaro_nav\" style=\"border: none;display:none\"> </div></div>\r\n"
        "     </div>\r\n"
        "  </div>\r\n"
        "</div>";
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(*host.clipboard, expected);
    EXPECT_EQ(host.clipboard->size(), 826u);
    ASSERT_EQ(host.boxes.size(), 1u);
    // Success uses the kit box with style 0, failed checks use the system box with style 64, and
    // help uses the kit box with style 1.
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::Kit);
    EXPECT_EQ(host.boxes[0].style, 0);
    EXPECT_EQ(U(host.boxes[0].title), "提示 :");
    EXPECT_EQ(U(host.boxes[0].text),
              "C店专业版全屏模块代码已经生成并复制到剪切板中，请直接粘贴到950px自定义模块代码区域即可，"
              "手动复制输入框代码无效哦！");
}

TEST_F(FullScreenModuleTest, TheCodeIsOnTheClipboardWhileTheMessageIsUp)
{
    Source(kOther);
    Code("X");
    Sizes("1920", "600");
    bool checked = false;
    // onBox runs while the box is up, so checking the clipboard here proves the copy comes before
    // the message. The default basic edition gives (1920-550)/2=685, written as "-685".
    host.onBox = [&](const RecordedBox& box) {
        checked = true;
        EXPECT_EQ(box.kind, MessageBoxKind::Kit);
        ASSERT_TRUE(host.clipboard.has_value()) << "the message says the code is already copied";
        EXPECT_EQ(*host.clipboard, G(ModuleCode({"580", "550", "1920", "600", "-685", "X"})));
    };
    Generate();
    EXPECT_TRUE(checked);
    EXPECT_EQ(host.clipboardWrites.size(), 1u);
}

// ---- Editions and the extension ----

struct ExtensionCase {
    const char* name;
    const char* width;
    std::int64_t edition;
    const char* versionWidth;
    const char* left;  // after "left:" in line 3
};

// Each parameterised case derives from the window fixture, so it opens its own window in a fresh
// run directory.
class FullScreenExtension : public FullScreenModuleTest, public ::testing::WithParamInterface<ExtensionCase> {};

// When the width is at least the area, "left:" is followed by "-" and (width-area)/2, truncated
// toward zero, so 951 and 949 on 950 both give "-0". When the width is smaller, what follows is
// the positive (area-width)/2: 750 on 950 gives "100", and 1 on 950 gives 474 from 474.5.
TEST_P(FullScreenExtension, CentresTheModuleOnTheEditionsArea)
{
    const auto& c = GetParam();
    Edition(c.edition);
    Source(kOther);
    Code("X");
    Sizes(c.width, "600");
    Generate();
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(U(*host.clipboard), ModuleCode({"580", c.versionWidth, c.width, "600", c.left, "X"}));
}

// A width counts by its leading number. "1200px" counts as 1200, giving (1200-950)/2=125.
// Full-width digits count as 1920. "auto" counts as 0, so on the basic 550 area the offset is
// (550-0)/2=275.
INSTANTIATE_TEST_SUITE_P(Editions, FullScreenExtension,
                         ::testing::Values(ExtensionCase{"Wide1920OnProfessional", "1920", 2, "950", "-485"},
                                           ExtensionCase{"OddExcessTruncated951", "951", 2, "950", "-0"},
                                           ExtensionCase{"OddShortfallTruncated949", "949", 2, "950", "-0"},
                                           ExtensionCase{"OddExcessTruncated1921", "1921", 2, "950", "-485"},
                                           ExtensionCase{"Wide750OnBasic", "750", 1, "550", "-100"},
                                           ExtensionCase{"Narrow750OnProfessionalMovesRight", "750", 2, "950", "100"},
                                           ExtensionCase{"Narrow500OnBasicMovesRight", "500", 1, "550", "25"},
                                           ExtensionCase{"NarrowOddShortfallTruncated", "1", 2, "950", "474"},
                                           ExtensionCase{"ExactlyTheMallWidth", "990", 3, "990", "-0"},
                                           ExtensionCase{"Wide1920OnMall", "1920", 3, "990", "-465"},
                                           ExtensionCase{"WidthWithUnitCountsItsNumber", "1200px", 2, "950", "-125"},
                                           ExtensionCase{"FullWidthDigitsCountAsNumber", "１９２０", 2, "950", "-485"},
                                           ExtensionCase{"WidthNoNumberCountsAsZero", "auto", 1, "550", "275"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreenModuleTest, EachEditionSaysWhereToPasteInTheKitBox)
{
    // The three messages differ only in the edition's name and the area to paste into.
    const char* messages[] = {
        "C店基础版全屏模块代码已经生成并复制到剪切板中，请直接粘贴到190-750px自定义模块代码区域即可，手动复制输入框代码无效哦！",
        "C店专业版全屏模块代码已经生成并复制到剪切板中，请直接粘贴到950px自定义模块代码区域即可，手动复制输入框代码无效哦！",
        "天猫商城全屏模块代码已经生成并复制到剪切板中，请直接粘贴到990px自定义模块代码区域即可，手动复制输入框代码无效哦！",
    };
    Source(kOther);
    Code("X");
    Sizes("1000", "10");
    // The edition is changed without retyping anything; each Generate writes the clipboard once,
    // so three writes are counted at the end.
    for (std::int64_t edition = 1; edition <= 3; ++edition) {
        SCOPED_TRACE(edition);
        host.boxes.clear();
        Edition(edition);
        Generate();
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::Kit);
        EXPECT_EQ(host.boxes[0].style, 0);
        EXPECT_EQ(U(host.boxes[0].title), "提示 :");
        EXPECT_EQ(U(host.boxes[0].text), messages[edition - 1]);
    }
    EXPECT_EQ(host.clipboardWrites.size(), 3u);
}

// ---- Heights, the gap and values that look like placeholders ----

struct FillCase {
    const char* name;
    const char* width;
    const char* height;
    const char* gap;
    const char* code;
    Module expected;
};

class FullScreenFills : public FullScreenModuleTest, public ::testing::WithParamInterface<FillCase> {};

// Each placeholder is filled once, so values that hold placeholder words stay as typed and are
// never replaced again. The outer height is height minus gap: 600-(-15)=615, 0-20=-20, and a gap
// of "abc" counts as 0.
TEST_P(FullScreenFills, FillsEveryPlaceholderOnceWithItsValue)
{
    const auto& c = GetParam();
    Edition(2);
    Source(kOther);
    Code(c.code);
    Sizes(c.width, c.height);
    Gap(c.gap);
    Generate();
    ASSERT_TRUE(host.clipboard.has_value()) << (host.boxes.empty() ? "" : U(host.boxes[0].text));
    EXPECT_EQ(U(*host.clipboard), ModuleCode(c.expected));
}

// Sizes go into the code as typed, such as "1920px" and "６００", while their numbers drive the
// arithmetic. "高度1920" counts as 0 because it begins with no digit, so the offset is
// (950-0)/2=475. "2000-" counts as 2000, giving (2000-950)/2=525.
INSTANTIATE_TEST_SUITE_P(
    Values, FullScreenFills,
    ::testing::Values(
        FillCase{
            "NegativeGapRaisesTheOuterHeight", "1920", "600", "-15", "X", {"615", "950", "1920", "600", "-485", "X"}},
        FillCase{"GapLargerThanHeight", "1920", "0", "20", "X", {"-20", "950", "1920", "0", "-485", "X"}},
        FillCase{"GapNoNumberCountsAsZero", "1920", "600", "abc", "X", {"600", "950", "1920", "600", "-485", "X"}},
        FillCase{"SizesGoInAsTyped", "1920px", "６００", "20", "X", {"580", "950", "1920px", "６００", "-485", "X"}},
        FillCase{"EmptySizes", "", "", "20", "X", {"-20", "950", "", "", "475", "X"}},
        FillCase{"WidthHoldingWidthWord", "1920宽度", "600", "20", "X", {"580", "950", "1920宽度", "600", "-485", "X"}},
        FillCase{
            "HeightHoldingHeightWord", "1920", "600高度", "20", "X", {"580", "950", "1920", "600高度", "-485", "X"}},
        FillCase{"SizesHoldingTheOtherWords",
                 "高度1920",
                 "宽度扩展版本宽添加代码",
                 "20",
                 "X",
                 {"-20", "950", "高度1920", "宽度扩展版本宽添加代码", "475", "X"}},
        FillCase{"WidthEndingInMinus", "2000-", "600", "20", "X", {"580", "950", "2000-", "600", "-525", "X"}},
        FillCase{"ContentHoldingPlaceholders",
                 "1920",
                 "600",
                 "20",
                 "<p>宽度 高度 扩展 版本宽 添加代码</p>\r\nx",
                 {"580", "950", "1920", "600", "-485", "<p>宽度 高度 扩展 版本宽 添加代码</p>\r\nx"}},
        FillCase{"TheHintTextPasses", "1920", "600", "20", kHint, {"580", "950", "1920", "600", "-485", kHint}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreenModuleTest, AbsurdNumbersStayAtTheEndsOfTheRange)
{
    Edition(3);
    Source(kOther);
    Code("X");
    // Twenty nines lie outside the 64-bit range; the numbers are held at its ends rather than
    // wrapping, while the text still goes in as typed.
    Sizes("-99999999999999999999", "99999999999999999999");
    Gap("-99999999999999999999");
    Generate();
    ASSERT_TRUE(host.clipboard.has_value());
    // The width counts as -2^63: (-2^63 - 990) held at -2^63, halved; the outer height
    // (2^63 - 1) - (-2^63) held at 2^63 - 1.
    EXPECT_EQ(U(*host.clipboard), ModuleCode({"9223372036854775807", "990", "-99999999999999999999",
                                              "99999999999999999999", "4611686018427387904", "X"}));
}

// ---- Input checks ----

struct CheckCase {
    const char* name;
    std::int64_t source;  // 0: none chosen
    const char* code;     // nullptr: leave the hint text
    const char* width;    // nullptr: leave the box as it is
    const char* height;
    const char* message;
};

class FullScreenChecks : public FullScreenModuleTest, public ::testing::WithParamInterface<CheckCase> {};

// Each case with a kind first puts a known code on the clipboard and then asserts that the refused
// generation writes nothing more. A case with no kind starts from an empty clipboard, so its count
// is zero.
TEST_P(FullScreenChecks, StopWithTheirMessageAndKeepTheClipboard)
{
    const auto& c = GetParam();
    if (c.source != 0)
        GenerateSomething();
    const auto writes = host.clipboardWrites.size();
    // This is chosen after GenerateSomething, so a case with source 0 really has no kind when
    // Generate runs.
    Choose(FullScreenModuleWindow, "组合框EX_代码来源", c.source);
    if (c.code)
        Code(c.code);
    if (c.width)
        Type(FullScreenModuleWindow, "编辑框EX_模块宽度", G(c.width));
    if (c.height)
        Type(FullScreenModuleWindow, "编辑框EX_模块高度", G(c.height));
    Generate();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::System);
    EXPECT_EQ(host.boxes[0].style, 64);
    EXPECT_EQ(U(host.boxes[0].title), "提示 :");
    EXPECT_EQ(U(host.boxes[0].text), c.message);
    EXPECT_EQ(host.clipboardWrites.size(), writes) << "the clipboard is left as it was";
}

// The checks run in order: a missing kind beats an empty code and placeholder sizes, and an empty
// code is reported before any picture is read. The size check compares the whole text with the
// placeholder word, so "1920宽度" passes it.
INSTANTIATE_TEST_SUITE_P(
    Messages, FullScreenChecks,
    ::testing::Values(CheckCase{"NoKindChosen", 0, "X", "950", "100", "请选择全屏类型！"},
                      CheckCase{"EmptyCode", kOther, "", "950", "100", "亲还没输入代码就想有奇迹发生啊！"},
                      CheckCase{"EmptyCodeComesBeforeAnUnreadablePicture", kPicture, "", nullptr, nullptr,
                                "亲还没输入代码就想有奇迹发生啊！"},
                      CheckCase{"WidthStillThePlaceholder", kOther, "X", "宽度", "100", "请设置修改模块宽度和高度！"},
                      CheckCase{"HeightStillThePlaceholder", kOther, "X", "950", "高度", "请设置修改模块宽度和高度！"},
                      CheckCase{"BothStillThePlaceholders", kOther, "X", "宽度", "高度", "请设置修改模块宽度和高度！"},
                      CheckCase{"NoKindChosenComesFirst", 0, "", "宽度", "高度", "请选择全屏类型！"}),
    [](const auto& info) { return std::string(info.param.name); });

// Clearing empties the code box rather than restoring the hint and puts the placeholders back in
// the size boxes. It leaves the gap, both combo boxes and the stored content as they were, and
// shows no message.
TEST_F(FullScreenModuleTest, ClearingResetsCodeAndSizesOnly)
{
    GenerateSomething();
    Edition(3);
    Gap("7");
    Click(FullScreenModuleWindow, "按钮EX_清除");
    EXPECT_EQ(Text(FullScreenModuleWindow, "编辑框EX_代码"), "");
    EXPECT_EQ(Width(), "宽度");
    EXPECT_EQ(Height(), "高度");
    EXPECT_EQ(U(Text(FullScreenModuleWindow, "编辑框EX_间隙")), "7");
    EXPECT_EQ(Int(FullScreenModuleWindow, "组合框EX_店铺版本", PropertyCurrentItem), 3);
    EXPECT_EQ(Int(FullScreenModuleWindow, "组合框EX_代码来源", PropertyCurrentItem), kOther);
    EXPECT_EQ(Globals.fullScreenModule.FullScreenContent, "earlier");
    EXPECT_TRUE(host.boxes.empty());

    // Straight after clearing, generating stops at the empty code.
    Generate();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(U(host.boxes[0].text), "亲还没输入代码就想有奇迹发生啊！");
}

TEST_F(FullScreenModuleTest, HelpShowsTheThreeWaysInTheKitBox)
{
    // Help shows its box and touches nothing else, so the clipboard stays unset.
    Click(FullScreenModuleWindow, "按钮EX_使用说明");
    ASSERT_EQ(host.boxes.size(), 1u);
    const auto& box = host.boxes[0];
    EXPECT_EQ(box.kind, MessageBoxKind::Kit);
    EXPECT_EQ(box.style, 1);
    EXPECT_EQ(U(box.title), "使用说明 :");
    EXPECT_EQ(GetTextLength(box.text), 937);
    // The help text splits on CRLF into 12 lines, with blank lines at 5 and 9 parting the three
    // ways; 937 is its length as GetTextLength counts it.
    const auto lines = SplitText(box.text, "\r\n");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(U(lines[0]), "用法一（店铺自定义装修法）");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(U(lines[6]), "用法二（PS&DW切片法）");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(U(lines[10]), "用法三（其他类型全屏制作）");
    EXPECT_EQ(U(lines[11]), "此用法用于辅助其他模块制作全屏，代码来源广泛，使用时需要手动设置修改模块宽度和高度。");
    EXPECT_FALSE(host.clipboard.has_value());
}

// ---- Single picture: sizes read over HTTP ----

struct PictureCase {
    const char* name;
    const char* path;
    const char* width;
    const char* height;
};

class FullScreenPictures : public FullScreenModuleTest, public ::testing::WithParamInterface<PictureCase> {};

// For each format the server serves, typing its address downloads it once, measures it into the
// size boxes, deletes the temporary file and stores an img paragraph as the content, all with no
// message.
TEST_P(FullScreenPictures, EveryFormatGivesItsTrueSize)
{
    const auto& c = GetParam();
    PictureServer server;
    // The folder must be absent here so the test can see the window create it.
    ASSERT_FALSE(fs::exists(Images())) << "the run directory starts without an images folder";
    Source(kPicture);
    Code(server.Url(c.path));
    EXPECT_EQ(Width(), c.width);
    EXPECT_EQ(Height(), c.height);
    EXPECT_TRUE(fs::is_directory(Images())) << "the missing images folder is made";
    EXPECT_FALSE(fs::exists(TempPicture())) << "the temporary picture is removed";
    EXPECT_EQ(server.Requests(c.path), 1);
    EXPECT_EQ(U(Globals.fullScreenModule.FullScreenContent), "<p><img src=\"" + server.Url(c.path) + "\" /> </p>");
    EXPECT_TRUE(host.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FullScreenPictures,
    ::testing::Values(PictureCase{"Jpeg", "/pic.jpg", "37", "23"}, PictureCase{"Gif", "/pic.gif", "41", "17"},
                      PictureCase{"Bmp", "/pic.bmp", "29", "31"}, PictureCase{"Png", "/pic.png", "53", "19"},
                      PictureCase{"Ico", "/pic.ico", "24", "40"}, PictureCase{"Pcx", "/pic.pcx", "61", "13"}),
    [](const auto& info) { return std::string(info.param.name); });

// Edition 3 is the mall edition, with a 990px area. The gif is 41 by 17, so the outer height is
// 17-7=10 and the offset is (990-41)/2=474 from 474.5, written without a minus.
TEST_F(FullScreenModuleTest, APictureGeneratesItsModule)
{
    PictureServer server;
    Edition(3);
    Source(kPicture);
    Code(server.Url("/pic.gif"));
    Gap("7");
    Generate();
    ASSERT_TRUE(host.clipboard.has_value());
    const std::string img = "<p><img src=\"" + server.Url("/pic.gif") + "\" /> </p>";
    EXPECT_EQ(U(*host.clipboard), ModuleCode({"10", "990", "41", "17", "474", img}));
    // Generating reads the picture again rather than reusing the sizes from the edit.
    EXPECT_EQ(server.Requests("/pic.gif"), 2) << "one download for the edit, one for generating";
    EXPECT_FALSE(fs::exists(TempPicture()));
}

TEST_F(FullScreenModuleTest, EachChangeOfTheCodeDownloadsOnce)
{
    PictureServer server;
    Source(kPicture);
    const std::string url = server.Url("/pic.bmp");
    Code(url);
    EXPECT_EQ(server.Requests("/pic.bmp"), 1);
    EXPECT_EQ(Width(), "29");
    EXPECT_EQ(Height(), "31");
    // A changed query makes a new address, and going back to the first one downloads again, so
    // nothing is cached between changes.
    Code(url + "?v=2");
    Code(url);
    EXPECT_EQ(server.Requests("/pic.bmp"), 3);
    Generate();
    EXPECT_EQ(server.Requests("/pic.bmp"), 4) << "generating reads the picture once more";
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::Kit);

    // The other kinds of code download nothing.
    Source(kSlicedTable);
    Code(url);
    Source(kOther);
    Code(url);
    Generate();
    EXPECT_EQ(server.AllRequests(), 4);
}

// Where a test address points: AsTyped types the text unchanged, for addresses that name no
// server.
enum class Where { Server, DeadPort, AsTyped };

struct UnreadableCase {
    const char* name;
    Where where;
    const char* address;  // a path on the server or the dead port, or the whole text typed
};

class FullScreenUnreadablePictures : public FullScreenModuleTest,
                                     public ::testing::WithParamInterface<UnreadableCase> {};

// An unreadable picture shows 0 by 0 while typing, with no message, yet the content is still set
// to its img paragraph. Generation then fails with the picture message and leaves the clipboard as
// GenerateSomething set it.
TEST_P(FullScreenUnreadablePictures, ShowZeroWhileTypingAndAMessageAtGeneration)
{
    const auto& c = GetParam();
    PictureServer server;
    GenerateSomething();
    const std::string address = c.where == Where::Server ? server.Url(c.address)
                                : c.where == Where::DeadPort
                                    ? "http://127.0.0.1:" + std::to_string(DeadPort()) + c.address
                                    : std::string(c.address);
    Source(kPicture);
    Code(address);
    EXPECT_EQ(Width(), "0");
    EXPECT_EQ(Height(), "0");
    EXPECT_TRUE(host.boxes.empty()) << "typing shows no message";
    EXPECT_FALSE(fs::exists(TempPicture()));

    Generate();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::System);
    EXPECT_EQ(host.boxes[0].style, 64);
    EXPECT_EQ(U(host.boxes[0].title), "提示 :");
    EXPECT_EQ(U(host.boxes[0].text), "图片读取失败，请检查图片地址是否正确！");
    // Only GenerateSomething's write is counted; the refused generation adds none.
    EXPECT_EQ(host.clipboardWrites.size(), 1u);
    EXPECT_EQ(U(*host.clipboard), ModuleCode({"80", "550", "950", "100", "-200", "earlier"}));
    EXPECT_FALSE(fs::exists(TempPicture()));
    EXPECT_EQ(U(Globals.fullScreenModule.FullScreenContent), "<p><img src=\"" + address + "\" /> </p>");
}

// The cases are a not-found page, the dead port, an empty body, a cut-short JPEG, the hint text
// and an address with no scheme, and each measures as 0 by 0.
INSTANTIATE_TEST_SUITE_P(Failures, FullScreenUnreadablePictures,
                         ::testing::Values(UnreadableCase{"NotFoundPage", Where::Server, "/missing.jpg"},
                                           UnreadableCase{"DeadPort", Where::DeadPort, "/pic.jpg"},
                                           UnreadableCase{"EmptyBody", Where::Server, "/empty.jpg"},
                                           UnreadableCase{"TruncatedJpeg", Where::Server, "/cut.jpg"},
                                           UnreadableCase{"TheHintText", Where::AsTyped, kHint},
                                           UnreadableCase{"NoAddressScheme", Where::AsTyped, "127.0.0.1/pic.jpg"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreenModuleTest, AnImagesPathThatIsAFileMeasuresNothing)
{
    PictureServer server;
    {
        // A file named images stands where the folder would go; the braces close the stream before
        // the window runs.
        std::ofstream(Images()) << "not a folder";
    }
    Source(kPicture);
    Code(server.Url("/pic.jpg"));
    EXPECT_EQ(Width(), "0");
    EXPECT_EQ(Height(), "0");
    Generate();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(U(host.boxes[0].text), "图片读取失败，请检查图片地址是否正确！");
    // With no earlier code generated in this test, the refused generation leaves the clipboard
    // unset.
    EXPECT_FALSE(host.clipboard.has_value());
    EXPECT_TRUE(fs::is_regular_file(Images())) << "the file in the way is left alone";
}

// ---- Sliced table ----

struct TableCase {
    const char* name;
    const char* code;
    const char* content;  // the kept table
    const char* width;
    const char* height;
    const char* outerHeight;  // with the gap of 20
    const char* left;         // with the professional edition (950)
};

class FullScreenSlicedTables : public FullScreenModuleTest, public ::testing::WithParamInterface<TableCase> {};

// The sliced-table kind keeps only the first table element of the pasted page and reads its width
// and height attributes into the size boxes. With the gap of 20 and the 950 area, 1920 by 900
// gives an outer height of 880 and an offset of "-485".
TEST_P(FullScreenSlicedTables, KeepTheFirstTableAndReadItsSize)
{
    const auto& c = GetParam();
    Source(kSlicedTable);
    Code(c.code);
    EXPECT_EQ(Width(), c.width);
    EXPECT_EQ(Height(), c.height);
    EXPECT_EQ(U(Globals.fullScreenModule.FullScreenContent), c.content);
    EXPECT_TRUE(host.boxes.empty());

    Edition(2);
    Generate();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::Kit);
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(U(*host.clipboard), ModuleCode({c.outerHeight, "950", c.width, c.height, c.left, c.content}));
}

// This is a macro so that literal concatenation can put the same table text both inside a page and
// in the expected kept content.
#define DW_TABLE                                                                                                          \
    "<table id=\"表格_01\" width=\"1920\" height=\"900\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"         \
    "\t<tr>\r\n\t\t<td><img src=\"http://img.test/a_01.jpg\" width=\"1920\" height=\"450\" alt=\"\"></td>\r\n"            \
    "\t</tr>\r\n\t<tr>\r\n\t\t<td><img src=\"http://img.test/a_02.jpg\" width=\"1920\" height=\"450\" alt=\"\"></td>\r\n" \
    "\t</tr>\r\n</table>"

// The narrow table gives 300-20=280 and the positive offset (950-750)/2=100. The first of two
// tables, 960 by 10, gives an outer height of -10 and an offset of "-5" from (960-950)/2.
INSTANTIATE_TEST_SUITE_P(
    Tables, FullScreenSlicedTables,
    ::testing::Values(
        TableCase{"DreamweaverPage",
                  "<html>\r\n<head>\r\n<title>切片</title>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n"
                  "<!-- ImageReady Slices -->\r\n" DW_TABLE "\r\n<!-- End ImageReady Slices -->\r\n</body>\r\n</html>",
                  DW_TABLE, "1920", "900", "880", "-485"},
        TableCase{"TableAlone", DW_TABLE, DW_TABLE, "1920", "900", "880", "-485"},
        TableCase{"NarrowTable", "<table width=\"750\" height=\"300\" border=\"0\"><tr><td>x</td></tr></table>",
                  "<table width=\"750\" height=\"300\" border=\"0\"><tr><td>x</td></tr></table>", "750", "300", "280",
                  "100"},
        TableCase{
            "OnlyTheFirstTable",
            "<table width=\"960\" height=\"10\" border=\"0\"></table><table width=\"1\" height=\"2\" border=\"0\"></table>",
            "<table width=\"960\" height=\"10\" border=\"0\"></table>", "960", "10", "-10", "-5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadTableCase {
    const char* name;
    const char* code;
    const char* content;
    const char* width;
    const char* height;
};

class FullScreenUnreadableTables : public FullScreenModuleTest, public ::testing::WithParamInterface<BadTableCase> {};

// A failed table read shows what it found, possibly nothing, in the boxes, with no message.
// Generation then fails with the table message and leaves the earlier clipboard.
TEST_P(FullScreenUnreadableTables, ShowWhatWasFoundWhileTypingAndAMessageAtGeneration)
{
    const auto& c = GetParam();
    GenerateSomething();
    Source(kSlicedTable);
    Code(c.code);
    EXPECT_EQ(Width(), c.width);
    EXPECT_EQ(Height(), c.height);
    EXPECT_EQ(U(Globals.fullScreenModule.FullScreenContent), c.content);
    EXPECT_TRUE(host.boxes.empty()) << "typing shows no message";

    Generate();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::System);
    EXPECT_EQ(host.boxes[0].style, 64);
    EXPECT_EQ(U(host.boxes[0].title), "提示 :");
    EXPECT_EQ(U(host.boxes[0].text), "无法读取切片表格的宽度和高度，请检查代码！");
    EXPECT_EQ(host.clipboardWrites.size(), 1u) << "the clipboard keeps the earlier code";
}

// As these cases show, width is read from width=" up to the quote before height, and height up to
// the quote before border. So with no border the height is empty, and with height written first
// the width is empty and the height runs on to the border. A percent, an empty width and the
// placeholder word are read but refused at generation.
INSTANTIATE_TEST_SUITE_P(
    Tables, FullScreenUnreadableTables,
    ::testing::Values(
        BadTableCase{"NoTable", "<div width=\"950\" height=\"100\" border=\"0\"></div>", "", "", ""},
        BadTableCase{"NoClosingTagAtStart", "<table width=\"950\" height=\"100\" border=\"0\"><tr></tr>", "<table", "",
                     ""},
        BadTableCase{"NoClosingTagFurtherIn", "<p></p><table width=\"950\" height=\"100\" border=\"0\">", "", "", ""},
        BadTableCase{"ClosingTagFirst", "</table><table width=\"950\" height=\"100\" border=\"0\">", "", "", ""},
        BadTableCase{"PercentWidth", "<table width=\"100%\" height=\"100\" border=\"0\"></table>",
                     "<table width=\"100%\" height=\"100\" border=\"0\"></table>", "100%", "100"},
        BadTableCase{"NoBorder", "<table width=\"950\" height=\"100\"></table>",
                     "<table width=\"950\" height=\"100\"></table>", "950", ""},
        BadTableCase{"HeightBeforeWidth", "<table height=\"100\" width=\"950\" border=\"0\"></table>",
                     "<table height=\"100\" width=\"950\" border=\"0\"></table>", "", "100\" width=\"950"},
        BadTableCase{"EmptyWidth", "<table width=\"\" height=\"100\" border=\"0\"></table>",
                     "<table width=\"\" height=\"100\" border=\"0\"></table>", "", "100"},
        BadTableCase{"WidthWord", "<table width=\"宽度\" height=\"100\" border=\"0\"></table>",
                     "<table width=\"宽度\" height=\"100\" border=\"0\"></table>", "宽度", "100"},
        BadTableCase{"TheHintText", kHint, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Choosing a kind reruns nothing. Generate then reads the code again under the current kind: it
// trims the content to the table and replaces the typed 1920 by 600 with 1000 by 50. The basic 550
// area gives an outer height of 30 and (1000-550)/2=225, written as "-225".
TEST_F(FullScreenModuleTest, TheKindOfCodeTakesEffectAtTheNextChangeOrGeneration)
{
    Source(kOther);
    Code("<table width=\"1000\" height=\"50\" border=\"0\"></table> after");
    Sizes("1920", "600");
    EXPECT_EQ(U(Globals.fullScreenModule.FullScreenContent),
              "<table width=\"1000\" height=\"50\" border=\"0\"></table> after");
    Source(kSlicedTable);
    EXPECT_EQ(Width(), "1920") << "choosing a kind runs nothing by itself";
    Generate();
    EXPECT_EQ(Width(), "1000");
    EXPECT_EQ(Height(), "50");
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(U(*host.clipboard), ModuleCode({"30", "550", "1000", "50", "-225",
                                              "<table width=\"1000\" height=\"50\" border=\"0\"></table>"}));
}

}  // namespace
