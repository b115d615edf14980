/*
 * Drives the side-module window through a test host and checks what it leaves on the clipboard and
 * in message boxes. Each SideModuleWindowTest test opens the window in SetUp. It then sets the
 * side combo box and the offset and code edit boxes with Choose and Type, and clicks a button.
 * Finally it reads host.boxes, host.clipboard and host.clipboardWrites, which the host records.
 * Generating first refuses code under 50 GBK bytes, then refuses offsets that are not whole
 * numbers, and only then copies the wrapped code and shows the success box. Parameterised suites
 * cover the length boundary, the offset forms and the template's own figures.
 */
#include "generators/side_module_window.h"
#include "generators/templates/side_module_templates.h"
#include "tests/support/template_figures.h"
#include "tests/windows/window_fixture.h"

#include <ostream>
#include <string>

using namespace platform;
using namespace testing_host;

namespace {

// 50 bytes of ASCII code: 9 + 18 + 2 + 10 + 5 + 2 + 4.
constexpr std::string_view kCode50 = "<a href=\"https://shop.test/\"><img src=\"s.png\"></a>";

// The wrapper around the offsets and the code, written out by hand (UTF-8).
const std::string kHead =
    "<div style=\"height: 0px;background-color: none;\"> "
    "<div class=\"footer-more-trigger sn-simple-logo\" style=\"height:10px;left:50%;top:auto;border: none;\"> "
    "<div class=\"footer-more-trigger sn-simple-logo\" style=\"height:10px;";
// Builds the expected clipboard text from the hand-written kHead instead of kSideModuleTemplate,
// so an expectation cannot silently follow a change to the template. offsets must already carry
// "left:", "px;top:" and the final "px".
std::string Wrapped(std::string_view offsets, std::string_view code)
{
    return kHead + std::string(offsets) + ";border: none;z-index: 99;\"> " + std::string(code) +
           " </div> </div> </div>";
}

class SideModuleWindowTest : public WindowTest {
protected:
    // Every test starts with the window freshly opened, so defaults such as side 1, sideways 580
    // and down 99 hold unless a test changes them.
    void SetUp() override
    {
        WindowTest::SetUp();
        Open(SideModuleWindow);
    }
    // Takes a TextValue that is already converted, so length cases can assert on the exact value
    // typed; TypeOffsets does the conversion itself.
    void TypeCode(const TextValue& gbk) { Type(SideModuleWindow, "编辑框EX_代码", gbk); }
    void TypeOffsets(std::string_view sideways, std::string_view down)
    {
        Type(SideModuleWindow, "编辑框EX_左右", G(sideways));
        Type(SideModuleWindow, "编辑框EX_向下", G(down));
    }
    void Generate() { Click(SideModuleWindow, "按钮EX_生成代码"); }
    // Looks only at the last recorded box, so callers assert the box count themselves to prove no
    // earlier box was shown.
    void ExpectOnlyBox(std::string_view text, std::string_view title)
    {
        ASSERT_FALSE(host.boxes.empty());
        const auto& box = host.boxes.back();
        EXPECT_EQ(box.kind, MessageBoxKind::Kit);
        EXPECT_EQ(box.style, 0);
        EXPECT_EQ(U(box.title), title);
        EXPECT_EQ(U(box.text), text);
    }
    // Titles differ by outcome: refusals come with "提示 :" and the success text with "温馨提示 :", as
    // ExpectOnlyBox calls below check.
    static constexpr std::string_view kTooShort = "亲，你的代码太短了，神奇的特效不是那么容易就能做出来的哦！";
    static constexpr std::string_view kCopied =
        "恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！";
    static constexpr std::string_view kNotWhole = "偏移量请输入整数！";
    // Both captions are 54 GBK bytes and differ in one character only, which is why the label can
    // be switched in place.
    static constexpr std::string_view kLeftCaption = "模块位置： 向下偏移          PX   向左偏移          PX";
    static constexpr std::string_view kRightCaption = "模块位置： 向下偏移          PX   向右偏移          PX";
};

TEST_F(SideModuleWindowTest, OpensOnTheLeftSideWithDefaultOffsetsAndTheHint)
{
    // Items are numbered from 1, so current item 1 is the left side and 2 the right; Choose and
    // OffsetCase::side use the same numbering.
    EXPECT_EQ(Items(SideModuleWindow, "组合框EX1"), (std::vector<TextValue>{G("左侧"), G("右侧")}));
    EXPECT_EQ(Int(SideModuleWindow, "组合框EX1", PropertyCurrentItem), 1);
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_向下"), "99");
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_左右"), "580");
    const TextValue caption = Text(SideModuleWindow, "标签EX1", PropertyCaption);
    EXPECT_EQ(U(caption), kLeftCaption);
    // 54 GBK bytes for the caption; for the hint it is "\r\n" (2) plus 26 two-byte characters
    // (52).
    EXPECT_EQ(GetTextLength(caption), 54);
    const TextValue hint = Text(SideModuleWindow, "编辑框EX_代码");
    EXPECT_EQ(U(hint), "\r\n请把您设计好的代码粘贴到此，点击复制并生成代码即可。");
    EXPECT_EQ(GetTextLength(hint), 54);
    EXPECT_EQ(U(Text(SideModuleWindow, "窗口EX1", PropertyCaption)), "侧边模块工具");
    EXPECT_FALSE(ReadUnitBytes(Unit(SideModuleWindow, "图片框EX1"), PropertyPicture).empty());
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(host.clipboard.has_value());
}

// All five controls share one row at window y 110, five below the group box's top at 105. The two
// offset boxes must fit horizontally inside the label, over the runs of spaces in its caption.
TEST_F(SideModuleWindowTest, OffsetBoxesSitInsideTheGroupBoxOverTheLabel)
{
    // Window coordinates: the group box's top-left (0,105) plus the layout's places.
    const auto top = [](std::string_view name) { return Int(SideModuleWindow, name, PropertyTop); };
    const auto left = [](std::string_view name) { return Int(SideModuleWindow, name, PropertyLeft); };
    for (const char* name : {"组合框EX1", "标签EX1", "编辑框EX_向下", "编辑框EX_左右", "按钮EX1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(top(name), 110);
    }
    const auto labelLeft = left("标签EX1");
    const auto labelRight = labelLeft + Int(SideModuleWindow, "标签EX1", PropertyWidth);
    for (const char* box : {"编辑框EX_向下", "编辑框EX_左右"}) {
        SCOPED_TRACE(box);
        EXPECT_GT(left(box), labelLeft);
        EXPECT_LT(left(box) + Int(SideModuleWindow, box, PropertyWidth), labelRight);
    }
}

using test_support::TemplateFigures;

// Not a window fixture: it checks the template text alone, with no window opened.
class SideModuleTemplate : public ::testing::TestWithParam<TemplateFigures> {};

TEST_P(SideModuleTemplate, HasItsFigures) { test_support::ExpectFigures(GetParam()); }

// 294 is the template length that the length arithmetic in
// LeftSideDefaultsShiftTheBlockLeftOfTheCentre starts from. The gap from 224 to 235 is the four
// bytes of 左右 plus "px;top:". The gap from 235 to 270 is the four bytes of 向下 plus "px;border:
// none;z-index: 99;\"> ", which is 31 bytes.
INSTANTIATE_TEST_SUITE_P(All, SideModuleTemplate,
                         ::testing::Values(TemplateFigures{
                             .name = "Wrapper",
                             .text = kSideModuleTemplate,
                             .length = 294,
                             .lineStarts = {1},
                             .placeholders = {{"左右", {224}}, {"向下", {235}}, {"代码", {270}}}}),
                         test_support::FiguresName);

TEST_F(SideModuleWindowTest, RightSideWrapsTheCodeAndSaysWhereToPasteIt)
{
    // 50 bytes is the smallest code the length check accepts, so this test also sits on the
    // boundary.
    ASSERT_EQ(kCode50.size(), 50u);
    Choose(SideModuleWindow, "组合框EX1", 2);
    TypeOffsets("500", "99");
    TypeCode(G(kCode50));
    bool clipboardSetBeforeTheBox = false;
    // The hook runs when the box is shown, so the flag records whether the clipboard was already
    // written at that moment, proving the copy happens before the success box.
    host.onBox = [&](const RecordedBox&) { clipboardSetBeforeTheBox = host.clipboard.has_value(); };
    Generate();

    const std::string expected =
        "<div style=\"height: 0px;background-color: none;\"> <div class=\"footer-more-trigger sn-simple-logo\" "
        "style=\"height:10px;left:50%;top:auto;border: none;\"> <div class=\"footer-more-trigger sn-simple-logo\" "
        "style=\"height:10px;left:500px;top:99px;border: none;z-index: 99;\"> "
        "<a href=\"https://shop.test/\"><img src=\"s.png\"></a> </div> </div> </div>";
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(U(*host.clipboard), expected);
    // Each placeholder is two characters, four GBK bytes: 294 - 12 + "500" (3) + "99" (2) + 50 =
    // 337.
    EXPECT_EQ(GetTextLength(*host.clipboard), 337);
    EXPECT_EQ(host.clipboardWrites.size(), 1u);
    ASSERT_EQ(host.boxes.size(), 1u);
    ExpectOnlyBox(kCopied, "温馨提示 :");
    EXPECT_TRUE(clipboardSetBeforeTheBox);
}

TEST_F(SideModuleWindowTest, LeftSideDefaultsShiftTheBlockLeftOfTheCentre)
{
    TypeCode(G(kCode50));
    Generate();
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(U(*host.clipboard), Wrapped("left:-580px;top:99px", kCode50));
    // Same arithmetic on the left side, where the default 580 becomes "-580", four bytes: 294 - 12
    // + 4 + 2 + 50 = 338.
    EXPECT_EQ(GetTextLength(*host.clipboard), 294 - 12 + 4 + 2 + 50);
}

// ---- The length check: bytes of GBK, line breaks as "\r\n" ----

struct LengthCase {
    const char* name;
    std::string code;  // UTF-8
    // Expected GBK byte count; the test asserts it against the converted text first, so a
    // miscounted case fails on its own line rather than as a wrong verdict.
    std::int64_t bytes;
    bool accepted;
};
// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

// Combines the window fixture, for SetUp and the host, with a parameter, so every length case runs
// on a freshly opened window.
class SideModuleCodeLength : public SideModuleWindowTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SideModuleCodeLength, RefusesCodeShorterThanFiftyBytes)
{
    const auto& c = GetParam();
    const TextValue code = G(c.code);
    ASSERT_EQ(GetTextLength(code), c.bytes) << "the case's own byte count";
    TypeCode(code);
    Generate();
    ASSERT_EQ(host.boxes.size(), 1u);
    if (c.accepted) {
        ExpectOnlyBox(kCopied, "温馨提示 :");
        ASSERT_TRUE(host.clipboard.has_value());
        EXPECT_EQ(U(*host.clipboard), Wrapped("left:-580px;top:99px", c.code));
    } else {
        ExpectOnlyBox(kTooShort, "提示 :");
        EXPECT_FALSE(host.clipboard.has_value());
        // A refusal neither clears nor replaces the code box.
        EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_代码"), code) << "the box is left as it was";
    }
}

// Cases straddle 49/50 bytes in three ways: plain ASCII, a "\r\n" counted as two bytes, and
// two-byte Chinese characters. The lines case counts 11 + 2 + 19 + 2 + 16 = 50, and "abc" instead
// of "abcd" drops it to 49.
INSTANTIATE_TEST_SUITE_P(
    Boundary, SideModuleCodeLength,
    ::testing::Values(
        LengthCase{"Empty", "", 0, false}, LengthCase{"Ascii49", std::string(49, 'a'), 49, false},
        LengthCase{"Ascii50", std::string(50, 'a'), 50, true},
        LengthCase{"LineBreakCountsTwo49", std::string(24, 'x') + "\r\n" + std::string(23, 'y'), 49, false},
        LengthCase{"LineBreakCountsTwo50", std::string(24, 'x') + "\r\n" + std::string(24, 'y'), 50, true},
        // 侧 is two bytes in GBK.
        LengthCase{"Chinese24AndOneByte49", "侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧a", 49, false},
        LengthCase{"Chinese25Is50", "侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧侧", 50, true},
        LengthCase{"ChineseLinesWithBreaks50", "<p>侧边</p>\r\n<p>代码左右向下</p>\r\n<img src=\"abcd\">", 50, true},
        LengthCase{"ChineseLinesWithBreaks49", "<p>侧边</p>\r\n<p>代码左右向下</p>\r\n<img src=\"abc\">", 49, false},
        // Only the box's own hint counts as empty; the hint with anything added is code.
        LengthCase{"HintAndOneMoreByte", "\r\n请把您设计好的代码粘贴到此，点击复制并生成代码即可。x", 55, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SideModuleWindowTest, TheHintItselfIsNoCode)
{
    // The hint is 54 bytes, above the 50-byte minimum, yet it is refused. Matching the hint
    // exactly must therefore count as no code, independent of the length check.
    Generate();  // straight after opening: the box still holds its hint
    ASSERT_EQ(host.boxes.size(), 1u);
    ExpectOnlyBox(kTooShort, "提示 :");
    EXPECT_FALSE(host.clipboard.has_value());
    EXPECT_EQ(GetTextLength(Text(SideModuleWindow, "编辑框EX_代码")), 54);

    // Also when the user puts the hint back by hand, on either side.
    Choose(SideModuleWindow, "组合框EX1", 2);
    TypeCode(G("\r\n请把您设计好的代码粘贴到此，点击复制并生成代码即可。"));
    Generate();
    ASSERT_EQ(host.boxes.size(), 2u);
    ExpectOnlyBox(kTooShort, "提示 :");
    EXPECT_FALSE(host.clipboard.has_value());
}

// The code replaces the 代码 placeholder with no trimming and no further replacement, even when it
// contains the other placeholder words.
TEST_F(SideModuleWindowTest, CodeIsInsertedExactlyAsTyped)
{
    // Spaces, line breaks and the template's own placeholder words stay untouched.
    const std::string code = "  <p>左右 向下 代码</p>\r\n<img src=\"https://img.test/a.png\" usemap=\"#m\">  ";
    Choose(SideModuleWindow, "组合框EX1", 2);
    TypeCode(G(code));
    Generate();
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(U(*host.clipboard), Wrapped("left:500px;top:99px", code));
}

// ---- Offsets: trimmed, whole numbers only, negated on the left side ----

TEST_F(SideModuleWindowTest, SpacesAroundTheOffsetsAreTrimmed)
{
    // Full-width spaces (U+3000) are trimmed like ASCII spaces, in any mix. A sign survives
    // trimming on the right side and in the down box: "+7" stays "+7".
    struct Case {
        const char* name;
        const char* sideways;
        const char* down;
        const char* offsets;  // right side
    } cases[] = {
        {"AsciiSpaces", "  500 ", " 99   ", "left:500px;top:99px"},
        {"FullWidthSpaces", "　500　　", "　　99　", "left:500px;top:99px"},
        {"MixedSpaces", " 　 -20　 ", "　 +7 　", "left:-20px;top:+7px"},
    };
    // The code is typed once. Each case overwrites both offsets, and each success replaces the
    // clipboard, so the cases do not depend on each other.
    TypeCode(G(kCode50));
    Choose(SideModuleWindow, "组合框EX1", 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypeOffsets(c.sideways, c.down);
        Generate();
        ASSERT_TRUE(host.clipboard.has_value());
        EXPECT_EQ(U(*host.clipboard), Wrapped(c.offsets, kCode50));
        ExpectOnlyBox(kCopied, "温馨提示 :");
        EXPECT_EQ(U(Text(SideModuleWindow, "编辑框EX_左右")), c.sideways) << "the box keeps what was typed";
    }
}

struct OffsetCase {
    const char* name;
    std::int64_t side;  // 1 left, 2 right
    const char* sideways;
    const char* down;
    // Expected text between "height:10px;" and ";border"; nullptr means the whole-number check
    // must refuse.
    const char* offsets;  // nullptr: refused
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class SideModuleOffsets : public SideModuleWindowTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(SideModuleOffsets, TakesWholeNumbersOnly)
{
    const auto& c = GetParam();
    TypeCode(G(kCode50));
    // Something the user copied earlier, which a refusal must leave in place.
    Choose(SideModuleWindow, "组合框EX1", 2);
    // A first successful run puts known text on the clipboard, so a later refusal can be shown to
    // leave both the text and the write count unchanged.
    TypeOffsets("1", "2");
    Generate();
    ASSERT_EQ(host.clipboardWrites.size(), 1u);
    const TextValue before = *host.clipboard;

    Choose(SideModuleWindow, "组合框EX1", c.side);
    TypeOffsets(c.sideways, c.down);
    Generate();
    ASSERT_EQ(host.boxes.size(), 2u);
    if (c.offsets) {
        ExpectOnlyBox(kCopied, "温馨提示 :");
        ASSERT_EQ(host.clipboardWrites.size(), 2u);
        EXPECT_EQ(U(*host.clipboard), Wrapped(c.offsets, kCode50));
    } else {
        ExpectOnlyBox(kNotWhole, "提示 :");
        EXPECT_EQ(host.clipboardWrites.size(), 1u);
        EXPECT_EQ(*host.clipboard, before);
    }
}

// The left offset is negated as text, not through a fixed-width integer. Leading zeros are
// dropped, "-0" and "000" give "0", and a 23-digit value passes through unchanged. The right and
// down offsets keep the trimmed text, zeros and "+" included. Refusals include tabs and line
// breaks (only spaces are trimmed), full-width digits and minus signs, units, fractions and any
// text after the number.
INSTANTIATE_TEST_SUITE_P(
    Offsets, SideModuleOffsets,
    ::testing::Values(
        // Left: the number is negated, never prefixed.
        OffsetCase{"LeftPlain", 1, "300", "99", "left:-300px;top:99px"},
        OffsetCase{"LeftNegativeTurnsPositive", 1, "-300", "99", "left:300px;top:99px"},
        OffsetCase{"LeftPlusSign", 1, "+5", "99", "left:-5px;top:99px"},
        OffsetCase{"LeftZero", 1, "0", "99", "left:0px;top:99px"},
        OffsetCase{"LeftMinusZero", 1, "-0", "99", "left:0px;top:99px"},
        OffsetCase{"LeftZeros", 1, "000", "99", "left:0px;top:99px"},
        OffsetCase{"LeftLeadingZeros", 1, "0580", "99", "left:-580px;top:99px"},
        OffsetCase{"LeftNegativeLeadingZeros", 1, "-007", "99", "left:7px;top:99px"},
        OffsetCase{"LeftHugeNumberNoOverflow", 1, "-99999999999999999999999", "0",
                   "left:99999999999999999999999px;top:0px"},
        // Right and downward: the trimmed text as typed.
        OffsetCase{"RightNegative", 2, "-300", "99", "left:-300px;top:99px"},
        OffsetCase{"RightPlusSign", 2, "+5", "99", "left:+5px;top:99px"},
        OffsetCase{"RightLeadingZeros", 2, "007", "99", "left:007px;top:99px"},
        OffsetCase{"DownNegative", 1, "580", "-20", "left:-580px;top:-20px"},
        OffsetCase{"DownSignedZero", 2, "500", "+0", "left:500px;top:+0px"},
        // Refused, on either side and in either box.
        OffsetCase{"EmptySideways", 1, "", "99", nullptr}, OffsetCase{"EmptyDown", 2, "500", "", nullptr},
        OffsetCase{"OnlySpaces", 1, "  　", "99", nullptr}, OffsetCase{"Letters", 2, "abc", "99", nullptr},
        OffsetCase{"WithUnit", 1, "580px", "99", nullptr}, OffsetCase{"Fraction", 2, "1.5", "99", nullptr},
        OffsetCase{"SpaceInside", 1, "5 0", "99", nullptr}, OffsetCase{"TwoSigns", 1, "--5", "99", nullptr},
        OffsetCase{"SignAlone", 2, "-", "99", nullptr}, OffsetCase{"SignAfterDigits", 2, "5-", "99", nullptr},
        OffsetCase{"FullWidthDigits", 2, "５００", "99", nullptr},
        OffsetCase{"FullWidthMinus", 1, "－300", "99", nullptr}, OffsetCase{"TabNotTrimmed", 1, "\t580", "99", nullptr},
        OffsetCase{"LineBreakNotTrimmed", 2, "500", "99\r\n", nullptr},
        OffsetCase{"PlaceholderWord", 2, "500", "代码", nullptr},
        OffsetCase{"CssInjection", 2, "0;position:fixed", "99", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The length check runs before the offsets are parsed, so the user sees only the short-code box,
// never both.
TEST_F(SideModuleWindowTest, ShortCodeIsReportedBeforeBadOffsets)
{
    TypeCode(G("short"));
    TypeOffsets("x", "y");
    Generate();
    ASSERT_EQ(host.boxes.size(), 1u);
    ExpectOnlyBox(kTooShort, "提示 :");
}

// ---- Side, clear, help, reopening ----

TEST_F(SideModuleWindowTest, SwitchingSidesRewordsTheLabelAndResetsTheSidewaysOffset)
{
    // Only the sideways box is reset on a side switch, to 500 on the right or 580 on the left,
    // discarding any typed value. The down box keeps what the user typed.
    TypeOffsets("123", "45");
    Choose(SideModuleWindow, "组合框EX1", 2);
    EXPECT_EQ(U(Text(SideModuleWindow, "标签EX1", PropertyCaption)), kRightCaption);
    EXPECT_EQ(GetTextLength(Text(SideModuleWindow, "标签EX1", PropertyCaption)), 54);
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_左右"), "500");
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_向下"), "45") << "the downward offset is the user's";

    Type(SideModuleWindow, "编辑框EX_左右", "321");
    Choose(SideModuleWindow, "组合框EX1", 1);
    EXPECT_EQ(U(Text(SideModuleWindow, "标签EX1", PropertyCaption)), kLeftCaption);
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_左右"), "580");

    Choose(SideModuleWindow, "组合框EX1", 2);
    EXPECT_EQ(U(Text(SideModuleWindow, "标签EX1", PropertyCaption)), kRightCaption);
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_左右"), "500");
    EXPECT_TRUE(host.boxes.empty());
}

// Choosing the side the box already shows changes no text: the typed offset stays.
TEST_F(SideModuleWindowTest, ChoosingTheSideAlreadyShownKeepsATypedOffset)
{
    // Re-choosing the current side must not count as a switch: the caption stays and a typed 321
    // is not reset to the side's default.
    struct Case {
        std::int64_t side;
        std::string_view caption;
    };
    for (const Case& c : {Case{1, kLeftCaption}, Case{2, kRightCaption}}) {
        SCOPED_TRACE(c.side);
        ASSERT_TRUE(Choose(SideModuleWindow, "组合框EX1", c.side));
        Type(SideModuleWindow, "编辑框EX_左右", "321");
        ASSERT_TRUE(Choose(SideModuleWindow, "组合框EX1", c.side));
        EXPECT_EQ(Int(SideModuleWindow, "组合框EX1", PropertyCurrentItem), c.side);
        EXPECT_EQ(U(Text(SideModuleWindow, "标签EX1", PropertyCaption)), c.caption);
        EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_左右"), "321");
    }
}

// Clear leaves the box empty, not holding the hint. Generating afterwards is refused by the 0-byte
// length check, and the side and offsets stay as they were.
TEST_F(SideModuleWindowTest, ClearEmptiesTheCodeBoxOnly)
{
    TypeCode(G(kCode50));
    Choose(SideModuleWindow, "组合框EX1", 2);
    TypeOffsets("12", "34");
    Click(SideModuleWindow, "按钮EX_清空代码");
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_代码"), "");
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_左右"), "12");
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_向下"), "34");
    EXPECT_EQ(Int(SideModuleWindow, "组合框EX1", PropertyCurrentItem), 2);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(host.clipboard.has_value());

    Generate();
    ExpectOnlyBox(kTooShort, "提示 :");
    EXPECT_FALSE(host.clipboard.has_value());
}

// The help text is 611 GBK bytes in five "\r\n"-separated lines: an intro followed by steps
// numbered 1 to 4. It is shown in the same Kit box kind with style 0 as generation messages, and
// it leaves the clipboard untouched.
TEST_F(SideModuleWindowTest, HelpShowsTheStepsInTheKitBox)
{
    Click(SideModuleWindow, "按钮EX1");
    ASSERT_EQ(host.boxes.size(), 1u);
    const auto& box = host.boxes[0];
    EXPECT_EQ(box.kind, MessageBoxKind::Kit);
    EXPECT_EQ(box.style, 0);
    EXPECT_EQ(U(box.title), "使用说明 :");
    EXPECT_EQ(GetTextLength(box.text), 611);
    const auto lines = SplitText(box.text, "\r\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(U(GetTextLeft(lines[0], 20)), "  本工具主要用于添加");
    EXPECT_EQ(U(lines[1]), "    1、将你设计好的图片上传到店铺图片空间，图片宽度不宜太大，100-200PX为宜；");
    EXPECT_EQ(U(GetTextLeft(lines[4], 7)), "    4、");
    EXPECT_EQ(U(GetTextRight(box.text, 10)), "就完美了。");
    EXPECT_FALSE(host.clipboard.has_value());
}

// Closing and reopening rebuilds the window: two items, side 1, the left caption, 580 and 99, and
// the 54-byte hint back in the code box even after Clear emptied it.
TEST_F(SideModuleWindowTest, ReopeningStartsAfresh)
{
    Choose(SideModuleWindow, "组合框EX1", 2);
    TypeOffsets("1", "2");
    Click(SideModuleWindow, "按钮EX_清空代码");
    CloseWindow(SideModuleWindow);
    Open(SideModuleWindow);
    EXPECT_EQ(Items(SideModuleWindow, "组合框EX1").size(), 2u);
    EXPECT_EQ(Int(SideModuleWindow, "组合框EX1", PropertyCurrentItem), 1);
    EXPECT_EQ(U(Text(SideModuleWindow, "标签EX1", PropertyCaption)), kLeftCaption);
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_左右"), "580");
    EXPECT_EQ(Text(SideModuleWindow, "编辑框EX_向下"), "99");
    EXPECT_EQ(GetTextLength(Text(SideModuleWindow, "编辑框EX_代码")), 54);
}

}  // namespace
