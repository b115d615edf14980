// The navigation style editor: its opening state, the colour pickers on both pages, the
// bar height and the drop-down stacking, the font list and the font dialog, the triangle
// and hide options, the help text and the window's layout.
#include "generators/navigation_style_window.h"
#include "generators/window_state.h"
#include "platform/model.h"
#include "tests/windows/window_fixture.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

const WindowClass& Nav = NavigationStyleWindow;

// "#RRGGBB" of a 0x00BBGGRR colour.
std::string Hex(std::int64_t bgr)
{
    // Eight chars hold '#', six hex digits and the terminator. The low byte prints first, so
    // 0x00563412 becomes "#123456". The masks drop everything above bit 23.
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", static_cast<unsigned>(bgr & 0xFF),
                  static_cast<unsigned>((bgr >> 8) & 0xFF), static_cast<unsigned>((bgr >> 16) & 0xFF));
    return out;
}

// The 24 labels of the mock navigation bar. The opening-colour test checks its row table against
// this list's size, so a label added here must get a row there too.
const std::vector<std::string> kMockLabels{
    "标签_所有分类",      "标签_首页",      "标签_类目1",         "标签_类目2",       "标签_类目3",
    "标签_类目4",         "标签_类目5",     "标签_一级分类1",     "标签_一级分割线1", "标签_一级分类2",
    "标签_一级分割线2",   "标签_一级分类3", "标签_一级分割线3",   "标签_一级分类4",   "标签_二级分类1",
    "标签_二级分割线1",   "标签_二级分类2", "标签_二级分割线2",   "标签_二级分类3",   "标签_子类目1",
    "标签_子类目分割线1", "标签_子类目2",   "标签_子类目分割线2", "标签_子类目3",
};

// Everything a handler of the window may change, each as a readable text: the mock
// labels' colours, font fields, captions, places and visibility, every box, check box,
// picker, the font list's edit text and the page.
using Snapshot = std::map<std::string, std::string>;

// Returns "unset" when the control never received the property, "skin" for a negative value, and
// "#RRGGBB" otherwise. Presence is checked before the value is read, so an unset colour cannot
// pass for a set one.
std::string Colour(const Control& c, PropertyIndex p)
{
    auto it = c.properties.find(p);
    if (it == c.properties.end())
        return "unset";
    const auto v = c.Int(p);
    return v < 0 ? "skin" : Hex(v);
}

// Dereferences the open window, so the window must be open. Each control kind adds its own keys:
// plain labels add seven suffixed keys, and other boxes add one or two. Controls of other kinds,
// such as buttons, leave no entry, so clicking them never shows up in a comparison.
Snapshot Take()
{
    Snapshot s;
    for (auto& owned : FindOpenWindow(Nav)->controls) {
        const Control& c = *owned;
        const std::string& n = c.def.name;
        switch (c.def.kind) {
        case ControlKind::PlainLabel:
            s[n + " back"] = Colour(c, PropertyBackColor);
            s[n + " text"] = Colour(c, PropertyTextColor);
            // Each font field stays "unset" until the window gives it a value. The opening test
            // relies on this to prove that no font is applied before the user asks for one.
            s[n + " face"] = c.font.face ? U(*c.font.face) : "unset";
            s[n + " points"] = c.font.points ? std::to_string(*c.font.points) : "unset";
            s[n + " bold"] = c.font.bold ? std::to_string(*c.font.bold) : "unset";
            s[n + " caption"] = U(c.Text(PropertyCaption));
            // The place reads "left,top WxH", for example "0,30 120x45" for a 120-wide label 45
            // high at left 0, top 30.
            s[n + " place"] = std::to_string(c.Int(PropertyLeft)) + "," + std::to_string(c.Int(PropertyTop)) + " " +
                              std::to_string(c.Int(PropertyWidth)) + "x" + std::to_string(c.Int(PropertyHeight));
            s[n + " visible"] = std::to_string(c.Int(PropertyVisible));
            break;
        case ControlKind::EditBox: s[n] = U(c.Text(PropertyContent)); break;
        case ControlKind::CheckBox: s[n] = std::to_string(c.Int(PropertyChecked)); break;
        case ControlKind::ComboBox:
            s[n + " edit"] = U(c.Text(PropertyEditText));
            s[n + " item"] = std::to_string(c.Int(PropertyCurrentItem));
            break;
        case ControlKind::ColorPicker:
            // The " hidden" suffix makes a change in a picker's visibility appear as a changed
            // value, even when its colour stays the same.
            s[n] = Hex(c.Int(PropertyColor)) + (c.Int(PropertyVisible) ? "" : " hidden");
            break;
        case ControlKind::TabControl: s[n + " page"] = std::to_string(c.Int(PropertyCurrentPage)); break;
        default: break;
        }
    }
    return s;
}

// The entries that changed, with their new values.
Snapshot Changes(const Snapshot& before, const Snapshot& after)
{
    // Only keys present in after are reported, and only when they are new or differ. For before
    // {a:1, b:2} and after {a:1, b:3}, the result is {b:3}.
    Snapshot out;
    for (const auto& [key, value] : after) {
        auto it = before.find(key);
        if (it == before.end() || it->second != value)
            out[key] = value;
    }
    return out;
}

class NavigationStyleWindowTest : public WindowTest {
protected:
    // The base setup runs first and the window opens after it, so every test starts from a freshly
    // opened window.
    void SetUp() override
    {
        WindowTest::SetUp();
        Open(Nav);
    }
    // At and Place are shorthands bound to Nav, so tests name only the control.
    static ComponentRef At(std::string_view name) { return Unit(Nav, name); }
    static std::int64_t Place(std::string_view name, PropertyIndex p) { return Int(Nav, name, p); }
    // An ASSERT inside a void helper returns only from the helper on failure, but the fatal
    // failure is still recorded against the test.
    void ToPage2() { ASSERT_TRUE(Click(Nav, "按钮EX_下一页")); }
    void ToPage1() { ASSERT_TRUE(Click(Nav, "按钮EX_上一页")); }
};

// ---- Opening ----

TEST_F(NavigationStyleWindowTest, OpensWithEveryColourBoxFilled)
{
    // Maps every edit box to its opening text. The count check below makes this map cover each
    // edit box in the window, so a new box fails until it is listed here.
    const std::map<std::string, std::string> boxes{
        {"编辑框EX_所有分类背景色", "#FF0000"},
        {"编辑框EX_二级分类背景色", "#FFA8FF"},
        {"编辑框EX_所有分类文本色", "#800000"},
        {"编辑框EX_二级分类文本色", "#800000"},
        {"编辑框EX_滑过所有分类背景色", "#008080"},
        {"编辑框EX_滑过二级分类背景色", "#008080"},
        {"编辑框EX_滑过所有分类文本色", "#000080"},
        {"编辑框EX_滑过二级分类文本色", "#000080"},
        {"编辑框EX_当前页背景色", "#FF8000"},
        {"编辑框EX_二级分割线色", "#FF8000"},
        {"编辑框EX_类目栏背景色", "#FF5080"},
        {"编辑框EX_子类目背景色", "#C0C0C0"},
        {"编辑框EX_类目栏文本色", "#800080"},
        {"编辑框EX_子类目文本色", "#800080"},
        {"编辑框EX_滑过类目栏背景色", "#008000"},
        {"编辑框EX_滑过子类目背景色", "#008000"},
        {"编辑框EX_滑过类目栏文本色", "#9000FF"},
        {"编辑框EX_滑过子类目文本色", "#9000FF"},
        {"编辑框EX_当前页文本色", "#0060C0"},
        {"编辑框EX_子类目分割线色", "#0060C0"},
        {"编辑框EX_一级分类背景色", "#FF80C0"},
        {"编辑框EX_一级分类文本色", "#00FFFF"},
        {"编辑框EX_滑过一级分类背景色", "#FF00FF"},
        {"编辑框EX_滑过一级分类文本色", "#D8D800"},
        {"编辑框EX_一级分割线色", "#808000"},
        {"编辑框EX_下拉菜单边框色", "#8080FF"},
        // The other boxes keep their layout texts.
        {"编辑框EX_导航高度", "30"},
        {"编辑框EX_字体大小", "10"},
        {"编辑框EX_背景颜色", "#FF5080"},
        {"编辑框EX_下拉菜单高度", "150"},
    };
    const Snapshot now = Take();
    for (const auto& [box, text] : boxes) {
        SCOPED_TRACE(box);
        EXPECT_EQ(now.at(box), text);
    }
    std::size_t editBoxes = 0;
    // The bool comparison adds 0 or 1 to the count.
    for (auto& c : FindOpenWindow(Nav)->controls)
        editBoxes += c->def.kind == ControlKind::EditBox;
    EXPECT_EQ(editBoxes, boxes.size());
    for (const char* check : {"选择框EX_字体加粗", "选择框EX_类目右侧小三角", "选择框EX_隐藏所有分类",
                              "选择框EX_鼠标进入特效", "选择框EX_下拉菜单边框色"}) {
        SCOPED_TRACE(check);
        EXPECT_EQ(now.at(check), "0");
    }
    // Opening shows no message box and leaves the clipboard untouched.
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(host.clipboard.has_value());
}

TEST_F(NavigationStyleWindowTest, OpensWithTheMockInItsColours)
{
    struct Row {
        const char* label;
        const char* back;
        const char* text;
    };
    // Background and text colour per mock label at opening. For 类目5, "unset" means no background
    // was set and "skin" means a negative text colour.
    const Row rows[] = {
        {"标签_所有分类", "#FF0000", "#800000"},
        {"标签_首页", "#FF5080", "#800080"},
        {"标签_类目1", "#FF5080", "#800080"},
        {"标签_类目2", "#FF8000", "#800080"},
        {"标签_类目3", "#FF5080", "#800080"},
        {"标签_类目4", "#FF5080", "#800080"},
        {"标签_类目5", "unset", "skin"},
        {"标签_一级分类1", "#FF80C0", "#00FFFF"},
        {"标签_一级分割线1", "#FF80C0", "#808000"},
        {"标签_一级分类2", "#FF80C0", "#00FFFF"},
        {"标签_一级分割线2", "#FF80C0", "#808000"},
        {"标签_一级分类3", "#FF80C0", "#00FFFF"},
        {"标签_一级分割线3", "#FF80C0", "#808000"},
        {"标签_一级分类4", "#FF80C0", "#00FFFF"},
        {"标签_二级分类1", "#FFA8FF", "#800000"},
        {"标签_二级分割线1", "#FFA8FF", "#FF8000"},
        {"标签_二级分类2", "#FFA8FF", "#800000"},
        {"标签_二级分割线2", "#FFA8FF", "#FF8000"},
        {"标签_二级分类3", "#FFA8FF", "#800000"},
        {"标签_子类目1", "#C0C0C0", "#800080"},
        {"标签_子类目分割线1", "#C0C0C0", "#0060C0"},
        {"标签_子类目2", "#C0C0C0", "#800080"},
        {"标签_子类目分割线2", "#C0C0C0", "#0060C0"},
        {"标签_子类目3", "#C0C0C0", "#800080"},
    };
    // Keeps this table in step with kMockLabels.
    ASSERT_EQ(std::size(rows), kMockLabels.size());
    const Snapshot now = Take();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(now.at(std::string(row.label) + " back"), row.back);
        EXPECT_EQ(now.at(std::string(row.label) + " text"), row.text);
        // No font is set before the user asks for one.
        EXPECT_EQ(now.at(std::string(row.label) + " face"), "unset");
        EXPECT_EQ(now.at(std::string(row.label) + " points"), "unset");
        EXPECT_EQ(now.at(std::string(row.label) + " bold"), "unset");
    }
    // The spare item starts hidden; it appears only when the all-categories item is hidden.
    EXPECT_EQ(now.at("标签_类目5 visible"), "0");
}

TEST_F(NavigationStyleWindowTest, OpensOnPageOneWithTheSecondPagePickersHidden)
{
    // Pages are numbered from 1.
    EXPECT_EQ(Int(Nav, "选择夹EX1", PropertyCurrentPage), 1);
    const std::map<std::string, std::string> pickers{
        // Pickers 1 and 6 keep the second page's start colours although page 1 shows.
        {"颜色选择器1", "#FFA8FF"},         {"颜色选择器2", "#800000"},         {"颜色选择器3", "#008080"},
        {"颜色选择器4", "#000080"},         {"颜色选择器5", "#FF8000"},         {"颜色选择器6", "#C0C0C0"},
        {"颜色选择器7", "#800080"},         {"颜色选择器8", "#008000"},         {"颜色选择器9", "#9000FF"},
        {"颜色选择器10", "#0060C0"},        {"颜色选择器11", "#FF80C0 hidden"}, {"颜色选择器12", "#00FFFF hidden"},
        {"颜色选择器13", "#FF00FF hidden"}, {"颜色选择器14", "#D8D800 hidden"}, {"颜色选择器15", "#808000 hidden"},
        {"颜色选择器16", "#8080FF hidden"},
    };
    const Snapshot now = Take();
    for (const auto& [picker, state] : pickers) {
        SCOPED_TRACE(picker);
        EXPECT_EQ(now.at(picker), state);
        // Shown must agree with the snapshot's " hidden" suffix for each picker.
        EXPECT_EQ(Shown(Nav, picker), state.find("hidden") == std::string::npos);
    }
    // PickColor reports false when the picker is not visible, so page-2-only pickers cannot act
    // from page 1.
    EXPECT_FALSE(PickColor(Nav, "颜色选择器11", 0x123456)) << "a hidden picker cannot be used";
}

TEST_F(NavigationStyleWindowTest, FontListHasFourItemsAndNoText)
{
    // There are four items; choosing the fourth opens the font dialog, as the dialog tests below
    // show.
    EXPECT_EQ(Items(Nav, "组合框EX_字体选择"), (std::vector<TextValue>{G("宋体"), G("黑体"), "Arial", G("其他…")}));
    // The fourth item is also compared against literal bytes, independent of how the expected
    // vector was built.
    EXPECT_EQ(Items(Nav, "组合框EX_字体选择")[3], "\xC6\xE4\xCB\xFB\xA1\xAD");
    EXPECT_EQ(Text(Nav, "组合框EX_字体选择", PropertyEditText), "");
    // The current item is 0 before any choice, while choices below use 1 to 4.
    EXPECT_EQ(Int(Nav, "组合框EX_字体选择", PropertyCurrentItem), 0);
    EXPECT_TRUE(FindOpenWindow(Nav)->Find("组合框EX_字体选择")->def.editable);
}

TEST_F(NavigationStyleWindowTest, MockCaptionsHaveTheirBytes)
{
    const TextValue all = Text(Nav, "标签_所有分类", PropertyCaption);
    // GetTextLength gives 16 for this caption. The triangle option later swaps the tail for two
    // spaces and keeps the same length.
    EXPECT_EQ(all, G("所有分类") + "      \xA8\x8C");
    EXPECT_EQ(GetTextLength(all), 16);
    const TextValue second = Text(Nav, "标签_类目2", PropertyCaption);
    EXPECT_EQ(second, G("类目（二）") + "   \xA8\x8C");
    EXPECT_EQ(GetTextLength(second), 15);
    std::string twelve, ten;
    // Twelve two-byte pairs give 24 bytes; the first 20 bytes are ten pairs, used for the shorter
    // dividers.
    for (int i = 0; i < 12; ++i)
        twelve += "\xA1\xAA";
    ten = twelve.substr(0, 20);
    for (const char* divider : {"标签_一级分割线1", "标签_一级分割线2", "标签_一级分割线3"}) {
        SCOPED_TRACE(divider);
        EXPECT_EQ(Text(Nav, divider, PropertyCaption), twelve);
        // First-level dividers are 5 high, the same height the bar-height cases expect for every
        // divider.
        EXPECT_EQ(Place(divider, PropertyHeight), 5);
    }
    for (const char* divider : {"标签_二级分割线1", "标签_二级分割线2", "标签_子类目分割线1", "标签_子类目分割线2"}) {
        SCOPED_TRACE(divider);
        EXPECT_EQ(Text(Nav, divider, PropertyCaption), ten);
    }
    EXPECT_EQ(Text(Nav, "标签_一级分类1", PropertyCaption), G("所有宝贝          >"));
    // The spare item has an empty caption at opening.
    EXPECT_EQ(Text(Nav, "标签_类目5", PropertyCaption), "");
}

// ---- Colour text ----

TEST_F(NavigationStyleWindowTest, ColourTextIsHashAndSixDigitsRedFirst)
{
    struct Case {
        std::int32_t bgr;
        const char* text;
    };
    // The red byte is the lowest, so 0x000000FF gives "#FF0000" and 0x00010203 gives "#030201".
    // Zero gives all zeros.
    for (const auto& c : {Case{0x000000FF, "#FF0000"}, Case{0x00C06000, "#0060C0"}, Case{0, "#000000"},
                          Case{0x00010203, "#030201"}, Case{0x00FFFFFF, "#FFFFFF"}}) {
        SCOPED_TRACE(c.text);
        // ColorToHexText reads NavColorValue from the globals and writes NavColorText there, so
        // the input must be set before the call.
        Globals.navigationStyle.NavColorValue = c.bgr;
        ColorToHexText();
        EXPECT_EQ(Globals.navigationStyle.NavColorText, c.text);
    }
}

// ---- The pickers: each on each page it serves changes exactly its targets ----

struct PickerCase {
    const char* name;
    int picker;
    int page;
    std::vector<std::string> labels;  // which change
    const char* property;             // "back" or "text"
    const char* box;
};

// Google Test prints the parameter by its name instead of dumping the struct's bytes.
void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kBar{"标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"};
const std::vector<std::string> kSecond{"标签_二级分类1", "标签_二级分类2", "标签_二级分类3", "标签_二级分割线1",
                                       "标签_二级分割线2"};
const std::vector<std::string> kSub{"标签_子类目1", "标签_子类目2", "标签_子类目3", "标签_子类目分割线1",
                                    "标签_子类目分割线2"};
const std::vector<std::string> kFirst{"标签_一级分类1",   "标签_一级分类2",   "标签_一级分类3",  "标签_一级分类4",
                                      "标签_一级分割线1", "标签_一级分割线2", "标签_一级分割线3"};

// Pickers 1 to 10 serve both pages with different targets; pickers 11 to 16 appear only on page 2.
// The same picker number therefore occurs twice, once for each page.
const PickerCase kPickerCases[] = {
    {"P1Picker1", 1, 1, {"标签_所有分类"}, "back", "编辑框EX_所有分类背景色"},
    {"P1Picker2", 2, 1, {"标签_所有分类"}, "text", "编辑框EX_所有分类文本色"},
    {"P1Picker3", 3, 1, {}, "", "编辑框EX_滑过所有分类背景色"},
    {"P1Picker4", 4, 1, {}, "", "编辑框EX_滑过所有分类文本色"},
    {"P1Picker5", 5, 1, {}, "", "编辑框EX_当前页背景色"},
    {"P1Picker6", 6, 1, kBar, "back", "编辑框EX_类目栏背景色"},
    {"P1Picker7", 7, 1, kBar, "text", "编辑框EX_类目栏文本色"},
    {"P1Picker8", 8, 1, {}, "", "编辑框EX_滑过类目栏背景色"},
    {"P1Picker9", 9, 1, {}, "", "编辑框EX_滑过类目栏文本色"},
    {"P1Picker10", 10, 1, {}, "", "编辑框EX_当前页文本色"},
    {"P2Picker1", 1, 2, kSecond, "back", "编辑框EX_二级分类背景色"},
    {"P2Picker2", 2, 2, kSecond, "text", "编辑框EX_二级分类文本色"},
    {"P2Picker3", 3, 2, {}, "", "编辑框EX_滑过二级分类背景色"},
    {"P2Picker4", 4, 2, {}, "", "编辑框EX_滑过二级分类文本色"},
    {"P2Picker5", 5, 2, {"标签_二级分割线1", "标签_二级分割线2"}, "text", "编辑框EX_二级分割线色"},
    {"P2Picker6", 6, 2, kSub, "back", "编辑框EX_子类目背景色"},
    {"P2Picker7", 7, 2, kSub, "text", "编辑框EX_子类目文本色"},
    {"P2Picker8", 8, 2, {}, "", "编辑框EX_滑过子类目背景色"},
    {"P2Picker9", 9, 2, {}, "", "编辑框EX_滑过子类目文本色"},
    {"P2Picker10", 10, 2, {"标签_子类目分割线1", "标签_子类目分割线2"}, "text", "编辑框EX_子类目分割线色"},
    {"P2Picker11", 11, 2, kFirst, "back", "编辑框EX_一级分类背景色"},
    {"P2Picker12", 12, 2, kFirst, "text", "编辑框EX_一级分类文本色"},
    {"P2Picker13", 13, 2, {}, "", "编辑框EX_滑过一级分类背景色"},
    {"P2Picker14", 14, 2, {}, "", "编辑框EX_滑过一级分类文本色"},
    {"P2Picker15",
     15,
     2,
     {"标签_一级分割线1", "标签_一级分割线2", "标签_一级分割线3"},
     "text",
     "编辑框EX_一级分割线色"},
    {"P2Picker16", 16, 2, {}, "", "编辑框EX_下拉菜单边框色"},
};

class NavigationPickers : public NavigationStyleWindowTest, public testing::WithParamInterface<PickerCase> {};

TEST_P(NavigationPickers, ChangeOnlyTheirTargets)
{
    const PickerCase& c = GetParam();
    // Page-2 cases switch pages first, because PickColor refuses a hidden picker.
    if (c.page == 2)
        ToPage2();
    const std::string picker = "颜色选择器" + std::to_string(c.picker);
    const Snapshot before = Take();
    // 0x00563412 reads as "#123456", the text expected in every entry below.
    ASSERT_TRUE(PickColor(Nav, picker, 0x00563412));

    // The expected set holds the picker itself, its box and each target label's property.
    // Comparing the whole change set makes any stray change fail the case.
    Snapshot expected{{picker, "#123456"}, {c.box, "#123456"}};
    for (const auto& label : c.labels)
        expected[label + " " + c.property] = "#123456";
    EXPECT_EQ(Changes(before, Take()), expected);
    // Picking also leaves the colour and its hex text in the globals.
    EXPECT_EQ(Globals.navigationStyle.NavColorValue, 0x00563412);
    EXPECT_EQ(Globals.navigationStyle.NavColorText, "#123456");
}

// The generator uses each case's name as the test suffix, so names must stay unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachPage, NavigationPickers, testing::ValuesIn(kPickerCases),
                         [](const testing::TestParamInfo<PickerCase>& info) { return info.param.name; });

TEST_F(NavigationStyleWindowTest, PickingTheSameColourAgainStillFillsTheBox)
{
    // "red" replaces the opening text. The picker then sets the opening colour again, and the box
    // must still be rewritten.
    Type(Nav, "编辑框EX_所有分类背景色", "red");
    ASSERT_TRUE(PickColor(Nav, "颜色选择器1", 0x000000FF));
    EXPECT_EQ(Text(Nav, "编辑框EX_所有分类背景色"), "#FF0000");
}

TEST_F(NavigationStyleWindowTest, DividersTakeTheTextColourOfThePickerUsedLast)
{
    ToPage2();
    // On page 2, picker 2 sets the text of kSecond, which includes the dividers. Picker 5 then
    // recolours only the dividers: 0x00000022 reads as "#220000".
    PickColor(Nav, "颜色选择器2", 0x00000011);
    PickColor(Nav, "颜色选择器5", 0x00000022);
    EXPECT_EQ(Take().at("标签_二级分割线1 text"), "#220000");
    EXPECT_EQ(Take().at("标签_二级分类1 text"), "#110000");
    // Picker 2 again takes the dividers back ("#330000"), but the divider box keeps picker 5's
    // "#220000".
    PickColor(Nav, "颜色选择器2", 0x00000033);
    EXPECT_EQ(Take().at("标签_二级分割线2 text"), "#330000");
    EXPECT_EQ(Text(Nav, "编辑框EX_二级分割线色"), "#220000");
}

TEST_F(NavigationStyleWindowTest, TypingAColourChangesNothingElse)
{
    // Typing into colour boxes and toggling the two check boxes must change only those controls,
    // not the mock labels. This holds even for a colour typed into the drop-down height box.
    const Snapshot before = Take();
    ASSERT_TRUE(Type(Nav, "编辑框EX_类目栏背景色", "#ABCDEF"));
    ASSERT_TRUE(Toggle(Nav, "选择框EX_鼠标进入特效"));
    ToPage2();
    ASSERT_TRUE(Type(Nav, "编辑框EX_下拉菜单高度", "#ABCDEF"));
    ASSERT_TRUE(Type(Nav, "编辑框EX_下拉菜单边框色", "#ABCDEF"));
    ASSERT_TRUE(Toggle(Nav, "选择框EX_下拉菜单边框色"));
    ToPage1();
    EXPECT_EQ(Changes(before, Take()), (Snapshot{{"编辑框EX_类目栏背景色", "#ABCDEF"},
                                                 {"编辑框EX_下拉菜单高度", "#ABCDEF"},
                                                 {"编辑框EX_下拉菜单边框色", "#ABCDEF"},
                                                 {"选择框EX_鼠标进入特效", "1"},
                                                 {"选择框EX_下拉菜单边框色", "1"}}));
}

// ---- Pages ----

TEST_F(NavigationStyleWindowTest, SecondPagePickersShowOnlyOnPageTwo)
{
    // Counts how many of pickers 11 to 16 are currently shown.
    const auto secondPagePickersShown = [] {
        int shown = 0;
        for (int n = 11; n <= 16; ++n)
            shown += Shown(Nav, "颜色选择器" + std::to_string(n));
        return shown;
    };
    ToPage2();
    EXPECT_EQ(Int(Nav, "选择夹EX1", PropertyCurrentPage), 2);
    EXPECT_EQ(secondPagePickersShown(), 6);
    // The next-page button is hidden while page 2 shows.
    EXPECT_FALSE(Shown(Nav, "按钮EX_下一页"));
    ToPage1();
    EXPECT_EQ(secondPagePickersShown(), 0);
    // The page tabs do the same.
    UserChangedPage(At("选择夹EX1"), 2);
    EXPECT_EQ(secondPagePickersShown(), 6);
    UserChangedPage(At("选择夹EX1"), 1);
    EXPECT_EQ(secondPagePickersShown(), 0);
    // Pickers 1 to 10 stay shown after returning to page 1.
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(Shown(Nav, "颜色选择器" + std::to_string(n))) << n;
}

// ---- Bar height ----

struct HeightCase {
    const char* name;
    const char* typed;  // UTF-8
    std::int64_t height;
    std::vector<std::int64_t> tops;  // the first-level column from the top
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class NavigationHeights : public NavigationStyleWindowTest, public testing::WithParamInterface<HeightCase> {};

TEST_P(NavigationHeights, SetTheBarAndStackTheColumns)
{
    const HeightCase& c = GetParam();
    ASSERT_TRUE(Type(Nav, "编辑框EX_导航高度", G(c.typed)));
    for (const char* label :
         {"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4", "标签_类目5"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(Place(label, PropertyHeight), c.height);
        // Only the height follows the box; every bar label keeps top 30.
        EXPECT_EQ(Place(label, PropertyTop), 30) << "the bar itself never moves";
    }
    const std::vector<std::string> column{"标签_一级分类1", "标签_一级分割线1", "标签_一级分类2", "标签_一级分割线2",
                                          "标签_一级分类3", "标签_一级分割线3", "标签_一级分类4"};
    // The column starts at 30 plus the bar height. Items are 30 high and dividers 5, so a height
    // of 30 gives 60, 90, 95, 125, 130, 160 and 165.
    std::vector<std::int64_t> tops;
    for (const auto& label : column)
        tops.push_back(Place(label, PropertyTop));
    EXPECT_EQ(tops, c.tops);
    // The second-level and sub-category columns line up with the first.
    const std::vector<std::pair<std::string, std::string>> same{
        {"标签_二级分类1", "标签_一级分类1"},       {"标签_二级分割线1", "标签_一级分割线1"},
        {"标签_二级分类2", "标签_一级分类2"},       {"标签_二级分割线2", "标签_一级分割线2"},
        {"标签_二级分类3", "标签_一级分类3"},       {"标签_子类目1", "标签_一级分类1"},
        {"标签_子类目分割线1", "标签_一级分割线1"}, {"标签_子类目2", "标签_一级分类2"},
        {"标签_子类目分割线2", "标签_一级分割线2"}, {"标签_子类目3", "标签_一级分类3"},
    };
    for (const auto& [label, from] : same)
        EXPECT_EQ(Place(label, PropertyTop), Place(from, PropertyTop)) << label;
    // Item and divider heights stay fixed whatever bar height is typed.
    for (const auto& label : column)
        EXPECT_EQ(Place(label, PropertyHeight), label.find("分割线") != std::string::npos ? 5 : 30) << label;
}

// "45.9" truncates to 45. Empty and negative input both give 0, so the column starts at 30.
// Full-width digits read as 45. The huge value puts every column top at 32627.
INSTANTIATE_TEST_SUITE_P(
    Typed, NavigationHeights,
    testing::Values(
        HeightCase{"Default", "30", 30, {60, 90, 95, 125, 130, 160, 165}},
        HeightCase{"FractionTruncated", "45.9", 45, {75, 105, 110, 140, 145, 175, 180}},
        HeightCase{"Empty", "", 0, {30, 60, 65, 95, 100, 130, 135}},
        HeightCase{"NegativeHeldAtZero", "-5", 0, {30, 60, 65, 95, 100, 130, 135}},
        HeightCase{"FullWidthDigits", "４５", 45, {75, 105, 110, 140, 145, 175, 180}},
        // Beyond the 64-bit range: held at the top of it, then at the place limit.
        HeightCase{"TwentyNines", "99999999999999999999", 32627, {32627, 32627, 32627, 32627, 32627, 32627, 32627}}),
    [](const testing::TestParamInfo<HeightCase>& info) { return info.param.name; });

// ---- Hiding the all-categories item ----

TEST_F(NavigationStyleWindowTest, HidingMovesTheBarLeftAndShowingRestoresEveryPlace)
{
    // Height 45, then picker 6 on page 2 colours only the sub-categories. On page 1 it colours the
    // bar; 0x00ABCDEF reads as "#EFCDAB".
    Type(Nav, "编辑框EX_导航高度", "45.9");
    ToPage2();
    PickColor(Nav, "颜色选择器6", 0x00563412);  // the sub-categories only
    ToPage1();
    PickColor(Nav, "颜色选择器6", 0x00ABCDEF);  // the bar, 类目4 included
    const Snapshot before = Take();

    ASSERT_TRUE(Toggle(Nav, "选择框EX_隐藏所有分类"));
    const Snapshot hidden = Changes(before, Take());
    // Hiding shows the spare item and gives it the bar background. It narrows the bar labels to
    // 120 wide, starting at left 0, and moves the sub-category column to left 240 under 类目2. The
    // first- and second-level columns are hidden.
    Snapshot expected{
        {"选择框EX_隐藏所有分类", "1"},
        {"标签_所有分类 visible", "0"},
        {"标签_类目5 visible", "1"},
        {"标签_类目5 back", "#EFCDAB"},
        {"标签_首页 place", "0,30 120x45"},
        {"标签_类目1 place", "120,30 120x45"},
        {"标签_类目2 place", "240,30 120x45"},
        {"标签_类目3 place", "360,30 120x45"},
        {"标签_类目4 place", "480,30 120x45"},
        {"标签_子类目1 place", "240,75 120x30"},
        {"标签_子类目分割线1 place", "240,105 120x5"},
        {"标签_子类目2 place", "240,110 120x30"},
        {"标签_子类目分割线2 place", "240,140 120x5"},
        {"标签_子类目3 place", "240,145 120x30"},
    };
    for (const auto& label : {"标签_一级分类1", "标签_一级分割线1", "标签_一级分类2", "标签_一级分割线2",
                              "标签_一级分类3", "标签_一级分割线3", "标签_一级分类4", "标签_二级分类1",
                              "标签_二级分割线1", "标签_二级分类2", "标签_二级分割线2", "标签_二级分类3"})
        expected[std::string(label) + " visible"] = "0";
    EXPECT_EQ(hidden, expected);
    // The spare item sits at left 600 and is 150 wide.
    EXPECT_EQ(Place("标签_类目5", PropertyLeft), 600);
    EXPECT_EQ(Place("标签_类目5", PropertyWidth), 150);

    ASSERT_TRUE(Toggle(Nav, "选择框EX_隐藏所有分类"));
    // Everything is back, except that the spare item keeps the background it was given.
    EXPECT_EQ(Changes(before, Take()), (Snapshot{{"标签_类目5 back", "#EFCDAB"}}));
}

TEST_F(NavigationStyleWindowTest, TheHeightReachesTheSpareItemShownOrNot)
{
    // The bar height reaches the spare item both before and after it is shown.
    Type(Nav, "编辑框EX_导航高度", "40");
    EXPECT_EQ(Place("标签_类目5", PropertyHeight), 40);
    Toggle(Nav, "选择框EX_隐藏所有分类");
    Type(Nav, "编辑框EX_导航高度", "33");
    EXPECT_EQ(Place("标签_类目5", PropertyHeight), 33);
    EXPECT_TRUE(Shown(Nav, "标签_类目5"));
}

// ---- Fonts ----

TEST_F(NavigationStyleWindowTest, FontSizeAndBoldGoToTheSixBarLabels)
{
    const Snapshot before = Take();
    // "14.7" truncates to 14 points. Size and bold go to the six bar labels but not to the spare
    // item.
    Type(Nav, "编辑框EX_字体大小", "14.7");
    Toggle(Nav, "选择框EX_字体加粗");
    Snapshot expected{{"编辑框EX_字体大小", "14.7"}, {"选择框EX_字体加粗", "1"}};
    for (const char* label : {"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"}) {
        expected[std::string(label) + " points"] = "14";
        expected[std::string(label) + " bold"] = "1";
    }
    EXPECT_EQ(Changes(before, Take()), expected);

    struct Case {
        const char* typed;
        std::int64_t points;
    };
    // Sizes go to the labels as typed, out of range or not; the host draws them sanely.
    for (const auto& c : {Case{"99999", 99999}, Case{"0", 0}, Case{"-12", -12}, Case{"", 0}, Case{"１２", 12},
                          Case{"99999999999999999999", INT64_MAX}}) {
        SCOPED_TRACE(c.typed);
        Type(Nav, "编辑框EX_字体大小", G(c.typed));
        EXPECT_EQ(ControlOf(At("标签_类目4")).font.points, std::optional<std::int64_t>{c.points});
    }
    Toggle(Nav, "选择框EX_字体加粗");
    // Unchecking bold sets false rather than returning the field to unset.
    EXPECT_EQ(ControlOf(At("标签_所有分类")).font.bold, std::optional<bool>{false});
}

TEST_F(NavigationStyleWindowTest, FontItemsSetTheFaceOnly)
{
    // The snapshot is taken once, so each round is compared with the opening state. Each new face
    // overwrites the previous round's face.
    const Snapshot before = Take();
    const std::vector<std::string> faces{"宋体", "黑体", "Arial"};
    for (int item = 1; item <= 3; ++item) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(Choose(Nav, "组合框EX_字体选择", item));
        Snapshot expected{{"组合框EX_字体选择 edit", faces[item - 1]},
                          {"组合框EX_字体选择 item", std::to_string(item)}};
        for (const char* label : {"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"})
            expected[std::string(label) + " face"] = faces[item - 1];
        EXPECT_EQ(Changes(before, Take()), expected);
    }
    // Items 1 to 3 never open the font dialog.
    EXPECT_TRUE(host.fontDialogs.empty());
}

TEST_F(NavigationStyleWindowTest, ConfirmedFontDialogRestylesTheBar)
{
    // Queues the answer that the next font dialog returns.
    host.fontAnswers.push_back(FontChoice{G("微软雅黑"), 14, true, 0x00332211});
    const Snapshot before = Take();
    ASSERT_TRUE(Choose(Nav, "组合框EX_字体选择", 4));

    ASSERT_EQ(host.fontDialogs.size(), 1u);
    // The first dialog starts from the values shown here, not from the face box's current text.
    EXPECT_EQ(host.fontDialogs[0], (FontChoice{G("宋体"), 11, false, 0x00FF00FF}));
    // A confirmed choice fills the face edit text, the size box, the background box and the bold
    // check. It also sets face, points, bold and background on the six bar labels; 0x00332211
    // reads as "#112233".
    Snapshot expected{
        {"组合框EX_字体选择 edit", "微软雅黑"}, {"组合框EX_字体选择 item", "4"}, {"编辑框EX_字体大小", "14"},
        {"编辑框EX_背景颜色", "#112233"},       {"选择框EX_字体加粗", "1"},
    };
    for (const char* label : {"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"}) {
        expected[std::string(label) + " face"] = "微软雅黑";
        expected[std::string(label) + " points"] = "14";
        expected[std::string(label) + " bold"] = "1";
        expected[std::string(label) + " back"] = "#112233";
    }
    EXPECT_EQ(Changes(before, Take()), expected);
    // The dialog's colour also ends up as the globals' hex text.
    EXPECT_EQ(Globals.navigationStyle.NavColorText, "#112233");

    // The next dialog starts at the confirmed choice.
    Choose(Nav, "组合框EX_字体选择", 4);
    ASSERT_EQ(host.fontDialogs.size(), 2u);
    EXPECT_EQ(host.fontDialogs[1], (FontChoice{G("微软雅黑"), 14, true, 0x00332211}));
}

TEST_F(NavigationStyleWindowTest, CancelledFontDialogOnFirstUseChangesNothing)
{
    // No answer is queued here, and the test expects the dialog to give no choice, so only the
    // current item changes.
    Type(Nav, "编辑框EX_背景颜色", "#123456");
    const Snapshot before = Take();
    ASSERT_TRUE(Choose(Nav, "组合框EX_字体选择", 4));
    EXPECT_EQ(host.fontDialogs.size(), 1u);
    // "其他…" does not stay in the box: it shows the bar's face, none yet.
    EXPECT_EQ(Changes(before, Take()), (Snapshot{{"组合框EX_字体选择 item", "4"}}));
    EXPECT_EQ(Text(Nav, "组合框EX_字体选择", PropertyEditText), "");
}

TEST_F(NavigationStyleWindowTest, CancelledFontDialogAfterAChoiceKeepsThatChoice)
{
    // The dialog confirms a face, item 2 then sets 黑体, and a face is typed into the box. The
    // cancelled dialog leaves the edit text on 黑体, the face the bar last received.
    host.fontAnswers.push_back(FontChoice{G("微软雅黑"), 14, true, 0x00332211});
    Choose(Nav, "组合框EX_字体选择", 4);
    Choose(Nav, "组合框EX_字体选择", 2);
    // A face typed into the box before "其他…" is not kept either.
    TypeEditText(Nav, "组合框EX_字体选择", G("楷体"));
    const Snapshot before = Take();
    host.fontAnswers.push_back(std::nullopt);
    Choose(Nav, "组合框EX_字体选择", 4);
    EXPECT_EQ(host.fontDialogs.size(), 2u);
    EXPECT_EQ(Changes(before, Take()), (Snapshot{{"组合框EX_字体选择 edit", "黑体"}, {"组合框EX_字体选择 item", "4"}}));
}

// ---- Triangle, help, layout ----

TEST_F(NavigationStyleWindowTest, TriangleOptionSwapsTheTriangleForTwoSpaces)
{
    // Turning the option on swaps the caption's tail for two spaces. The lengths of 16 and 15 stay
    // as they were, so the visible text keeps its width.
    ASSERT_TRUE(Toggle(Nav, "选择框EX_类目右侧小三角"));
    EXPECT_EQ(Text(Nav, "标签_所有分类", PropertyCaption), G("所有分类        "));
    EXPECT_EQ(Text(Nav, "标签_类目2", PropertyCaption), G("类目（二）     "));
    EXPECT_EQ(GetTextLength(Text(Nav, "标签_所有分类", PropertyCaption)), 16);
    EXPECT_EQ(GetTextLength(Text(Nav, "标签_类目2", PropertyCaption)), 15);
    // Turning it off restores the triangle captions.
    ASSERT_TRUE(Toggle(Nav, "选择框EX_类目右侧小三角"));
    EXPECT_EQ(Text(Nav, "标签_所有分类", PropertyCaption), G("所有分类      ▽"));
    EXPECT_EQ(Text(Nav, "标签_类目2", PropertyCaption), G("类目（二）   ▽"));
}

TEST_F(NavigationStyleWindowTest, HelpShowsTheStepsInTheKitBox)
{
    // The help button opens one message box of the Kit kind with style 0. Its text lines are
    // separated by CR LF, and GetTextLength gives 310 for it.
    ASSERT_TRUE(Click(Nav, "按钮EX_使用说明"));
    ASSERT_EQ(host.boxes.size(), 1u);
    const auto& box = host.boxes[0];
    EXPECT_EQ(box.kind, MessageBoxKind::Kit);
    EXPECT_EQ(box.style, 0);
    EXPECT_EQ(U(box.title), "使用说明 :");
    EXPECT_EQ(
        U(box.text),
        "本工具用于店铺导航栏CSS样式颜色编辑，淘宝天猫均适用，但第三方购买的模板不一定适用。具体使用方法如下：\r\n"
        "  1、结合店铺背景调配好颜色，然后点击生成并复制代码即可；\r\n"
        "  2、打开店铺装修，鼠标移至导航栏（注意不是店招，在店招下边），点击编辑-》显示设置，"
        "在下面的方框中粘贴代码，点击左下角确定，预览或发布即可查看效果。");
    EXPECT_EQ(GetTextLength(box.text), 310);
    // The button sits beside the page tabs and works on both pages.
    ToPage2();
    // The button also works while page 2 shows.
    EXPECT_TRUE(Click(Nav, "按钮EX_使用说明"));
}

TEST_F(NavigationStyleWindowTest, SpareItemNeverGetsACaptionFontOrTextColour)
{
    // After size, bold, face, dialog, triangle, hiding and text pickers on both pages, the spare
    // item still has no caption, font or text colour.
    Type(Nav, "编辑框EX_字体大小", "20");
    Toggle(Nav, "选择框EX_字体加粗");
    Choose(Nav, "组合框EX_字体选择", 3);
    host.fontAnswers.push_back(FontChoice{"Arial", 9, false, 0x00FF0000});
    Choose(Nav, "组合框EX_字体选择", 4);
    Toggle(Nav, "选择框EX_类目右侧小三角");
    Toggle(Nav, "选择框EX_隐藏所有分类");
    PickColor(Nav, "颜色选择器7", 0x00123456);
    ToPage2();
    PickColor(Nav, "颜色选择器7", 0x00654321);
    PickColor(Nav, "颜色选择器12", 0x00111111);
    const Snapshot now = Take();
    EXPECT_EQ(now.at("标签_类目5 caption"), "");
    EXPECT_EQ(now.at("标签_类目5 face"), "unset");
    EXPECT_EQ(now.at("标签_类目5 points"), "unset");
    EXPECT_EQ(now.at("标签_类目5 bold"), "unset");
    EXPECT_EQ(now.at("标签_类目5 text"), "skin");
    // The six bar labels did get them.
    EXPECT_EQ(now.at("标签_类目4 face"), "Arial");
    // Picker 7 on page 1 set the bar text: 0x00123456 reads as "#563412". On page 2, picker 7
    // targets the sub-categories instead.
    EXPECT_EQ(now.at("标签_类目4 text"), "#563412");
}

TEST_F(NavigationStyleWindowTest, ControlsSitWhereTheLayoutPutsThemInTheWindow)
{
    // The window is 750 by 465, placed at 50,50.
    const auto& def = FindOpenWindow(Nav)->def;
    EXPECT_EQ(def.width, 750);
    EXPECT_EQ(def.height, 465);
    EXPECT_EQ(def.position, (std::optional<std::pair<std::int64_t, std::int64_t>>{{50, 50}}));
    EXPECT_EQ(U(Text(Nav, "窗口EX1", PropertyCaption)), "导航栏自定义CSS样式工具");

    struct Row {
        const char* control;
        std::int64_t left, top, width, height;
    };
    // Page places count from the tab control's top-left at 0,220.
    const Row rows[] = {
        {"选择夹EX1", 0, 220, 750, 240},
        {"标签_所有分类", 0, 30, 150, 30},
        {"标签_类目5", 600, 30, 150, 30},
        {"标签_一级分割线3", 0, 160, 150, 5},
        {"标签EX1", 35, 255, 120, 155},
        {"编辑框EX_导航高度", 99, 255, 32, 24},
        {"组合框EX_字体选择", 99, 287, 60, 24},
        {"选择框EX_字体加粗", 99, 385, 60, 24},
        {"编辑框EX_所有分类背景色", 367, 255, 60, 24},
        {"编辑框EX_当前页文本色", 612, 383, 60, 24},
        {"选择框EX_类目右侧小三角", 35, 420, 150, 24},
        {"按钮EX_下一页", 640, 420, 48, 24},
        {"编辑框EX_一级分类背景色", 125, 255, 60, 24},
        {"编辑框EX_下拉菜单高度", 116, 420, 36, 24},
        {"编辑框EX_下拉菜单边框色", 346, 420, 60, 24},
        {"按钮EX_生成代码", 525, 416, 110, 32},
        {"按钮EX_上一页", 650, 420, 48, 24},
        {"按钮EX_使用说明", 193, 220, 80, 26},
        {"颜色选择器1", 425, 255, 40, 24},
        {"颜色选择器10", 670, 383, 40, 24},
        {"颜色选择器11", 183, 255, 40, 24},
        {"颜色选择器16", 404, 420, 40, 24},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.control);
        EXPECT_EQ(Place(r.control, PropertyLeft), r.left);
        EXPECT_EQ(Place(r.control, PropertyTop), r.top);
        EXPECT_EQ(Place(r.control, PropertyWidth), r.width);
        EXPECT_EQ(Place(r.control, PropertyHeight), r.height);
    }
    // The pickers and the help button lie over the tab control: they come after it in
    // control order, so they are drawn above it.
    const auto& controls = FindOpenWindow(Nav)->controls;
    // A name that is not found yields controls.size(), which compares greater than any real index.
    const auto indexOf = [&](std::string_view name) {
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->def.name == name)
                return i;
        return controls.size();
    };
    for (int n = 1; n <= 16; ++n)
        EXPECT_GT(indexOf("颜色选择器" + std::to_string(n)), indexOf("选择夹EX1")) << n;
    EXPECT_GT(indexOf("按钮EX_使用说明"), indexOf("选择夹EX1"));
    // The window also holds a common dialog control named 通用对话框1.
    EXPECT_EQ(FindOpenWindow(Nav)->Find("通用对话框1")->def.kind, ControlKind::CommonDialog);
}

TEST_F(NavigationStyleWindowTest, ReopeningStartsAfresh)
{
    // Height, a bar colour and a font face change before closing. Reopening must bring back the
    // opening texts, an unset face and exactly four font items, not a second set of items.
    Type(Nav, "编辑框EX_导航高度", "45");
    PickColor(Nav, "颜色选择器6", 0x00563412);
    Choose(Nav, "组合框EX_字体选择", 2);
    const Snapshot changed = Take();
    CloseWindow(Nav);
    Open(Nav);
    const Snapshot fresh = Take();
    EXPECT_NE(fresh, changed);
    EXPECT_EQ(fresh.at("编辑框EX_导航高度"), "30");
    EXPECT_EQ(fresh.at("编辑框EX_类目栏背景色"), "#FF5080");
    EXPECT_EQ(fresh.at("标签_首页 face"), "unset");
    EXPECT_EQ(Items(Nav, "组合框EX_字体选择").size(), 4u);
}

}  // namespace
