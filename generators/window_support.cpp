#include "generators/window_support.h"

#include "platform/system.h"

using namespace platform;

TextValue Content(ComponentRef control) { return ReadUnitText(control, PropertyContent); }

void SetContent(ComponentRef control, std::string_view text)
{
    WriteUnitProperty(control, PropertyContent, TextValue(text));
}

bool Checked(ComponentRef control) { return ReadUnitInt(control, PropertyChecked) != 0; }

void SetChecked(ComponentRef control, bool checked)
{
    WriteUnitProperty(control, PropertyChecked, std::int64_t{checked ? 1 : 0});
}

void SetVisible(ComponentRef control, bool visible)
{
    WriteUnitProperty(control, PropertyVisible, std::int64_t{visible ? 1 : 0});
}

ComponentRef WindowControls::Unit(std::string_view name) const { return platform::Unit(*window_, name); }

ComponentRef WindowControls::ByTag(std::int64_t tag, ControlKind kind) const
{
    return GetComponentByTag(*window_, tag, kind);
}

void ShowKitNotice(std::string_view utf8Text, int style, std::string_view utf8Title)
{
    ShowKitMessageBox(Utf8ToGbk(utf8Text), style, Utf8ToGbk(utf8Title));
}

void ShowSystemNotice(std::string_view utf8Text, int style, std::string_view utf8Title)
{
    ShowMessageBox(Utf8ToGbk(utf8Text), style, Utf8ToGbk(utf8Title));
}

void SelectAllText(ComponentRef box)
{
    auto lastLine = EditLineCount(box);
    SetEditSelection(box, 0, EditLineEnd(box, lastLine) + 1);
}
