// The navigation-bar CSS: the stored template's figures, the output for the window's
// defaults and for each option, the margin arithmetic, the fills' fixed start positions
// with values of any length, and hostile inputs.
#include "generators/navigation_style_window.h"
#include "generators/templates/navigation_style_templates.h"
#include "tests/support/template_figures.h"
#include "tests/windows/window_fixture.h"

#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

const WindowClass& Nav = NavigationStyleWindow;

// The code for the window as it opens (UTF-8 here; no character outside ASCII in it).
const std::string kDefaultCss =
    ".skin-box-bd, \r\n"
    ".skin-box-bd .menu-list, \r\n"
    ".skin-box-bd .menu-list .menu, \r\n"
    ".skin-box-bd .menu-list .menu a.link span.title, \r\n"
    ".skin-box-bd .menu-list .menu a.link, \r\n"
    ".skin-box-bd .all-cats, \r\n"
    ".skin-box-bd .all-cats a.link, \r\n"
    ".skin-box-bd .all-cats a.link span.title{height:30px;line-height:30px;} \r\n"
    ".skin-box-bd .all-cats a.link span.title, \r\n"
    ".skin-box-bd .menu-list .menu a.link span.title{font-size:10px;font-weight: normal;}\r\n"
    ".skin-box-bd .menu-list .menu a.link span.title {background: none;}\r\n"
    ".skin-box-bd{background:#FF5080;background-color:#FF5080;font-family:\r\r\n"
    ";font-weight: normal;} .all-cats .link{background:none;border-color: #FF5080;border: none;} "
    ".menu-list .menu{background-image:#FF5080;} \r\n"
    ".skin-box-bd .menu-list .menu .link{background:#FF5080;} \r\n"
    ".skin-box-bd .menu-list .menu-hover .link{background:#008000;}.all-cats a.link{background:#FF0000;} "
    "\r\n"
    ".skin-box-bd .menu-list .menu .link .title{color:#800080;border: none;} \r\n"
    ".skin-box-bd .all-cats-hover a.link{background:#008080;} \r\n"
    ".skin-box-bd .all-cats .link .title{color:#800000;} \r\n"
    ".skin-box-bd .all-cats-hover a.link span.title{color:#000080;} \r\n"
    ".skin-box-bd .menu-list .menu-selected .link{background:#FF8000;} \r\n"
    ".skin-box-bd .menu-list .menu-selected .link .title{color:#0060C0;}\r\n"
    ".skin-box-bd .menu-list .menu{background-image:#FF5080;background:#FF5080;border-color: "
    "#FF5080;border: none;}\r\n"
    ".skin-box-bd .menu-list {background: #FF5080;}\r\n"
    ".skin-box-bd .all-cats .title {line-height: inherit;}\r\n"
    ".skin-box-bd .all-cats .link .popup-icon {margin-left: 4px;margin-top:11px;} \r\n"
    ".skin-box-bd .all-cats-popup{background-color:#FF80C0;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .fst-cat{border-bottom:1px solid #808000;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .fst-cat .fst-cat-hd a.fst-cat-name{color:#00FFFF;}\r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .cat-hd-hover .fst-cat-hd a.fst-cat-name{color:#D8D800;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .cat-hd-hover .fst-cat-hd{background-color:#FF00FF;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner{background-color:#FFA8FF;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd "
    ".snd-cat-hd{border-bottom:1px solid #FF8000;}\r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat .snd-cat-hd "
    "a.snd-cat-name{color:#800000;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat "
    ".snd-cat-hd-hover a.snd-cat-name{color:#000080;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat "
    ".snd-cat-hd-hover{background-color:#008080;}.popup-content .cats-tree \r\r\n"
    ".snd-pop-inner {background: #FFA8FF;} \r\n"
    ".skin-box-bd .popup-content .menu-popup-cats{background-color:#C0C0C0;} \r\r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat a{color:#800080;} \r\r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat-hover a, \r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat a:hover{color:#9000FF;} \r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat-hover{background-color:#008000;} \r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat{border-bottom:1px solid #0060C0;}\r\n"
    ".skin-box-bd .menu-list .menu .link .popup-icon {margin-left: 4px;margin-top: 11px;} \r\n"
    ".skin-box-bd .menu-list .menu-hover .link .title{color:#9000FF;}\r\n"
    ".skin-box-bd .menu-list .menu-selected .link {background: #FF8000;} \r\n"
    ".skin-box-bd .popup-content .cats-tree {background: #FF80C0;}\r\n"
    ".skin-box-bd .popup-content .cats-tree .fst-cat {background:#FF80C0;}\r\n"
    ".skin-box-bd .popup-content {background:url(#FF80C0);}  \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner {height: 150px;}\r\n"
    ".skin-box-bd .menu-list .menu .link .popup-icon {background: none;}\r\n"
    ".skin-box-bd .all-cats-popup {border: none;} .cats-tree .snd-pop .snd-pop-inner{border: "
    "none;}.popup-content .menu-popup-cats {border: none;}\r\n"
    ".skin-box-bd .popup-content {border: none;} \r\n";

// `text` with its one occurrence of `from` replaced by `to`.
std::string With(std::string text, std::string_view from, std::string_view to)
{
    // The first find gives the place to replace, and the second search starts just one character
    // later, so a pattern that occurs twice, even overlapping itself, fails the test rather than
    // having only its first occurrence swapped.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " stands more than once";
    // On a miss the text comes back unchanged after the failed expectation, so the comparison that
    // follows still runs and shows the whole difference; calling replace with npos would throw
    // std::out_of_range instead.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// ---- The stored texts ----

// The template holds 35 words in 54 places.
const std::vector<test_support::WordCount> kNavigationCssWords{
    {"导航高", 2},
    {"字号", 1},
    {"字体", 1},
    {"类目栏背景色", 9},
    {"类目栏滑过背景色", 1},
    {"类目栏文本色", 1},
    {"所有分类背景色", 1},
    {"所有分类滑过背景色", 1},
    {"所有分类文本色", 1},
    {"所有分类滑过文本色", 1},
    {"当前页背景色", 2},
    {"当前页文本色", 1},
    {"一级背景色", 4},
    {"一级分割线色", 1},
    {"一级文本色", 1},
    {"一级滑过文本色", 1},
    {"一级滑过背景色", 1},
    {"二级背景色", 2},
    {"二级分割线色", 1},
    {"二级文本色", 1},
    {"二级滑过文本色", 1},
    {"二级滑过背景色", 1},
    {"子类目背景色", 1},
    {"子类目分割线色", 1},
    {"子类目文本色", 1},
    {"子类目滑过文本色", 1},
    {"子类目滑过背景色", 1},
    {"类目栏滑过文本色", 1},
    {"外边距", 2},
    {"菜单高", 1},
    {"粗细", 2},
    {"去掉小三角", 1},
    {"进入特效", 1},
    {"下拉菜单", 4},
    {"隐藏所有分类", 1},
};

TEST(NavigationCssTemplate, Holds35WordsIn54Places)
{
    // The size is asserted first so the sum is only taken over a list of the expected length; the
    // list itself is compared against the stored template through wordCounts in the figures check
    // below.
    ASSERT_EQ(kNavigationCssWords.size(), 35u);
    std::size_t places = 0;
    for (const auto& word : kNavigationCssWords)
        places += word.count;
    EXPECT_EQ(places, 54u);
}

using test_support::TemplateFigures;

// One check body, test_support::ExpectFigures, runs once for each TemplateFigures value listed in
// the instantiation, and FiguresName gives each instance its test name.
class NavigationCssTemplates : public ::testing::TestWithParam<TemplateFigures> {};

TEST_P(NavigationCssTemplates, HaveTheirFigures) { test_support::ExpectFigures(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    All, NavigationCssTemplates,
    ::testing::Values(
        TemplateFigures{
            .name = "Stored",
            .text = kNavigationCssTemplate,
            .length = 4174,
            .lineCount = 53,
            .someLineStarts =
                {{8, 227}, {12, 508}, {25, 1590}, {49, 3786}, {50, 3889}, {51, 3958}, {52, 4113}, {53, 4163}},
            // Lines 12, 35, 37 and 38 end with a carriage return of their own; no break at the end.
            .doubleReturnLines = {12, 35, 37, 38},
            .placeholders =
                {{"导航高", {275, 296}}, {"粗细", {431, 608}}, {"外边距", {1660, 3422}}, {"隐藏所有分类", {4163}}},
            .wordCounts = kNavigationCssWords,
            // Line 50 ends with its rule's brace and nothing after it.
            .texts = {{".skin-box-bd .menu-list .menu .link .popup-icon {background: none;}", 3889}},
            .ending = "隐藏所有分类"},
        // The stored template leaves out the full-width ")" that ended line 50 (it made the
        // next rule's selector one that never matches); with it back the figures are those
        // the template was first given with.
        TemplateFigures{
            .name = "AsFirstWrittenWithTheStrayParenthesis",
            .text = [] { return ReplaceTextAt(Utf8ToGbk(kNavigationCssTemplate), 3956, 0, "\xA3\xA9"); },
            .length = 4176,
            .lineCount = 53,
            .someLineStarts = {{8, 227}, {12, 508}, {25, 1590}, {49, 3786}, {50, 3889}, {51, 3960}, {53, 4165}},
            .doubleReturnLines = {12, 35, 37, 38},
            .placeholders =
                {{"导航高", {275, 296}}, {"粗细", {431, 608}}, {"外边距", {1660, 3422}}, {"隐藏所有分类", {4165}}},
            .texts = {{"}）\r", 3955}}}),
    test_support::FiguresName);

TEST(NavigationCssTemplate, OptionRulesHaveTheirLengths)
{
    // These lengths tie the option texts to the generated output: the hide rule's 45 bytes are
    // exactly what HideOptionEndsTheCodeWithItsRule adds to 3891.
    EXPECT_EQ(kRemoveTriangleRule.size(), 62u);
    EXPECT_EQ(kHideAllCategoriesRule.size(), 45u);
    EXPECT_EQ(kEntryEffectRules.size(), 605u);
    // The entry-effect text must open with a CRLF; the split below starts after it, so its four
    // pieces add up with their three inner breaks as 2 + 236 + 2 + 119 + 2 + 54 + 2 + 188 = 605.
    ASSERT_EQ(kEntryEffectRules.substr(0, 2), "\r\n");
    std::vector<std::size_t> lengths;
    std::string_view rest = kEntryEffectRules.substr(2);
    // Each find runs on the shrinking view, and remove_prefix(at + 2) drops the piece found
    // together with its CRLF; the last piece has no break after it and is pushed once the loop
    // ends.
    for (auto at = rest.find("\r\n"); at != std::string_view::npos; at = rest.find("\r\n")) {
        lengths.push_back(at);
        rest.remove_prefix(at + 2);
    }
    lengths.push_back(rest.size());
    EXPECT_EQ(lengths, (std::vector<std::size_t>{236, 119, 54, 188}));
}

// ---- Generating ----

class NavigationCssTest : public WindowTest {
protected:
    void SetUp() override
    {
        // Each test opens the window afresh, so ticks and typed values from one test never reach
        // the next.
        WindowTest::SetUp();
        Open(Nav);
    }
    // The button lies on page 2.
    std::string Generate()
    {
        // Generating needs page 2; from any other page a single Next click is made before the
        // button is pressed.
        if (Int(Nav, "选择夹EX1", PropertyCurrentPage) != 2)
            Click(Nav, "按钮EX_下一页");
        // The write count is taken before the click so the test checks that each press writes the
        // clipboard exactly once; an empty clipboard yields an empty string, so a comparison fails
        // instead of dereferencing nothing.
        const auto before = host.clipboardWrites.size();
        EXPECT_TRUE(Click(Nav, "按钮EX_生成代码"));
        EXPECT_EQ(host.clipboardWrites.size(), before + 1);
        return host.clipboard ? U(*host.clipboard) : std::string{};
    }
    void TypeInto(std::string_view box, const TextValue& gbk)
    {
        // The page is read before typing so that, if the box is not on the current page, the
        // helper moves the other way: Previous from page 2, Next from anywhere else.
        const bool onPage2 = Int(Nav, "选择夹EX1", PropertyCurrentPage) == 2;
        if (!Type(Nav, box, gbk)) {
            Click(Nav, onPage2 ? "按钮EX_上一页" : "按钮EX_下一页");
            // ASSERT_TRUE inside a void helper only leaves the helper; the calling test goes on
            // and reports any later mismatch as well.
            ASSERT_TRUE(Type(Nav, box, gbk)) << box;
        }
    }
    void Tick(std::string_view box)
    {
        // Same two-try pattern as TypeInto, for check boxes: try on the current page, flip to the
        // other page, then try once more.
        if (!Toggle(Nav, box)) {
            Click(Nav, Int(Nav, "选择夹EX1", PropertyCurrentPage) == 2 ? "按钮EX_上一页" : "按钮EX_下一页");
            ASSERT_TRUE(Toggle(Nav, box)) << box;
        }
    }
};

TEST_F(NavigationCssTest, DefaultsGiveTheStoredCode)
{
    // The UTF-8 size and the host's text length of the clipboard are both 3891, since every
    // character of the default code is one byte in either encoding.
    ASSERT_EQ(kDefaultCss.size(), 3891u);
    const std::string css = Generate();
    EXPECT_EQ(css, kDefaultCss);
    EXPECT_EQ(GetTextLength(*host.clipboard), 3891);
    EXPECT_TRUE(host.boxes.empty()) << "no message follows";
    // A second click with nothing changed gives the same text.
    EXPECT_EQ(Generate(), kDefaultCss);
    // Comparing the raw clipboard writes, not only the converted strings, checks that the two
    // clicks put identical bytes on the clipboard.
    EXPECT_EQ(host.clipboardWrites[0], host.clipboardWrites[1]);
}

// One row per typed navigation height: the height goes into both height figures as typed, and the
// margin is the number expected in both popup-icon margin-top figures.
struct MarginCase {
    const char* name;
    const char* height;
    const char* margin;
};

// Prints only the case name, so a failing instance is reported by name rather than as raw pointer
// values.
void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.name; }

class NavigationMargins : public NavigationCssTest, public testing::WithParamInterface<MarginCase> {};

// The cases fix how the margin is derived: 30 gives 15 − 4 = 11, 25 gives 12.5 − 4 = 8.5 → 8, and
// 7 gives 3.5 − 4 = −0.5 → 0, where rounding down would give −1; 5 gives −1.5 → −1, and an empty
// or non-numeric height counts as 0, giving −4.
TEST_P(NavigationMargins, AreHalfTheHeightLessFourTowardZero)
{
    const MarginCase& c = GetParam();
    TypeInto("编辑框EX_导航高度", G(c.height));
    // Three separate With calls are needed because the two popup-icon rules differ only in a space
    // after "margin-top:", which keeps each pattern unique.
    std::string expected = With(kDefaultCss, "{height:30px;line-height:30px;}",
                                std::string("{height:") + c.height + "px;line-height:" + c.height + "px;}");
    expected = With(expected, "{margin-left: 4px;margin-top:11px;}",
                    std::string("{margin-left: 4px;margin-top:") + c.margin + "px;}");
    expected = With(expected, "{margin-left: 4px;margin-top: 11px;}",
                    std::string("{margin-left: 4px;margin-top: ") + c.margin + "px;}");
    EXPECT_EQ(Generate(), expected);
}

// The lambda turns each case's name into the test name; gtest accepts only letters, digits and
// underscores in such names.
INSTANTIATE_TEST_SUITE_P(Heights, NavigationMargins,
                         testing::Values(MarginCase{"Thirty", "30", "11"}, MarginCase{"TwentyFive", "25", "8"},
                                         MarginCase{"SevenTowardZero", "7", "0"}, MarginCase{"Five", "5", "-1"},
                                         MarginCase{"Empty", "", "-4"}, MarginCase{"Fraction", "45.9", "18"},
                                         MarginCase{"NotANumber", "abc", "-4"},
                                         // Twenty nines: the margin stops at the top of the 64-bit range.
                                         MarginCase{"TwentyNines", "99999999999999999999", "9223372036854775807"}),
                         [](const testing::TestParamInfo<MarginCase>& info) { return info.param.name; });

// What the options put behind "px;}" of line 49, typed out.
const std::string kLine49 = ".snd-pop-inner {height: 150px;}";
// Each option text begins with a CRLF, so it lands on a line of its own right after the kLine49
// rule, and the break that followed that rule now comes after the inserted text.
const std::string kTriangle = "\r\n.skin-box-bd .all-cats .link .popup-icon {background: none;}";
const std::string kEffect =
    "\r\n.skin-box-bd .ks-popup-shown { margin-top:10px; opacity:0.95;transition: all 0.5s;-moz-transition: all 0.5s;"
    "-webkit-transition: all 0.5s;-o-transition: all 0.5s;}.skin-box-bd .popup-content .ks-popup-hidden"
    "{margin-top:-10px; opacity:0;}"
    "\r\n.skin-box-bd .popup-content .ks-popup-shown{ margin-top:0; opacity:0.95;transition: all 0.5s;"
    "-moz-transition: all 0.5s;"
    "\r\n-webkit-transition: all 0.5s;-o-transition: all 0.5s;}"
    "\r\n.skin-box-bd .popup-content .cats-tree .cat-hd-hover a.cat-name:hover{padding-left:25px;transition: all "
    "0.5s;-moz-transition: all 0.5s;-webkit-transition:all 0.5s;-o-transition: all 0.5s;}";
// The four border rules as the default output has them, value "none"; the missing space before
// ".popup-content" must match the generated text byte for byte for With to find it.
const std::string kBorders =
    ".skin-box-bd .all-cats-popup {border: none;} .cats-tree .snd-pop .snd-pop-inner{border: none;}"
    ".popup-content .menu-popup-cats {border: none;}\r\n"
    ".skin-box-bd .popup-content {border: none;} \r\n";
std::string BordersOf(const std::string& value)
{
    // Rebuilds the same four rules with one value in all four places, keeping the default's
    // spacing and breaks.
    return ".skin-box-bd .all-cats-popup {border: " + value + ";} .cats-tree .snd-pop .snd-pop-inner{border: " + value +
           ";}.popup-content .menu-popup-cats {border: " + value + ";}\r\n" +
           ".skin-box-bd .popup-content {border: " + value + ";} \r\n";
}

TEST_F(NavigationCssTest, TriangleOptionAddsItsRuleBehindLine49)
{
    Tick("选择框EX_类目右侧小三角");
    // Only the text right after kLine49 changes; the rest of the default output must stay
    // identical.
    EXPECT_EQ(Generate(), With(kDefaultCss, kLine49, kLine49 + kTriangle));
}

TEST_F(NavigationCssTest, EffectOptionAddsItsRulesBehindLine49)
{
    Tick("选择框EX_鼠标进入特效");
    EXPECT_EQ(Generate(), With(kDefaultCss, kLine49, kLine49 + kEffect));
}

// The effect is ticked first, yet the triangle rule still comes first, so the output order does
// not depend on the order of the ticks.
TEST_F(NavigationCssTest, TriangleComesBeforeTheEffectRules)
{
    Tick("选择框EX_鼠标进入特效");
    Tick("选择框EX_类目右侧小三角");
    const std::string css = Generate();
    EXPECT_EQ(css, With(kDefaultCss, kLine49, kLine49 + kTriangle + kEffect));
    // The line break that ended line 49 follows the last rule.
    EXPECT_NE(css.find("o-transition: all 0.5s;}\r\n.skin-box-bd .menu-list .menu .link .popup-icon"),
              std::string::npos);
}

TEST_F(NavigationCssTest, BorderOptionPutsTheColourInAllFourBorders)
{
    Tick("选择框EX_下拉菜单边框色");
    // With only the tick, the border value is "1px solid " followed by the box's default colour
    // #8080FF.
    EXPECT_EQ(Generate(), With(kDefaultCss, kBorders, BordersOf("1px solid #8080FF")));
    TypeInto("编辑框EX_下拉菜单边框色", "");
    const std::string css = Generate();
    // Emptying the colour box still keeps the "1px solid " prefix with its trailing space, so the
    // rule reads "1px solid ;" rather than falling back to none.
    EXPECT_EQ(css, With(kDefaultCss, kBorders, BordersOf("1px solid ")));
    EXPECT_NE(css.find("{border: 1px solid ;}"), std::string::npos);
}

TEST_F(NavigationCssTest, HideOptionEndsTheCodeWithItsRule)
{
    Tick("选择框EX_隐藏所有分类");
    const std::string css = Generate();
    // The hide rule goes after the final CRLF of the default code with no break of its own, so the
    // output grows by exactly its 45 bytes.
    EXPECT_EQ(css, kDefaultCss + "div.all-cats.popup-container {display: none;}");
    EXPECT_EQ(css.size(), 3891u + 45u);
}

TEST_F(NavigationCssTest, BoldWeighsBothFontRules)
{
    Tick("选择框EX_字体加粗");
    // Bold changes both "font-weight: normal" figures: the one after the font size and the one
    // after the font family's "\r\r\n"; the third weight-free rules stay as they are.
    std::string expected =
        With(kDefaultCss, "font-size:10px;font-weight: normal;}", "font-size:10px;font-weight: bold;}");
    expected = With(expected, "\r\r\n;font-weight: normal;}", "\r\r\n;font-weight: bold;}");
    EXPECT_EQ(Generate(), expected);
}

TEST_F(NavigationCssTest, EveryOptionTogether)
{
    // Height 45 gives 22.5 − 4 = 18.5 → 18, the same as the Fraction case with 45.9.
    TypeInto("编辑框EX_导航高度", "45");
    for (const char* box : {"选择框EX_字体加粗", "选择框EX_类目右侧小三角", "选择框EX_隐藏所有分类",
                            "选择框EX_鼠标进入特效", "选择框EX_下拉菜单边框色"})
        Tick(box);
    // Every option's edit is applied on top of the others, which shows the fills do not disturb
    // one another when all are on.
    std::string expected = With(kDefaultCss, "{height:30px;line-height:30px;}", "{height:45px;line-height:45px;}");
    expected = With(expected, "margin-top:11px;}", "margin-top:18px;}");
    expected = With(expected, "margin-top: 11px;}", "margin-top: 18px;}");
    expected = With(expected, "font-size:10px;font-weight: normal;}", "font-size:10px;font-weight: bold;}");
    expected = With(expected, "\r\r\n;font-weight: normal;}", "\r\r\n;font-weight: bold;}");
    expected = With(expected, kLine49, kLine49 + kTriangle + kEffect);
    expected = With(expected, kBorders, BordersOf("1px solid #8080FF"));
    expected += "div.all-cats.popup-container {display: none;}";
    EXPECT_EQ(Generate(), expected);
}

TEST_F(NavigationCssTest, FontNameAndSizeGoInAsTheyStand)
{
    // The combo's entry at index 1 is chosen; the raw GBK bytes of the clipboard are checked
    // first, then the converted text against the expected code.
    ASSERT_TRUE(Choose(Nav, "组合框EX_字体选择", 1));
    TypeInto("编辑框EX_字体大小", "12");
    Generate();
    const TextValue css = *host.clipboard;
    // 宋体 in GBK, right after "font-family:" and before the "\r\r\n" of line 12.
    EXPECT_NE(css.find("font-family:\xCB\xCE\xCC\xE5\r\r\n;font-weight: normal;}"), std::string::npos);
    std::string expected = With(kDefaultCss, "font-family:\r\r\n", "font-family:宋体\r\r\n");
    expected = With(expected, "font-size:10px;", "font-size:12px;");
    EXPECT_EQ(U(css), expected);

    // A face typed into the box goes in as typed.
    Click(Nav, "按钮EX_上一页");
    ASSERT_TRUE(TypeEditText(Nav, "组合框EX_字体选择", G("微软雅黑")));
    EXPECT_EQ(Generate(), With(expected, "font-family:宋体\r\r\n", "font-family:微软雅黑\r\r\n"));
}

TEST_F(NavigationCssTest, ColourBoxesGoInUnchangedEvenWhenEmpty)
{
    // Emptying the bar colour removes all nine of its seven-character figures, and " teal " keeps
    // both of its spaces: 3891 − 63 + 6 − 7 = 3827.
    TypeInto("编辑框EX_类目栏背景色", "");
    TypeInto("编辑框EX_滑过子类目背景色", " teal ");
    std::string expected = kDefaultCss;
    // The search restarts from the beginning after each erase; erasing never creates a new match,
    // so the loop ends once all nine are gone.
    for (std::string::size_type at; (at = expected.find("#FF5080")) != std::string::npos;)
        expected.erase(at, 7);
    expected = With(expected, "hover{background-color:#008000;}", "hover{background-color: teal ;}");
    EXPECT_EQ(Generate(), expected);
    EXPECT_EQ(expected.size(), 3891u - 9 * 7 + 6 - 7);
}

TEST_F(NavigationCssTest, APlaceholderWordInAValueStaysAsTyped)
{
    // A value that spells a placeholder word is not filled again by a later fill: the margin
    // figures still read 11 and the word stays in the colour rule.
    TypeInto("编辑框EX_当前页文本色", G("外边距"));
    const std::string css = Generate();
    EXPECT_EQ(css, With(kDefaultCss, "selected .link .title{color:#0060C0;}", "selected .link .title{color:外边距;}"));
    EXPECT_NE(css.find("margin-top:11px;}"), std::string::npos);
    EXPECT_NE(css.find("margin-top: 11px;}"), std::string::npos);
}

TEST_F(NavigationCssTest, ValuesOfAnyLengthFillTheirOwnPlaces)
{
    // Long values push every later word far back; empty ones pull them forward. Each
    // fill still finds its own places.
    const std::string wide(700, 'w');
    // The expected size works out to 3891 − 111 + 6300 = 10080, since the seven-hundred-character
    // bar colour fills nine places.
    TypeInto("编辑框EX_导航高度", "");
    TypeInto("编辑框EX_字体大小", "");
    TypeInto("编辑框EX_类目栏背景色", wide);
    TypeInto("编辑框EX_当前页背景色", "");
    TypeInto("编辑框EX_一级分类背景色", "");
    const std::string css = Generate();
    // Neither placeholder word is left anywhere in the output, even though every later place moved
    // by thousands of bytes.
    EXPECT_EQ(css.find("隐藏所有分类"), std::string::npos);
    EXPECT_EQ(css.find("下拉菜单"), std::string::npos);
    EXPECT_NE(css.find("{height:px;line-height:px;}"), std::string::npos);
    EXPECT_NE(css.find("{font-size:px;font-weight: normal;}"), std::string::npos);
    EXPECT_NE(css.find("margin-top:-4px;}"), std::string::npos);
    // The empty first-level colour leaves "url()" where the default code has url(#FF80C0).
    EXPECT_NE(css.find("{background:url();}"), std::string::npos);
    std::size_t wides = 0;
    // Counting restarts after the end of each match, so adjacent copies of the wide value are
    // counted separately, not overlapped.
    for (auto at = css.find(wide); at != std::string::npos; at = css.find(wide, at + wide.size()))
        ++wides;
    EXPECT_EQ(wides, 9u);
    // Heights "30" twice, size "10", nine bar colours, two current-page and four
    // first-level colours; the margin "-4" is as long as "11".
    EXPECT_EQ(css.size(), 3891u - 2 * 2 - 2 - 9 * 7 + 9 * 700 - 2 * 7 - 4 * 7);
}

// ---- Hostile input ----

// Its time is measured by navigation_css_bench (scripts/bench-navigation-css.sh).
TEST_F(NavigationCssTest, AMegabytePastedIntoABoxGoesInOnce)
{
    std::string pasted;
    // Each chunk is 16 UTF-8 bytes (two three-byte characters and ten ASCII), and 2^20 divides by
    // 16, so the loop stops at exactly 1,048,576 bytes after 65536 chunks.
    while (pasted.size() < (1u << 20))
        pasted += "红色 #FF0000; ";
    const TextValue value = G(pasted);
    TypeInto("编辑框EX_类目栏文本色", value);
    Generate();
    const TextValue css = *host.clipboard;
    // The output length is the default length minus the seven-character default colour plus the
    // pasted value's length, all counted with the host's GetTextLength.
    EXPECT_EQ(GetTextLength(css), 3891 - 7 + GetTextLength(value));
    // Line 16 holds it, once, where the default code has its colour.
    const auto at = FindText(css, value);
    // ".title{color:" is 13 characters of ASCII, so the value starts 13 past that rule's offset;
    // the extra 1 shows FindText counts positions from one.
    EXPECT_EQ(at, static_cast<std::int64_t>(kDefaultCss.find(".title{color:#800080;border")) + 1 + 13);
    // Searching again from one past the first hit finds nothing, so the megabyte went in exactly
    // once.
    EXPECT_EQ(FindText(css, value, at + 1), -1);
    EXPECT_EQ(U(css), With(kDefaultCss, ".title{color:#800080;border", ".title{color:" + pasted + ";border"));
}

TEST_F(NavigationCssTest, AnEmojiReachesTheClipboardIntact)
{
    // The emoji fills all nine bar-colour places.
    TypeInto("编辑框EX_类目栏背景色", G("😀"));
    const std::string css = Generate();
    std::string expected = kDefaultCss;
    for (std::string::size_type at; (at = expected.find("#FF5080")) != std::string::npos;)
        expected.replace(at, 7, "😀");
    EXPECT_EQ(css, expected);
    // The host counts each emoji as four, giving 3891 − 63 + 36 = 3864.
    EXPECT_EQ(GetTextLength(*host.clipboard), 3891 - 9 * 7 + 9 * 4);
}

}  // namespace
