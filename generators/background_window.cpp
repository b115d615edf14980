/*
 * Builds the shop-background CSS rule. Creating the window fills the layout list from
 * kBackgroundLayouts and selects its first item. The generate button then fills the chosen
 * layout's CSS template with the address box's text and copies the result to the clipboard. The
 * help button shows kBackgroundHelp.
 */
#include "generators/background_window.h"

#include "generators/templates/background_templates.h"
#include "generators/window_support.h"
#include "platform/fill.h"
#include "platform/system.h"

using namespace platform;

namespace {

constexpr WindowControls ui{BackgroundWindow};

ComponentRef LayoutList() { return ui.Unit("组合框EX1"); }

void InitBackgroundWindow(const EventArgs&)
{
    for (const auto& layout : kBackgroundLayouts)
        AddComboItem(LayoutList(), Utf8ToGbk(layout.name));
    // List items count from 1, so this selects the first layout and ChosenRow has a row to return
    // from the start.
    WriteUnitProperty(LayoutList(), PropertyCurrentItem, 1);
}

void GenerateBackgroundCss(const EventArgs&)
{
    // The list cannot be left without a choice; should it ever be, keep the clipboard.
    const BackgroundLayout* layout = ChosenRow(LayoutList(), kBackgroundLayouts);
    if (!layout)
        return;
    TemplateFill css(Utf8ToGbk(layout->cssTemplate));
    css.Fill("地址"_gbk, ui.Content("编辑框EX_地址"));
    SetClipboardText(css.Text());
}

void ShowBackgroundHelp(const EventArgs&) { ShowKitNotice(kBackgroundHelp, StylePlain, "帮助说明 :"); }

// Each binding names a control (empty for the window itself), an event and its handler. A click in
// the address box selects all of its text.
std::vector<HandlerBinding> Handlers()
{
    return {
        {"", EventWindowCreated, InitBackgroundWindow},
        {"按钮EX_生成代码", EventClicked, GenerateBackgroundCss},
        {"按钮EX_使用说明", EventClicked, ShowBackgroundHelp},
        {"编辑框EX_地址", EventLeftButtonDown, [](const EventArgs&) { SelectAllText(ui.Unit("编辑框EX_地址")); }},
    };
}

}  // namespace

const WindowClass BackgroundWindow{"BackgroundWindow", "layouts/background.json", Handlers};
