// A host for headless tests: records what the program shows and sends outside, answers
// boxes and menus from a script, and lets a test act as the user.
#pragma once

#include "platform/controls.h"
#include "platform/host.h"
#include "platform/model.h"
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_host {

using platform::TextValue;

struct RecordedBox {
    platform::MessageBoxKind kind;
    TextValue text;  // GBK
    int style;
    TextValue title;  // GBK; as passed (the system box shows "信息：" for an empty one)
};

struct RecordedInput {
    TextValue prompt;   // GBK
    TextValue title;    // GBK
    TextValue initial;  // GBK
};

class TestHost : public platform::Host {
public:
    // What the program did.
    std::vector<RecordedBox> boxes;
    std::vector<TextValue> clipboardWrites;  // every SetClipboardText, in order
    std::optional<TextValue> clipboard;      // the clipboard now (nothing: never set)
    std::vector<TextValue> openedUrls;
    std::vector<TextValue> fatalErrors;
    std::vector<std::string> activations;  // names of windows brought to the front
    std::vector<std::vector<platform::MenuEntry>> shownMenus;
    struct Selection {
        std::string control;
        std::int64_t start, end;
    };
    std::vector<Selection> selections;
    int quitCount = 0;

    // Scripted answers, one consumed per box, input box or menu shown. With none left a
    // message box answers its default (first) button, an input box is cancelled and a
    // menu closed without a choice. A scripted box answer the box's style does not offer
    // (MessageBoxLookOf) fails the test and gives the default.
    std::deque<int> boxAnswers;
    std::deque<std::optional<TextValue>> inputAnswers;
    std::deque<std::optional<std::size_t>> menuAnswers;
    // Called when a message box shows (after it is recorded), e.g. to check state while modal.
    std::function<void(const RecordedBox&)> onBox;
    // Actions RunLoop performs, in order, as the user would while the loop runs.
    std::deque<std::function<void()>> loopScript;

    std::int64_t mouseX = 0, mouseY = 0;

    // The virtual clock of the timers, in milliseconds since the test began.
    std::int64_t now = 0;
    // Moves the clock on by `ms`, firing every tick that falls due on the way in time
    // order (ties: the timer started first goes first). A tick's handler may advance
    // the clock itself (say, from onBox while its modal box is up).
    void AdvanceTime(std::int64_t ms);
    // The running timers' periods ("Window.control" -> period), for checks.
    std::map<std::string, std::int64_t> RunningTimers() const;

    void WindowCreated(platform::Window&) override {}
    void ShowWindow(platform::Window&) override {}
    void ActivateWindow(platform::Window& w) override;
    void MinimiseWindow(platform::Window&) override {}
    void WindowDestroyed(platform::Window& w) override;
    void ControlCreated(platform::Window&, platform::Control&) override {}
    void ControlDestroyed(platform::Window& w, platform::Control& c) override;
    void PropertyChanged(platform::Window&, platform::Control&, platform::PropertyIndex) override {}
    void ItemsChanged(platform::Window&, platform::Control&) override {}
    void SelectText(platform::Window& w, platform::Control& c, std::int64_t start, std::int64_t end) override;
    void SetTimer(platform::Window& w, platform::Control& c, std::int64_t periodMs) override;
    int MessageBox(platform::MessageBoxKind kind, const TextValue& text, int style, const TextValue& title) override;
    void FatalErrorBox(const TextValue& text) override;
    std::optional<TextValue> InputBox(const TextValue& prompt, const TextValue& title,
                                      const TextValue& initial) override;
    std::optional<std::size_t> PopupMenu(platform::Window& w, const std::vector<platform::MenuEntry>& entries,
                                         std::int64_t x, std::int64_t y) override;
    void SetClipboardText(const TextValue& text) override;
    void OpenUrl(const TextValue& address) override;
    std::int64_t MouseX() override { return mouseX; }
    std::int64_t MouseY() override { return mouseY; }
    void RunLoop() override;
    void Quit() override
    {
        ++quitCount;
        quit_ = true;
    }

    // ---- Screen pixels ----
    // The scripted screen: the 0x00BBGGRR colour at global x, y, or nothing for a failed
    // read. Unset: every read fails.
    std::function<std::optional<std::int64_t>(std::int64_t x, std::int64_t y)> screen;
    std::vector<std::pair<std::int64_t, std::int64_t>> pixelReads;  // every read, in order
    std::optional<std::int64_t> ScreenPixel(std::int64_t x, std::int64_t y) override;

    // ---- Tool tips and the embedded browser ----
    // Tips are read from the model (ToolTipOf below); every address a browser control
    // was told to load, in order.
    struct Navigation {
        std::string control;  // UTF-8 control name
        TextValue address;    // GBK, as BrowserNavigate passed it on
    };
    std::vector<Navigation> navigations;
    // Set: a page given to a browser answers later, and the control stays busy until
    // the test calls platform::BrowserReady. Unset: every page answers at once.
    bool pagesAnswerLater = false;
    void ToolTipChanged(platform::Window&, platform::Control&) override {}
    bool NavigateBrowser(platform::Window& w, platform::Control& c, const TextValue& address) override;

    // ---- The font dialog ----
    // The values each font dialog showed, in order.
    std::vector<platform::FontChoice> fontDialogs;
    // Scripted answers, consumed in order; nothing (or none left): the user cancels.
    std::deque<std::optional<platform::FontChoice>> fontAnswers;
    std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& current) override;

    // ---- Input boxes and drags ----
    // Every input box shown, in order (the answers come from inputAnswers).
    std::vector<RecordedInput> inputs;
    // Each drag takes the next displacement (dx, dy) and moves the control by it, as the
    // user's pointer would; with none left the button goes up without a move. Then
    // onDrag runs, while the drag is still going on.
    std::deque<std::pair<std::int64_t, std::int64_t>> dragMoves;
    std::function<void(platform::ComponentRef)> onDrag;
    std::vector<platform::ComponentRef> drags;  // every dragged control, in order
    void DragControl(platform::Window& w, platform::Control& c) override;

private:
    struct Timer {
        std::string name;
        std::int64_t period = 0;
        std::int64_t due = 0;
        std::uint64_t started = 0;  // start order, for ties
    };
    bool quit_ = false;
    std::map<platform::ComponentRef, Timer> timers_;
    std::uint64_t timerStarts_ = 0;
};

// GoogleTest fixture: a fresh run time on a TestHost for every test. Tests act as the
// user through the helpers below. (The program's window tests add its globals:
// tests/windows/window_fixture.h.)
class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestHost host;
};

// ---- Acting as the user (names are UTF-8 control names) ----
// Like the GUI, every acting helper reaches only a control that is shown and enabled:
// it returns false and does nothing otherwise. FireEvent stays for raw events.
void Open(platform::WindowRef window);  // as the main window's tool button does
bool Click(platform::WindowRef window, std::string_view control);
bool LeftButtonDown(platform::WindowRef window, std::string_view control);
// Replaces the box's text as a user edit (raises EventContentChanged once). GBK bytes.
bool Type(platform::WindowRef window, std::string_view control, const TextValue& gbk);
// Chooses a combo-box item as the user does (raises EventTextChanged and EventItemChosen).
bool Choose(platform::WindowRef window, std::string_view control, std::int64_t item);
// Types into an editable combo box's edit field (raises nothing). GBK bytes.
bool TypeEditText(platform::WindowRef window, std::string_view control, const TextValue& gbk);
// Clicks a check box: its state flips, then EventClicked.
bool Toggle(platform::WindowRef window, std::string_view control);
// Clicks a radio button: it is checked, the rest of its group cleared, then EventClicked.
bool PickRadio(platform::WindowRef window, std::string_view control);
// Confirms `bgr` (0x00BBGGRR) in a colour picker's dialog (raises EventColorChanged).
bool PickColor(platform::WindowRef window, std::string_view control, std::int64_t bgr);
void CaptionButton(platform::WindowRef window, std::int64_t button);
void CloseWindow(platform::WindowRef window);
// A key pressed (or repeated) while the window has the keyboard focus: the window's
// EventKeyDown with `code` (a virtual-key code) and `shift` (KeyStateShift, ...). A
// minimised window has no focus: false and nothing raised.
bool KeyDown(platform::WindowRef window, std::int64_t code, std::int64_t shift = 0);
// Moves the mouse over the control (raises EventMouseMoved at x, y in the control).
bool MoveMouse(platform::WindowRef window, std::string_view control, std::int64_t x = 5, std::int64_t y = 5);

// ---- Acting on controls made at run time, and double clicks ----
// A double click (raises EventDoubleClicked).
bool DoubleClick(platform::WindowRef window, std::string_view control);
// Controls made at run time share their source's name: tests reach them by tag. The
// first control bearing `tag`, in control order and skipping menu items, as
// GetComponentByTag finds it; a null reference when none does.
platform::ComponentRef Tagged(platform::WindowRef window, std::int64_t tag);
// The acting helpers for a control by reference (say, one found with Tagged); the
// same gate: shown and enabled, else false.
bool LeftButtonDown(platform::ComponentRef control);
bool DoubleClick(platform::ComponentRef control);

// ---- Reading the model ----
TextValue Text(platform::WindowRef window, std::string_view control,
               platform::PropertyIndex p = platform::PropertyContent);
std::int64_t Int(platform::WindowRef window, std::string_view control, platform::PropertyIndex p);
std::vector<TextValue> Items(platform::WindowRef window, std::string_view control);
bool Shown(platform::WindowRef window, std::string_view control);
// The control's tool tip, as the model keeps it.
std::optional<platform::ToolTip> ToolTipOf(platform::WindowRef window, std::string_view control);

// GBK <-> UTF-8 for expectations written in UTF-8 source.
TextValue G(std::string_view utf8);
std::string U(std::string_view gbk);

}  // namespace testing_host
