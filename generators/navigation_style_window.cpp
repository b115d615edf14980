/*
 * Drives a mock of a shop navigation bar and turns its settings into CSS. Sixteen colour pickers
 * recolour mock labels and write "#RRGGBB" into colour boxes, passing each colour through the
 * shared state and ColorToHexText. Pickers 1 to 10 act on different labels and boxes depending on
 * the tab page shown, while pickers 11 to 16 are visible only on page 2. The height, font, bold,
 * triangle and hide-all-categories controls reshape the labels directly. The generate button reads
 * only the boxes and checkboxes, fills kNavigationCssTemplate's placeholders in a fixed order and
 * copies the result to the clipboard.
 */
#include "generators/navigation_style_window.h"

#include "generators/templates/navigation_style_templates.h"
#include "generators/window_state.h"
#include "generators/window_support.h"
#include "platform/fill.h"
#include "platform/system.h"

#include <array>
#include <initializer_list>
#include <string_view>

using namespace platform;

namespace {

using Names = std::initializer_list<std::string_view>;

// Looks up this window's controls by name; state is the colour number and hex text shared by
// ApplyPicker, OnNavFontChosen and ColorToHexText.
constexpr WindowControls ui{NavigationStyleWindow};
NavigationStyleGlobals& state = Globals.navigationStyle;

ComponentRef Tabs() { return ui.Unit("选择夹EX1"); }
ComponentRef FontList() { return ui.Unit("组合框EX_字体选择"); }

// A box's leading number, toward zero; out-of-range numbers stop at the 64-bit ends.
std::int64_t WholeNumber(std::string_view box) { return TruncateToInt64(ConvertToNumber(ui.Content(box))); }

// The six bar labels; the spare fifth category is never among them.
const Names kBarLabels{"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"};
// The bar without 标签_所有分类: pickers 6 and 7 recolour these on page 1.
const Names kCategoryLabels{"标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"};
// Second-level items and their dividers, recoloured by pickers 1 and 2 on page 2.
const Names kSecondLevelLabels{"标签_二级分类1", "标签_二级分类2", "标签_二级分类3", "标签_二级分割线1",
                               "标签_二级分割线2"};
// Sub-category items and their dividers, recoloured by pickers 6 and 7 on page 2.
const Names kSubCategoryLabels{"标签_子类目1", "标签_子类目2", "标签_子类目3", "标签_子类目分割线1",
                               "标签_子类目分割线2"};
// First-level items and dividers, recoloured by pickers 11 and 12.
const Names kFirstLevelLabels{"标签_一级分类1",   "标签_一级分类2",   "标签_一级分类3",  "标签_一级分类4",
                              "标签_一级分割线1", "标签_一级分割线2", "标签_一级分割线3"};
// The drop-down column from the top, each placed under the one before it.
const Names kFirstLevelColumn{"标签_一级分类1", "标签_一级分割线1", "标签_一级分类2", "标签_一级分割线2",
                              "标签_一级分类3", "标签_一级分割线3", "标签_一级分类4"};
// What hiding the all-categories item hides, and what moves into its place.
const Names kAllCategoriesColumns{"标签_一级分类1",   "标签_一级分割线1", "标签_一级分类2",   "标签_一级分割线2",
                                  "标签_一级分类3",   "标签_一级分割线3", "标签_一级分类4",   "标签_二级分类1",
                                  "标签_二级分割线1", "标签_二级分类2",   "标签_二级分割线2", "标签_二级分类3"};
// OnNavHideAllCategoriesClicked moves these 150 px left or right together.
const Names kShiftedLabels{"标签_首页",    "标签_类目1",   "标签_类目2",   "标签_类目3",         "标签_类目4",
                           "标签_子类目1", "标签_子类目2", "标签_子类目3", "标签_子类目分割线1", "标签_子类目分割线2"};

// What a colour picker recolours: labels (background or text) and, last, a colour box.
struct PickerTargets {
    // Labels given the colour; when empty, only the box is written.
    Names labels;
    // Which label colour is written: background or text.
    PropertyIndex property;
    // The box that receives the "#RRGGBB" text and that GenerateNavigationCss later reads.
    std::string_view box;
};
struct Picker {
    std::string_view name;
    // page2 of pickers 11 to 16 is empty, and ApplyPicker never selects it for them.
    PickerTargets page1;  // pickers 11 to 16: on every page
    PickerTargets page2;
};
// Hover and border pickers recolour nothing on the mock and only fill their box.
const Names kNone{};
// Entry n - 1 is picker n; ApplyPicker, kPickerHandlers and Handlers all index by that order.
const std::array<Picker, 16> kPickers{{
    {"颜色选择器1",
     {{"标签_所有分类"}, PropertyBackColor, "编辑框EX_所有分类背景色"},
     {kSecondLevelLabels, PropertyBackColor, "编辑框EX_二级分类背景色"}},
    {"颜色选择器2",
     {{"标签_所有分类"}, PropertyTextColor, "编辑框EX_所有分类文本色"},
     {kSecondLevelLabels, PropertyTextColor, "编辑框EX_二级分类文本色"}},
    {"颜色选择器3",
     {kNone, PropertyBackColor, "编辑框EX_滑过所有分类背景色"},
     {kNone, PropertyBackColor, "编辑框EX_滑过二级分类背景色"}},
    {"颜色选择器4",
     {kNone, PropertyBackColor, "编辑框EX_滑过所有分类文本色"},
     {kNone, PropertyBackColor, "编辑框EX_滑过二级分类文本色"}},
    {"颜色选择器5",
     {kNone, PropertyBackColor, "编辑框EX_当前页背景色"},
     {{"标签_二级分割线1", "标签_二级分割线2"}, PropertyTextColor, "编辑框EX_二级分割线色"}},
    {"颜色选择器6",
     {kCategoryLabels, PropertyBackColor, "编辑框EX_类目栏背景色"},
     {kSubCategoryLabels, PropertyBackColor, "编辑框EX_子类目背景色"}},
    {"颜色选择器7",
     {kCategoryLabels, PropertyTextColor, "编辑框EX_类目栏文本色"},
     {kSubCategoryLabels, PropertyTextColor, "编辑框EX_子类目文本色"}},
    {"颜色选择器8",
     {kNone, PropertyBackColor, "编辑框EX_滑过类目栏背景色"},
     {kNone, PropertyBackColor, "编辑框EX_滑过子类目背景色"}},
    {"颜色选择器9",
     {kNone, PropertyBackColor, "编辑框EX_滑过类目栏文本色"},
     {kNone, PropertyBackColor, "编辑框EX_滑过子类目文本色"}},
    {"颜色选择器10",
     {kNone, PropertyBackColor, "编辑框EX_当前页文本色"},
     {{"标签_子类目分割线1", "标签_子类目分割线2"}, PropertyTextColor, "编辑框EX_子类目分割线色"}},
    {"颜色选择器11", {kFirstLevelLabels, PropertyBackColor, "编辑框EX_一级分类背景色"}, {}},
    {"颜色选择器12", {kFirstLevelLabels, PropertyTextColor, "编辑框EX_一级分类文本色"}, {}},
    {"颜色选择器13", {kNone, PropertyBackColor, "编辑框EX_滑过一级分类背景色"}, {}},
    {"颜色选择器14", {kNone, PropertyBackColor, "编辑框EX_滑过一级分类文本色"}, {}},
    {"颜色选择器15",
     {{"标签_一级分割线1", "标签_一级分割线2", "标签_一级分割线3"}, PropertyTextColor, "编辑框EX_一级分割线色"},
     {}},
    {"颜色选择器16", {kNone, PropertyBackColor, "编辑框EX_下拉菜单边框色"}, {}},
}};

// The picker's colour goes to the mock and, as "#RRGGBB", into its colour box. Pickers
// 1 to 10 serve the page shown.
void ApplyPicker(std::size_t number)
{
    // number runs from 1 to 16, and picker number - 1 is its entry.
    const Picker& picker = kPickers[number - 1];
    state.NavColorValue = static_cast<std::int32_t>(ReadUnitInt(ui.Unit(picker.name), PropertyColor));
    // Must follow the assignment above: it turns NavColorValue into NavColorText, which the box
    // receives at the end.
    ColorToHexText();
    // Any page other than 1 counts as the second page. For example, picker 6 on page 2 recolours
    // the sub-category backgrounds and fills 编辑框EX_子类目背景色, while on page 1 it recolours the
    // category bar and fills 编辑框EX_类目栏背景色.
    const bool secondPage = number <= 10 && ReadUnitInt(Tabs(), PropertyCurrentPage) != 1;
    const PickerTargets& targets = secondPage ? picker.page2 : picker.page1;
    for (const auto label : targets.labels)
        WriteUnitProperty(ui.Unit(label), targets.property, std::int64_t{state.NavColorValue});
    ui.SetContent(targets.box, state.NavColorText);
}

void OnNavPicker1Changed(const EventArgs&) { ApplyPicker(1); }
void OnNavPicker2Changed(const EventArgs&) { ApplyPicker(2); }
void OnNavPicker3Changed(const EventArgs&) { ApplyPicker(3); }
void OnNavPicker4Changed(const EventArgs&) { ApplyPicker(4); }
void OnNavPicker5Changed(const EventArgs&) { ApplyPicker(5); }
void OnNavPicker6Changed(const EventArgs&) { ApplyPicker(6); }
void OnNavPicker7Changed(const EventArgs&) { ApplyPicker(7); }
void OnNavPicker8Changed(const EventArgs&) { ApplyPicker(8); }
void OnNavPicker9Changed(const EventArgs&) { ApplyPicker(9); }
void OnNavPicker10Changed(const EventArgs&) { ApplyPicker(10); }
void OnNavPicker11Changed(const EventArgs&) { ApplyPicker(11); }
void OnNavPicker12Changed(const EventArgs&) { ApplyPicker(12); }
void OnNavPicker13Changed(const EventArgs&) { ApplyPicker(13); }
void OnNavPicker14Changed(const EventArgs&) { ApplyPicker(14); }
void OnNavPicker15Changed(const EventArgs&) { ApplyPicker(15); }
void OnNavPicker16Changed(const EventArgs&) { ApplyPicker(16); }

using HandlerFunction = void (*)(const EventArgs&);
// Handler n - 1 calls ApplyPicker(n). As plain functions they can be called directly at start-up
// and bound by index in Handlers.
constexpr std::array<HandlerFunction, 16> kPickerHandlers{
    OnNavPicker1Changed,  OnNavPicker2Changed,  OnNavPicker3Changed,  OnNavPicker4Changed,
    OnNavPicker5Changed,  OnNavPicker6Changed,  OnNavPicker7Changed,  OnNavPicker8Changed,
    OnNavPicker9Changed,  OnNavPicker10Changed, OnNavPicker11Changed, OnNavPicker12Changed,
    OnNavPicker13Changed, OnNavPicker14Changed, OnNavPicker15Changed, OnNavPicker16Changed,
};

// Pickers 11 to 16 serve page 2 only.
void OnNavPageChanged(const EventArgs&)
{
    const auto page = ReadUnitInt(Tabs(), PropertyCurrentPage);
    // Any other page leaves the pickers' visibility unchanged.
    if (page != 1 && page != 2)
        return;
    for (std::size_t n = 11; n <= 16; ++n)
        ui.SetVisible(kPickers[n - 1].name, page == 2);
}

void OnNavPreviousPage(const EventArgs&)
{
    // The page handler is called directly after the write, so picker visibility follows the new
    // page.
    WriteUnitProperty(Tabs(), PropertyCurrentPage, 1);
    OnNavPageChanged({});
}

void OnNavNextPage(const EventArgs&)
{
    WriteUnitProperty(Tabs(), PropertyCurrentPage, 2);
    OnNavPageChanged({});
}

void InitNavigationWindow(const EventArgs&)
{
    // With page 1 shown, every handler runs once, so page-1 targets and all targets of pickers 11
    // to 16 take the pickers' starting colours.
    WriteUnitProperty(Tabs(), PropertyCurrentPage, 1);
    for (const auto handler : kPickerHandlers)
        handler({});
    // The second-level and sub-category columns start in colours of their own.
    WriteUnitProperty(Tabs(), PropertyCurrentPage, 2);
    // Pickers 1 and 6 are recoloured while page 2 is shown, so handlers 1 to 10 then write page-2
    // targets only; page-1 boxes keep the colours written above.
    WriteUnitProperty(ui.Unit("颜色选择器1"), PropertyColor, 0x00FFA8FF);
    WriteUnitProperty(ui.Unit("颜色选择器6"), PropertyColor, 0x00C0C0C0);
    for (std::size_t n = 1; n <= 10; ++n)
        kPickerHandlers[n - 1]({});
    // Back to page 1, which also hides pickers 11 to 16 again.
    WriteUnitProperty(Tabs(), PropertyCurrentPage, 1);
    OnNavPageChanged({});
    // Items 1 to 3 are font faces; item 4 opens the font dialog (see OnNavFontChosen).
    for (const auto item : kNavFontItems)
        AddComboItem(FontList(), Utf8ToGbk(item));
    // Written after the picker pass; picker 6 on page 1 recolours 标签_类目2 too and would otherwise
    // cover this colour.
    WriteUnitProperty(ui.Unit("标签_类目2"), PropertyBackColor, 0x000080FF);
}

// The bar's height, and the drop-down columns stacked under it.
void OnNavBarHeightChanged(const EventArgs&)
{
    // The spare 标签_类目5 is included, so it already has the bar's height when it is shown.
    for (const auto label :
         {"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4", "标签_类目5"})
        WriteUnitProperty(ui.Unit(label), PropertyHeight, WholeNumber("编辑框EX_导航高度"));
    const auto bottom = [](std::string_view label) {
        return ReadUnitInt(ui.Unit(label), PropertyTop) + ReadUnitInt(ui.Unit(label), PropertyHeight);
    };
    // Walks kFirstLevelColumn top-down, each label's top being the previous label's bottom. For
    // example, 所有分类 at top 0 and 30 high puts 一级分类1 at 30; if that is 25 high, 一级分割线1 lands at 55.
    std::string_view above = "标签_所有分类";
    for (const auto label : kFirstLevelColumn) {
        WriteUnitProperty(ui.Unit(label), PropertyTop, bottom(above));
        above = label;
    }
    // Second-level and sub-category rows copy first-level tops, so this must run after the loop
    // above.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kSameTop{{
        {"标签_二级分类1", "标签_一级分类1"},
        {"标签_二级分割线1", "标签_一级分割线1"},
        {"标签_二级分类2", "标签_一级分类2"},
        {"标签_二级分割线2", "标签_一级分割线2"},
        {"标签_二级分类3", "标签_一级分类3"},
        {"标签_子类目1", "标签_一级分类1"},
        {"标签_子类目分割线1", "标签_一级分割线1"},
        {"标签_子类目2", "标签_一级分类2"},
        {"标签_子类目分割线2", "标签_一级分割线2"},
        {"标签_子类目3", "标签_一级分类3"},
    }};
    for (const auto& [label, from] : kSameTop)
        WriteUnitProperty(ui.Unit(label), PropertyTop, ReadUnitInt(ui.Unit(from), PropertyTop));
}

void OnNavFontSizeChanged(const EventArgs&)
{
    for (const auto label : kBarLabels)
        WriteUnitFontField(ui.Unit(label), FontFieldSize, WholeNumber("编辑框EX_字体大小"));
}

void OnNavBoldClicked(const EventArgs&)
{
    const std::int64_t bold = ui.Checked("选择框EX_字体加粗") ? 1 : 0;
    for (const auto label : kBarLabels)
        WriteUnitFontField(ui.Unit(label), FontFieldBold, bold);
}

void OnNavFontChosen(const EventArgs&)
{
    const auto item = ReadUnitInt(FontList(), PropertyCurrentItem);
    // A font face is chosen by name from kNavFontItems, using the 1-based item.
    if (item >= 1 && item <= 3) {
        for (const auto label : kBarLabels)
            WriteUnitFontField(ui.Unit(label), FontFieldName,
                               Utf8ToGbk(kNavFontItems[static_cast<std::size_t>(item - 1)]));
        return;
    }
    // Any other item, including none chosen, changes nothing.
    if (item != 4)
        return;
    const ComponentRef dialog = ui.Unit("通用对话框1");
    if (!OpenCommonDialog(dialog)) {
        // A cancel changes nothing; the box shows the bar's face again instead of "其他…".
        WriteUnitProperty(FontList(), PropertyEditText, ReadUnitFontField(ui.Unit("标签_首页"), FontFieldName));
        return;
    }
    // The labels' face is read back from the list's text below, so they take what the list shows.
    WriteUnitProperty(FontList(), PropertyEditText, ReadUnitText(dialog, PropertyDialogFontName));
    ui.SetContent("编辑框EX_字体大小", ConvertToText(ReadUnitInt(dialog, PropertyDialogFontSize)));
    for (const auto label : kBarLabels)
        WriteUnitFontField(ui.Unit(label), FontFieldName, ReadUnitText(FontList(), PropertyEditText));
    // The dialog's colour becomes the bar labels' background and, through the shared state, the
    // text of 编辑框EX_背景颜色.
    for (const auto label : kBarLabels)
        WriteUnitProperty(ui.Unit(label), PropertyBackColor, ReadUnitInt(dialog, PropertyDialogColor));
    state.NavColorValue = static_cast<std::int32_t>(ReadUnitInt(dialog, PropertyDialogColor));
    ColorToHexText();
    ui.SetContent("编辑框EX_背景颜色", state.NavColorText);
    ui.SetChecked("选择框EX_字体加粗", ReadUnitInt(dialog, PropertyDialogBold) != 0);
    // Both handlers are called directly, so the labels follow the box and checkbox just written.
    OnNavBoldClicked({});
    OnNavFontSizeChanged({});
}

// The triangle's two bytes become two spaces and back: the captions keep their lengths.
void OnNavTriangleClicked(const EventArgs&)
{
    // Ticked means the triangle is removed.
    const bool remove = ui.Checked("选择框EX_类目右侧小三角");
    WriteUnitProperty(ui.Unit("标签_所有分类"), PropertyCaption,
                      Utf8ToGbk(remove ? kNavAllCategoriesPlain : kNavAllCategoriesCaption));
    WriteUnitProperty(ui.Unit("标签_类目2"), PropertyCaption,
                      Utf8ToGbk(remove ? kNavCategory2Plain : kNavCategory2Caption));
}

// Without the all-categories item the bar and the sub-category column move left into
// its place and the spare fifth category fills the right end.
void OnNavHideAllCategoriesClicked(const EventArgs&)
{
    // Adds `by` to the left of every label in kShiftedLabels.
    const auto shift = [](std::int64_t by) {
        for (const auto label : kShiftedLabels)
            WriteUnitProperty(ui.Unit(label), PropertyLeft, ReadUnitInt(ui.Unit(label), PropertyLeft) + by);
    };
    if (ui.Checked("选择框EX_隐藏所有分类")) {
        for (const auto label : kAllCategoriesColumns)
            ui.SetVisible(label, false);
        ui.SetVisible("标签_所有分类", false);
        ui.SetVisible("标签_类目5", true);
        // The spare category copies 类目4's background so the bar's end looks uniform.
        WriteUnitProperty(ui.Unit("标签_类目5"), PropertyBackColor,
                          ReadUnitInt(ui.Unit("标签_类目4"), PropertyBackColor));
        // The shift runs only on a click that changes the tick, and the two branches move by
        // opposite amounts, so repeated clicks bring labels back to where they started.
        shift(-150);
    } else {
        ui.SetVisible("标签_类目5", false);
        ui.SetVisible("标签_所有分类", true);
        for (const auto label : kAllCategoriesColumns)
            ui.SetVisible(label, true);
        shift(150);
    }
}

void ShowNavigationHelp(const EventArgs&) { ShowKitNotice(kNavHelp, StylePlain, kNavHelpTitle); }

// One placeholder word filled `times` times from the same byte position with the same value.
void FillTimes(TemplateFill& css, std::string_view utf8Word, std::int64_t from, int times, std::string_view value)
{
    // The word is converted once; with times 0 nothing is filled.
    const TextValue word = Utf8ToGbk(utf8Word);
    for (int i = 0; i < times; ++i)
        css.Fill(word, value, from);
}

// One colour placeholder: its UTF-8 word, the byte position each fill starts from, how many fills,
// and the box that gives the value.
struct ColourFill {
    std::string_view word;
    std::int64_t from;
    int times;
    std::string_view box;
};
// The colour boxes, in the order they are filled.
constexpr std::array<ColourFill, 25> kColourFills{{
    {"类目栏背景色", 300, 9, "编辑框EX_类目栏背景色"},
    {"类目栏滑过背景色", 500, 1, "编辑框EX_滑过类目栏背景色"},
    {"类目栏文本色", 500, 1, "编辑框EX_类目栏文本色"},
    {"所有分类背景色", 500, 1, "编辑框EX_所有分类背景色"},
    {"所有分类滑过背景色", 500, 1, "编辑框EX_滑过所有分类背景色"},
    {"所有分类文本色", 500, 1, "编辑框EX_所有分类文本色"},
    {"所有分类滑过文本色", 500, 1, "编辑框EX_滑过所有分类文本色"},
    {"当前页背景色", 500, 2, "编辑框EX_当前页背景色"},
    {"当前页文本色", 500, 1, "编辑框EX_当前页文本色"},
    {"一级背景色", 500, 4, "编辑框EX_一级分类背景色"},
    {"一级分割线色", 500, 1, "编辑框EX_一级分割线色"},
    {"一级文本色", 500, 1, "编辑框EX_一级分类文本色"},
    {"一级滑过文本色", 500, 1, "编辑框EX_滑过一级分类文本色"},
    {"一级滑过背景色", 500, 1, "编辑框EX_滑过一级分类背景色"},
    {"二级背景色", 500, 2, "编辑框EX_二级分类背景色"},
    {"二级分割线色", 500, 1, "编辑框EX_二级分割线色"},
    {"二级文本色", 500, 1, "编辑框EX_二级分类文本色"},
    {"二级滑过文本色", 500, 1, "编辑框EX_滑过二级分类文本色"},
    {"二级滑过背景色", 500, 1, "编辑框EX_滑过二级分类背景色"},
    {"子类目背景色", 500, 1, "编辑框EX_子类目背景色"},
    {"子类目分割线色", 500, 1, "编辑框EX_子类目分割线色"},
    {"子类目文本色", 500, 1, "编辑框EX_子类目文本色"},
    {"子类目滑过文本色", 500, 1, "编辑框EX_滑过子类目文本色"},
    {"子类目滑过背景色", 500, 1, "编辑框EX_滑过子类目背景色"},
    {"类目栏滑过文本色", 500, 1, "编辑框EX_滑过类目栏文本色"},
}};

// The navigation-bar CSS from the window's settings as they stand, onto the clipboard.
void GenerateNavigationCss(const EventArgs&)
{
    // Every fill below goes in sequence, so placeholders that share a word (such as the two 粗细
    // fills) are filled in the order written.
    TemplateFill css(Utf8ToGbk(kNavigationCssTemplate));
    FillTimes(css, "导航高", 220, 2, ui.Content("编辑框EX_导航高度"));
    FillTimes(css, "字号", 300, 1, ui.Content("编辑框EX_字体大小"));
    FillTimes(css, "字体", 400, 1, ReadUnitText(FontList(), PropertyEditText));
    for (const auto& fill : kColourFills)
        FillTimes(css, fill.word, fill.from, fill.times, ui.Content(fill.box));

    // The popup icons sit half the bar's height less 4 px down.
    const std::int64_t margin = TruncateToInt64(ConvertToNumber(ui.Content("编辑框EX_导航高度")) / 2 - 4);
    // For example, a bar 35 high gives 35 / 2 - 4 = 13.5, cut toward zero to 13, and filled twice.
    FillTimes(css, "外边距", 500, 2, ConvertToText(margin));
    FillTimes(css, "菜单高", 500, 1, ui.Content("编辑框EX_下拉菜单高度"));
    const std::string_view weight = ui.Checked("选择框EX_字体加粗") ? kNavWeightBold : kNavWeightNormal;
    FillTimes(css, "粗细", 300, 1, weight);
    FillTimes(css, "粗细", 400, 1, weight);
    // An unticked box fills the placeholder with nothing.
    FillTimes(css, "去掉小三角", 1000, 1, ui.Checked("选择框EX_类目右侧小三角") ? kRemoveTriangleRule : "");
    FillTimes(css, "进入特效", 1000, 1, ui.Checked("选择框EX_鼠标进入特效") ? kEntryEffectRules : "");
    // A ticked box fills all four places with kNavBorderPrefix followed by the border colour box's
    // text.
    const TextValue border = ui.Checked("选择框EX_下拉菜单边框色")
                                 ? JoinTexts({kNavBorderPrefix, ui.Content("编辑框EX_下拉菜单边框色")})
                                 : TextValue(kNavNoBorder);
    FillTimes(css, "下拉菜单", 1000, 4, border);
    FillTimes(css, "隐藏所有分类", 2000, 1, ui.Checked("选择框EX_隐藏所有分类") ? kHideAllCategoriesRule : "");
    SetClipboardText(css.Text());
}

std::vector<HandlerBinding> Handlers()
{
    std::vector<HandlerBinding> bindings{
        {"", EventWindowCreated, InitNavigationWindow},
        {"选择夹EX1", EventPageChanged, OnNavPageChanged},
        {"按钮EX_上一页", EventClicked, OnNavPreviousPage},
        {"按钮EX_下一页", EventClicked, OnNavNextPage},
        {"编辑框EX_导航高度", EventContentChanged, OnNavBarHeightChanged},
        {"编辑框EX_字体大小", EventContentChanged, OnNavFontSizeChanged},
        {"选择框EX_字体加粗", EventClicked, OnNavBoldClicked},
        {"组合框EX_字体选择", EventItemChosen, OnNavFontChosen},
        {"选择框EX_类目右侧小三角", EventClicked, OnNavTriangleClicked},
        {"选择框EX_隐藏所有分类", EventClicked, OnNavHideAllCategoriesClicked},
        {"按钮EX_使用说明", EventClicked, ShowNavigationHelp},
        {"按钮EX_生成代码", EventClicked, GenerateNavigationCss},
    };
    // Picker n is bound to handler n - 1, so kPickers and kPickerHandlers must stay in the same
    // order.
    for (std::size_t n = 1; n <= kPickers.size(); ++n)
        bindings.push_back({std::string(kPickers[n - 1].name), EventColorChanged, kPickerHandlers[n - 1]});
    return bindings;
}

}  // namespace

// Reads state.NavColorValue and writes state.NavColorText; callers set the value first and read
// the text afterwards.
void ColorToHexText() { state.NavColorText = HexColorFromBgr(state.NavColorValue); }

const WindowClass NavigationStyleWindow{"NavigationStyleWindow", "layouts/navigation_style.json", Handlers};
