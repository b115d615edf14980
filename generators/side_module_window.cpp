#include "generators/side_module_window.h"

#include "generators/templates/side_module_templates.h"
#include "generators/window_support.h"
#include "platform/fill.h"
#include "platform/system.h"

using namespace platform;

namespace {

constexpr WindowControls ui{SideModuleWindow};

ComponentRef SideList() { return ui.Unit("组合框EX1"); }
ComponentRef SideLabel() { return ui.Unit("标签EX1"); }
ComponentRef SidewaysBox() { return ui.Unit("编辑框EX_左右"); }
ComponentRef DownBox() { return ui.Unit("编辑框EX_向下"); }
ComponentRef CodeBox() { return ui.Unit("编辑框EX_代码"); }

bool LeftSideChosen() { return ReadUnitInt(SideList(), PropertyCurrentItem) == 1; }

// The opposite of a whole number, worked on the digits so no length overflows:
// "300" -> "-300", "-300" -> "300", "+5" -> "-5"; leading zeros go and zero stays "0".
TextValue Negated(std::string_view number)
{
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    const auto firstSignificant = number.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos)
        return "0";
    number.remove_prefix(firstSignificant);
    return negative ? TextValue(number) : JoinTexts({"-", number});
}

void InitSideModuleWindow(const EventArgs&)
{
    AddComboItem(SideList(), Utf8ToGbk(kSideLeft));
    AddComboItem(SideList(), Utf8ToGbk(kSideRight));
    WriteUnitProperty(SideList(), PropertyCurrentItem, 1);
    SetContent(DownBox(), Utf8ToGbk(kSideOffsetDown));
    SetContent(SidewaysBox(), Utf8ToGbk(kSideOffsetLeft));
}

// The label's wording and the sideways offset follow the chosen side; a typed offset is replaced.
void OnSideChanged(const EventArgs&)
{
    const bool left = LeftSideChosen();
    WriteUnitProperty(SideLabel(), PropertyCaption, Utf8ToGbk(left ? kSideLabelLeft : kSideLabelRight));
    SetContent(SidewaysBox(), Utf8ToGbk(left ? kSideOffsetLeft : kSideOffsetRight));
}

void GenerateSideModuleCode(const EventArgs&)
{
    // The hint the box opens with is no code: it counts as an empty box.
    const TextValue code = Content(CodeBox());
    if (GetTextLength(code) < kSideMinCodeLength || code.empty() || code == Utf8ToGbk(kSideCodeHint)) {
        ShowKitNotice(kSideTooShort, StylePlain, "提示 :");
        return;
    }

    TextValue sideways = TrimBothEnds(Content(SidewaysBox()));
    const TextValue down = TrimBothEnds(Content(DownBox()));
    if (!IsSignedDigits(sideways) || !IsSignedDigits(down)) {
        ShowKitNotice(kSideNotWholeNumber, StylePlain, "提示 :");
        return;
    }
    // The left side shifts the block the other way from the page's centre line.
    if (LeftSideChosen())
        sideways = Negated(sideways);

    TemplateFill wrapper(Utf8ToGbk(kSideModuleTemplate));
    wrapper.Fill("左右"_gbk, sideways, kSideFillStartHorizontal);
    wrapper.Fill("向下"_gbk, down, kSideFillStartDown);
    wrapper.Fill("代码"_gbk, code, kSideFillStartCode);
    SetClipboardText(wrapper.Text());
    ShowKitNotice(kSideCopied, StylePlain, "温馨提示 :");
}

void ClearSideModuleCode(const EventArgs&) { SetContent(CodeBox(), TextValue{}); }

void ShowSideModuleHelp(const EventArgs&) { ShowKitNotice(kSideHelp, StylePlain, "使用说明 :"); }

std::vector<HandlerBinding> Handlers()
{
    return {
        {"", EventWindowCreated, InitSideModuleWindow},
        {"组合框EX1", EventTextChanged, OnSideChanged},
        {"按钮EX_生成代码", EventClicked, GenerateSideModuleCode},
        {"按钮EX_清空代码", EventClicked, ClearSideModuleCode},
        {"按钮EX1", EventClicked, ShowSideModuleHelp},
    };
}

}  // namespace

const WindowClass SideModuleWindow{"SideModuleWindow", "layouts/side_module.json", Handlers};
