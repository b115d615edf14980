// What every window's handlers share: the controls of one window by name, the states
// they read and write, notices in a message box, and selecting a box's whole text.
// Texts here are GBK like every control's, except where a parameter says UTF-8 (the
// constants of generators/templates/ and of the window files).
#pragma once

#include "platform/controls.h"
#include "platform/text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A control's edit text, check state and visibility.
platform::TextValue Content(platform::ComponentRef control);
void SetContent(platform::ComponentRef control, std::string_view text);
bool Checked(platform::ComponentRef control);
void SetChecked(platform::ComponentRef control, bool checked);
void SetVisible(platform::ComponentRef control, bool visible);

// The row of `table` that a list's chosen item (1-based) names; nullptr when no item is
// chosen or the item lies past the table.
template <typename Row, std::size_t N>
const Row* ChosenRow(platform::ComponentRef list, const std::array<Row, N>& table)
{
    const std::int64_t item = platform::ReadUnitInt(list, platform::PropertyCurrentItem);
    if (item < 1 || item > static_cast<std::int64_t>(N))
        return nullptr;
    return &table[static_cast<std::size_t>(item - 1)];
}

// The controls of one window: each window file holds one, bound to its window class,
// and reads and writes its controls by name (`ui.Content("编辑框EX_代码")`). A name
// the layout lacks is a fatal error, as for platform::Unit.
class WindowControls {
public:
    constexpr explicit WindowControls(const platform::WindowClass& window) : window_(&window) {}

    platform::ComponentRef Unit(std::string_view name) const;
    // The first control bearing `tag` (see platform::GetComponentByTag), of that kind.
    platform::ComponentRef ByTag(std::int64_t tag, platform::ControlKind kind) const;

    platform::TextValue Content(std::string_view name) const { return ::Content(Unit(name)); }
    void SetContent(std::string_view name, std::string_view text) const { ::SetContent(Unit(name), text); }
    bool Checked(std::string_view name) const { return ::Checked(Unit(name)); }
    void SetChecked(std::string_view name, bool checked) const { ::SetChecked(Unit(name), checked); }
    void SetVisible(std::string_view name, bool visible) const { ::SetVisible(Unit(name), visible); }

private:
    const platform::WindowClass* window_;
};

// Notices: a text and a title written in UTF-8, shown in GBK. The kit's skinned box
// (platform::ShowKitMessageBox) and the system box (platform::ShowMessageBox, where an
// empty title shows "信息："), each with the style given (platform::StylePlain, ...).
void ShowKitNotice(std::string_view utf8Text, int style, std::string_view utf8Title);
void ShowSystemNotice(std::string_view utf8Text, int style, std::string_view utf8Title = {});

// Selects the whole text of a skinned edit box, so that a paste replaces it.
void SelectAllText(platform::ComponentRef box);
