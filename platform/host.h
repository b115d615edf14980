// The outside world behind one interface: the Qt GUI or the test host.
#pragma once

#include "platform/controls.h"
#include "platform/model.h"
#include "platform/text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum class MessageBoxKind {
    System,  // the system box: no title gives "信息："
    Kit,     // the skinned kit's box
};

struct MenuEntry {
    TextValue caption;
    TextValue shortcut;
};

// What the font dialog shows and gives back.
struct FontChoice {
    TextValue face;
    std::int64_t points = 0;
    bool bold = false;
    std::int64_t color = 0;  // 0x00BBGGRR
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

class Host {
public:
    virtual ~Host() = default;

    // The model built a window (hidden). The host makes its view.
    virtual void WindowCreated(Window& w) = 0;
    // Show a built window for the first time.
    virtual void ShowWindow(Window& w) = 0;
    // Bring an open window to the front, restoring it when minimised.
    virtual void ActivateWindow(Window& w) = 0;
    virtual void MinimiseWindow(Window& w) = 0;
    // The model destroyed a window; the host drops its view.
    virtual void WindowDestroyed(Window& w) = 0;
    // A control was made (CopyComponent) or removed at run time.
    virtual void ControlCreated(Window& w, Control& c) = 0;
    virtual void ControlDestroyed(Window& w, Control& c) = 0;
    // A property changed by the program: mirror it without raising events.
    virtual void PropertyChanged(Window& w, Control& c, PropertyIndex p) = 0;
    // The item list of a combo box changed.
    virtual void ItemsChanged(Window& w, Control& c) = 0;
    // Select characters start..end (0-based, end exclusive, clamped) of an edit box.
    virtual void SelectText(Window& w, Control& c, std::int64_t start, std::int64_t end) = 0;
    // Start (period above 0: first tick one period from now) or stop (0) a timer
    // control's ticks; each tick comes back through TimerTicked. A window's timers go
    // with it.
    virtual void SetTimer(Window& w, Control& c, std::int64_t periodMs) = 0;

    // Modal boxes. A message box shows MessageBoxLookOf(style) and returns the answer
    // of the button that ended it, or its close answer.
    virtual int MessageBox(MessageBoxKind kind, const TextValue& text, int style, const TextValue& title) = 0;
    // The run time's fatal error box ("错误").
    virtual void FatalErrorBox(const TextValue& text) = 0;
    // Returns the text the user confirmed, or nothing when cancelled.
    virtual std::optional<TextValue> InputBox(const TextValue& prompt, const TextValue& title,
                                              const TextValue& initial) = 0;
    // A popup menu at screen position x, y; returns the index of the chosen entry.
    virtual std::optional<std::size_t> PopupMenu(Window& w, const std::vector<MenuEntry>& entries, std::int64_t x,
                                                 std::int64_t y) = 0;

    virtual void SetClipboardText(const TextValue& text) = 0;
    virtual void OpenUrl(const TextValue& address) = 0;
    virtual std::int64_t MouseX() = 0;
    virtual std::int64_t MouseY() = 0;

    // Runs until Quit is called. Returns at once if Quit came first.
    virtual void RunLoop() = 0;
    virtual void Quit() = 0;

    // ---- Screen pixels ----
    // The 0x00BBGGRR colour of the screen pixel at global x, y, or nothing when it
    // cannot be read (no screen there, or a display that gives no pixels out).
    virtual std::optional<std::int64_t> ScreenPixel(std::int64_t x, std::int64_t y) = 0;

    // ---- Tool tips and the embedded browser ----
    // The control's tool tip (Control::toolTip) was given or replaced.
    virtual void ToolTipChanged(Window& w, Control& c) = 0;
    // A browser control starts loading `address`, an http or https address that
    // BrowserNavigate checked; returns at once, also while a page is still loading.
    // True when the page has yet to answer (or waits for the browser to come): the
    // control is busy then (BrowserIsBusy), and the host calls BrowserReady once it can
    // load again.
    virtual bool NavigateBrowser(Window& w, Control& c, const TextValue& address) = 0;

    // ---- The font dialog ----
    // Shows the modal font dialog starting at `current`; the user's choice, or nothing
    // when cancelled.
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& current) = 0;

    // ---- Dragging a control (SendUnitMessage) ----
    // The system's move loop: while the left button stays down the control follows the
    // pointer's displacement, its PropertyLeft/PropertyTop written through the model;
    // no handler runs meanwhile. Returns when the button is released, at once when it
    // is not held.
    virtual void DragControl(Window& w, Control& c) = 0;
};

// ---- The user's actions, fed back by a host. Each updates the model first (telling
// the host what changed), then raises the event, then closes windows whose
// destruction a handler asked for. ----

void FireEvent(ComponentRef c, EventNumber e, EventArgs args = {});
void UserEditedContent(ComponentRef c, const TextValue& content);  // EventContentChanged
// The item's text becomes the edit text; EventTextChanged (when the item changed), then
// EventItemChosen.
void UserChoseItem(ComponentRef c, std::int64_t item);
// Typing into an editable combo box's edit field: raises nothing.
void UserTypedEditText(ComponentRef c, const TextValue& text);
// A check box's new state, or a radio button picked (which clears the others of its
// group); then EventClicked.
void UserToggledCheck(ComponentRef c, bool checked);
// A colour confirmed in a colour picker's dialog, also the colour it had: EventColorChanged.
void UserPickedColor(ComponentRef c, std::int64_t bgr);
void UserChangedPage(ComponentRef c, std::int64_t page);
void UserClickedCaptionButton(WindowId w, std::int64_t button);  // then the skin's action
void UserClosedWindow(WindowId w);
// The window system minimised or restored a window on its own (not through the skin).
void UserChangedWindowState(WindowId w, bool minimised);
// A timer's tick: EventTimer, unless the timer is stopped, its window is gone, or a
// tick's handler of the same timer is still running (a tick due meanwhile is dropped).
void TimerTicked(ComponentRef timer);
// A browser control's browser is still being made: the host says so as it makes the
// control's view (a browser control it says nothing of can load from the start), and
// the control is busy (BrowserIsBusy) until BrowserReady.
void BrowserBusy(ComponentRef browser);
// The browser control can load again: its browser came, or its place shows that none
// can be made, or the page it was given last has answered. Raises
// EventBrowserReady when it was busy, unless its window is gone or closing.
void BrowserReady(ComponentRef browser);

// ---- Window-level events and keys ----

// Raises an event of the window itself (a handler bound to no control), unless the
// window is gone or closing.
void FireWindowEvent(WindowId w, EventNumber e, EventArgs args = {});
// Whether the window itself handles the event.
bool HasWindowHandler(WindowId w, EventNumber e);
// Shift-state bits of a key event.
inline constexpr std::int64_t KeyStateCtrl = 1;
inline constexpr std::int64_t KeyStateShift = 2;
inline constexpr std::int64_t KeyStateAlt = 4;
// A key pressed, or repeated while held, in the window that has the keyboard focus:
// the window's EventKeyDown with the key's virtual-key code (space 32, letters as
// upper-case ASCII, digits as ASCII, Return 13, Escape 27) and the shift state.
void UserPressedKey(WindowId w, std::int64_t keyCode, std::int64_t shiftState);

}  // namespace platform
