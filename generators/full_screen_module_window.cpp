#include "generators/full_screen_module_window.h"

#include "generators/templates/full_screen_module_templates.h"
#include "generators/window_state.h"
#include "generators/window_support.h"
#include "platform/fill.h"
#include "platform/http.h"
#include "platform/image_size.h"
#include "platform/system.h"
#include "platform/temp_pictures.h"

#include <limits>

using namespace platform;

namespace {

// Kinds of code in 组合框EX_代码来源.
constexpr std::int64_t kSourcePicture = 1;
constexpr std::int64_t kSourceSlicedTable = 2;
constexpr std::int64_t kSourceOther = 3;

constexpr WindowControls ui{FullScreenModuleWindow};
FullScreenModuleGlobals& state = Globals.fullScreenModule;

// Whether the sizes the conversion put into the size boxes can be used.
enum class Conversion { Done, PictureUnreadable, TableUnreadable };

// a - b, held at the ends of the 64-bit range instead of wrapping.
std::int64_t Difference(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}

// The code box holds a picture address: download it, measure it through a temporary
// file and wrap the address in an img element.
Conversion ConvertPicture()
{
    const ByteSet picture = HttpReadFile(ui.Content("编辑框EX_代码"));
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (const TextValue file = WriteTemporaryPicture("temp_image.jpg", picture); !file.empty()) {
        width = GetImageWidth(file);
        height = GetImageHeight(file);
    }
    ui.SetContent("编辑框EX_模块宽度", ConvertToText(width));
    ui.SetContent("编辑框EX_模块高度", ConvertToText(height));
    RemoveTemporaryPicture("temp_image.jpg");
    state.FullScreenContent = "<p><img src=\"" + ui.Content("编辑框EX_代码") + "\" /> </p>";
    return width > 0 && height > 0 ? Conversion::Done : Conversion::PictureUnreadable;
}

// The code box holds a sliced picture's HTML: keep its first table and read the width
// and height from the opening tag's quoted width, height and border attributes.
Conversion ConvertSlicedTable()
{
    const TextValue code = ui.Content("编辑框EX_代码");
    const std::int64_t tableStart = FindText(code, "<table ");
    const std::int64_t tableEnd = FindText(code, "</table>");
    TextValue table = GetTextMiddle(code, tableStart, (tableEnd - tableStart) + 8);
    const std::int64_t w = FindText(table, " width=");
    const std::int64_t h = FindText(table, " height=");
    const std::int64_t d = FindText(table, " border=");
    const TextValue width = GetTextMiddle(table, w + 8, h - w - 9);
    const TextValue height = GetTextMiddle(table, h + 9, d - h - 10);
    ui.SetContent("编辑框EX_模块宽度", width);
    ui.SetContent("编辑框EX_模块高度", height);
    state.FullScreenContent = std::move(table);
    const bool found = tableStart > 0 && tableEnd > 0 && IsUnsignedDigits(width) && IsUnsignedDigits(height);
    return found ? Conversion::Done : Conversion::TableUnreadable;
}

// Turns the code box into the module content by the chosen kind of code; the picture
// and table kinds also fill the size boxes.
Conversion ConvertCode()
{
    switch (ReadUnitInt(ui.Unit("组合框EX_代码来源"), PropertyCurrentItem)) {
    case kSourcePicture: return ConvertPicture();
    case kSourceSlicedTable: return ConvertSlicedTable();
    case kSourceOther: state.FullScreenContent = ui.Content("编辑框EX_代码"); return Conversion::Done;
    default: return Conversion::Done;
    }
}

void InitFullScreenWindow(const EventArgs&)
{
    for (const auto& edition : kFullScreenEditions)
        AddComboItem(ui.Unit("组合框EX_店铺版本"), Utf8ToGbk(edition.name));
    WriteUnitProperty(ui.Unit("组合框EX_店铺版本"), PropertyCurrentItem, 1);
    for (const auto source : kFullScreenSources)
        AddComboItem(ui.Unit("组合框EX_代码来源"), Utf8ToGbk(source));
}

void GenerateFullScreenCode(const EventArgs&)
{
    const Conversion converted = ConvertCode();

    const std::int64_t source = ReadUnitInt(ui.Unit("组合框EX_代码来源"), PropertyCurrentItem);
    if (source < kSourcePicture || source > kSourceOther) {
        ShowSystemNotice("请选择全屏类型！", StyleInformation, "提示 :");
        return;
    }
    if (ui.Content("编辑框EX_代码").empty()) {
        ShowSystemNotice("亲还没输入代码就想有奇迹发生啊！", StyleInformation, "提示 :");
        return;
    }
    if (converted == Conversion::PictureUnreadable) {
        ShowSystemNotice("图片读取失败，请检查图片地址是否正确！", StyleInformation, "提示 :");
        return;
    }
    if (converted == Conversion::TableUnreadable) {
        ShowSystemNotice("无法读取切片表格的宽度和高度，请检查代码！", StyleInformation, "提示 :");
        return;
    }
    const TextValue widthText = ui.Content("编辑框EX_模块宽度");
    const TextValue heightText = ui.Content("编辑框EX_模块高度");
    if (heightText == "高度"_gbk || widthText == "宽度"_gbk) {
        ShowSystemNotice("请设置修改模块宽度和高度！", StyleInformation, "提示 :");
        return;
    }
    // The list always keeps a choice; should it ever lose it, keep the clipboard.
    const FullScreenEdition* chosen = ChosenRow(ui.Unit("组合框EX_店铺版本"), kFullScreenEditions);
    if (!chosen)
        return;

    // Widths and heights in template order; the outer block (the first "高度") is
    // lowered by the gap so that the module closes up on what follows it.
    TemplateFill code(Utf8ToGbk(kFullScreenModuleTemplate));
    const std::int64_t outerHeight = Difference(ConvertToInt(heightText), ConvertToInt(ui.Content("编辑框EX_间隙")));
    for (int pass = 1; pass <= 3; ++pass) {
        if (pass < 3)
            code.Fill("宽度"_gbk, widthText);
        if (pass == 1)
            code.Fill("高度"_gbk, ConvertToText(outerHeight));
        code.Fill("高度"_gbk, heightText);
    }

    // The inner box sits at "left:-扩展px", half the excess width to the left. A
    // module narrower than the area moves right instead: its "-" and the sign of the
    // extension cancel, so "-扩展" becomes the plain distance.
    const std::int64_t extension = Difference(ConvertToInt(widthText), chosen->versionWidth) / 2;
    code.Fill("版本宽"_gbk, ConvertToText(static_cast<std::int64_t>(chosen->versionWidth)));
    if (extension < 0)
        code.Fill("-扩展"_gbk, ConvertToText(-extension));
    else
        code.Fill("扩展"_gbk, ConvertToText(extension));
    code.Fill("添加代码"_gbk, state.FullScreenContent);

    // The message says the code is already on the clipboard.
    SetClipboardText(code.Text());
    ShowKitNotice(chosen->doneMessage, StylePlain, "提示 :");
}

void ClearFullScreenBoxes(const EventArgs&)
{
    ui.SetContent("编辑框EX_代码", TextValue{});
    ui.SetContent("编辑框EX_模块宽度", "宽度"_gbk);
    ui.SetContent("编辑框EX_模块高度", "高度"_gbk);
}

void ShowFullScreenHelp(const EventArgs&) { ShowKitNotice(kFullScreenHelp, StyleOkCancel, "使用说明 :"); }

std::vector<HandlerBinding> Handlers()
{
    return {
        {"", EventWindowCreated, InitFullScreenWindow},
        {"编辑框EX_代码", EventContentChanged, [](const EventArgs&) { ConvertCode(); }},
        {"按钮EX_生成代码", EventClicked, GenerateFullScreenCode},
        {"按钮EX_清除", EventClicked, ClearFullScreenBoxes},
        {"按钮EX_使用说明", EventClicked, ShowFullScreenHelp},
    };
}

}  // namespace

const WindowClass FullScreenModuleWindow{"FullScreenModuleWindow", "layouts/full_screen_module.json", Handlers};
