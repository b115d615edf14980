#include "generators/side_module_window.h"

#include "generators/templates/side_module_templates.h"
#include "platform/fill.h"
#include "platform/system.h"

#include <algorithm>

using namespace platform;

namespace {

ComponentRef SideList() { return Unit(SideModuleWindow, "组合框EX1"); }
ComponentRef SideLabel() { return Unit(SideModuleWindow, "标签EX1"); }
ComponentRef SidewaysBox() { return Unit(SideModuleWindow, "编辑框EX_左右"); }
ComponentRef DownBox() { return Unit(SideModuleWindow, "编辑框EX_向下"); }
ComponentRef CodeBox() { return Unit(SideModuleWindow, "编辑框EX_代码"); }

bool LeftSideChosen() { return ReadUnitInt(SideList(), PropertyCurrentItem) == 1; }

void Tell(std::string_view utf8Text, std::string_view utf8Title)
{
    ShowKitMessageBox(Utf8ToGbk(utf8Text), 0, Utf8ToGbk(utf8Title));
}

// A whole number in ASCII digits with at most one leading sign: "580", "+5", "-300".
bool IsWholeNumber(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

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

void OnCreated(const EventArgs&)
{
    AddComboItem(SideList(), Utf8ToGbk(kSideLeft));
    AddComboItem(SideList(), Utf8ToGbk(kSideRight));
    WriteUnitProperty(SideList(), PropertyCurrentItem, 1);
    WriteUnitProperty(DownBox(), PropertyContent, Utf8ToGbk(kSideOffsetDown));
    WriteUnitProperty(SidewaysBox(), PropertyContent, Utf8ToGbk(kSideOffsetLeft));
}

// The label's wording and the sideways offset follow the chosen side; a typed offset is replaced.
void OnSideChanged(const EventArgs&)
{
    const bool left = LeftSideChosen();
    WriteUnitProperty(SideLabel(), PropertyCaption, Utf8ToGbk(left ? kSideLabelLeft : kSideLabelRight));
    WriteUnitProperty(SidewaysBox(), PropertyContent, Utf8ToGbk(left ? kSideOffsetLeft : kSideOffsetRight));
}

void OnGenerate(const EventArgs&)
{
    // The hint the box opens with is no code: it counts as an empty box.
    const TextValue code = ReadUnitText(CodeBox(), PropertyContent);
    if (GetTextLength(code) < kSideMinCodeLength || code.empty() || code == Utf8ToGbk(kSideCodeHint)) {
        Tell(kSideTooShort, "提示 :");
        return;
    }

    TextValue sideways = TrimBothEnds(ReadUnitText(SidewaysBox(), PropertyContent));
    const TextValue down = TrimBothEnds(ReadUnitText(DownBox(), PropertyContent));
    if (!IsWholeNumber(sideways) || !IsWholeNumber(down)) {
        Tell(kSideNotWholeNumber, "提示 :");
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
    Tell(kSideCopied, "温馨提示 :");
}

void OnClear(const EventArgs&) { WriteUnitProperty(CodeBox(), PropertyContent, TextValue{}); }

void OnHelp(const EventArgs&) { Tell(kSideHelp, "使用说明 :"); }

std::vector<HandlerBinding> Handlers()
{
    return {
        {"", EventWindowCreated, OnCreated},
        {"组合框EX1", EventTextChanged, OnSideChanged},
        {"按钮EX_生成代码", EventClicked, OnGenerate},
        {"按钮EX_清空代码", EventClicked, OnClear},
        {"按钮EX1", EventClicked, OnHelp},
    };
}

}  // namespace

const WindowClass SideModuleWindow{"SideModuleWindow", "layouts/side_module.json", Handlers};
