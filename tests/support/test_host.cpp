/*
 * Stands in for the platform host in headless tests: each host call is recorded in a public list,
 * and boxes, input boxes, menus, font dialogs and drags take their answers from deques that the
 * test fills first. Timers live in a map keyed by window and control, on a virtual clock that only
 * AdvanceTime moves, and each tick is sent back through TimerTicked. The free helpers act as the
 * user by raising the runtime's user-level calls, but only on a control that is reachable at that
 * moment. HostTest starts a fresh runtime on this host before each test and resets it afterwards.
 */
#include "tests/support/test_host.h"

#include "platform/system.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace platform;

namespace testing_host {

void TestHost::ActivateWindow(Window& w) { activations.push_back(w.cls ? w.cls->name : std::string{}); }

void TestHost::WindowDestroyed(Window& w)
{
    // Every timer owned by any control of the window goes with it, so no tick can reach a control
    // that no longer exists.
    std::erase_if(timers_, [&](const auto& t) { return t.first.window == w.id; });
}

void TestHost::ControlDestroyed(Window& w, Control& c) { timers_.erase(ComponentRef{w.id, c.id}); }

// A period of zero or less stops the timer. Setting a running timer again restarts it: its first
// tick is one period from now and it takes a new start number, so it loses ties to timers started
// before it.
void TestHost::SetTimer(Window& w, Control& c, std::int64_t periodMs)
{
    const ComponentRef ref{w.id, c.id};
    if (periodMs <= 0) {
        timers_.erase(ref);
        return;
    }
    timers_[ref] =
        Timer{(w.cls ? w.cls->name : std::string{}) + "." + c.def.name, periodMs, now + periodMs, timerStarts_++};
}

std::map<std::string, std::int64_t> TestHost::RunningTimers() const
{
    std::map<std::string, std::int64_t> out;
    // The map is keyed by name, so two timers that share a "Window.control" name give one entry.
    for (const auto& [ref, t] : timers_)
        out[t.name] = t.period;
    return out;
}

// Each pass rescans every timer and fires the one due earliest within the target, so timers a
// handler stops or starts are seen at once. Example: A (period 100) then B (period 50), both
// started at 0, with AdvanceTime(120): B fires at 50, then A and B are both due at 100 and A goes
// first for its lower start number, then B; B's next tick (150) is past 120, so the loop stops and
// now becomes 120.
void TestHost::AdvanceTime(std::int64_t ms)
{
    const std::int64_t target = now + ms;
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due <= target &&
                (next == timers_.end() || it->second.due < next->second.due ||
                 (it->second.due == next->second.due && it->second.started < next->second.started)))
                next = it;
        }
        if (next == timers_.end())
            break;
        // The key is copied and the next due time set before the handler runs, because the handler
        // may stop this timer, which would invalidate the iterator.
        const ComponentRef ref = next->first;
        // max keeps the clock from going back when a handler has already moved it past this tick.
        now = std::max(now, next->second.due);
        next->second.due += next->second.period;
        TimerTicked(ref);
    }
    // A handler that advanced the clock beyond the target leaves it there.
    now = std::max(now, target);
}

int TestHost::MessageBox(MessageBoxKind kind, const TextValue& text, int style, const TextValue& title)
{
    // The box is recorded before onBox runs, so onBox sees it as the last entry.
    boxes.push_back({kind, text, style, title});
    if (onBox)
        onBox(boxes.back());
    const MessageBoxLook look = MessageBoxLookOf(style);
    const int byDefault = look.buttons.front().answer;
    if (boxAnswers.empty())
        return byDefault;
    // The answer is used up even when the style rejects it, so later boxes still get the answers
    // scripted for them.
    const int answer = boxAnswers.front();
    boxAnswers.pop_front();
    if (std::ranges::none_of(look.buttons, [&](const MessageBoxButton& b) { return b.answer == answer; })) {
        ADD_FAILURE() << "the box \"" << GbkToUtf8(text) << "\" (style " << style << ") has no button answering "
                      << answer;
        return byDefault;
    }
    return answer;
}

void TestHost::FatalErrorBox(const TextValue& text)
{
    fatalErrors.push_back(text);
    // Death tests read the box from the dying process's error output.
    std::fprintf(stderr, "[fatal box] %s\n", GbkToUtf8(text).c_str());
}

std::optional<TextValue> TestHost::InputBox(const TextValue& prompt, const TextValue& title, const TextValue& initial)
{
    // The prompt is recorded even when no answer is scripted; a scripted nullopt also means the
    // user cancelled.
    inputs.push_back({prompt, title, initial});
    if (inputAnswers.empty())
        return std::nullopt;
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

std::optional<std::size_t> TestHost::PopupMenu(Window&, const std::vector<MenuEntry>& entries, std::int64_t,
                                               std::int64_t)
{
    shownMenus.push_back(entries);
    if (menuAnswers.empty())
        return std::nullopt;
    auto answer = menuAnswers.front();
    menuAnswers.pop_front();
    return answer;
}

void TestHost::SelectText(Window&, Control& c, std::int64_t start, std::int64_t end)
{
    selections.push_back({c.def.name, start, end});
}

void TestHost::SetClipboardText(const TextValue& text)
{
    clipboardWrites.push_back(text);
    clipboard = text;
}

void TestHost::OpenUrl(const TextValue& address) { openedUrls.push_back(address); }

bool TestHost::NavigateBrowser(Window&, Control& c, const TextValue& address)
{
    navigations.push_back({c.def.name, address});
    // The browser is only recorded here, and the flag is passed back as the host's answer to the
    // runtime.
    return pagesAnswerLater;
}

void TestHost::RunLoop()
{
    // Only Quit sets quit_, so the script must lead to a Quit; a script that runs out first throws
    // instead of hanging the test.
    while (!quit_) {
        if (loopScript.empty())
            throw std::logic_error("test host: the message loop ran out of script with windows open");
        auto step = std::move(loopScript.front());
        loopScript.pop_front();
        step();
    }
}

std::optional<std::int64_t> TestHost::ScreenPixel(std::int64_t x, std::int64_t y)
{
    // Every read is recorded, including those that fail because no screen is set.
    pixelReads.emplace_back(x, y);
    if (!screen)
        return std::nullopt;
    return screen(x, y);
}

std::optional<FontChoice> TestHost::ChooseFont(const FontChoice& current)
{
    fontDialogs.push_back(current);
    if (fontAnswers.empty())
        return std::nullopt;
    auto answer = fontAnswers.front();
    fontAnswers.pop_front();
    return answer;
}

void TestHost::DragControl(Window& w, Control& c)
{
    const ComponentRef ref{w.id, c.id};
    // The drag is recorded before any move, and a missing displacement still counts as a drag.
    drags.push_back(ref);
    if (!dragMoves.empty()) {
        const auto [dx, dy] = dragMoves.front();
        dragMoves.pop_front();
        // The move goes through the model's property writes, so the clamping of place applies, and
        // it adds to the control's current left and top.
        WriteUnitProperty(ref, PropertyLeft, c.Int(PropertyLeft) + dx);
        WriteUnitProperty(ref, PropertyTop, c.Int(PropertyTop) + dy);
    }
    if (onDrag)
        onDrag(ref);
}

void HostTest::SetUp()
{
    // Reset comes first, so state left by an earlier test in the same process is gone before the
    // runtime starts on this host.
    ResetRuntimeForTests();
    RuntimeStartup(host);
}

void HostTest::TearDown() { ResetRuntimeForTests(); }

namespace {
Window& Live(WindowRef window)
{
    // Helpers that need a live window throw here, so a test that acts on a closed window fails
    // loudly rather than returning false.
    auto* w = FindOpenWindow(window);
    if (!w)
        throw std::logic_error("window not open: " + window.name);
    return *w;
}

// The control when the user can reach it (shown and enabled), else nothing.
std::optional<ComponentRef> ReachableRef(ComponentRef ref)
{
    // A missing window or control gives nothing, the same as a hidden or disabled one, so a stale
    // reference (say, to a removed copy) is just not reachable.
    auto* w = FindWindow(ref.window);
    auto* c = w ? w->Find(ref.component) : nullptr;
    if (!c || !w->IsReachable(*c))
        return std::nullopt;
    return ref;
}

std::optional<ComponentRef> Reachable(WindowRef window, std::string_view control)
{
    // The window is checked with Live after the reference is built, so a closed window throws
    // while a hidden or disabled control only gives nothing.
    const ComponentRef ref = Unit(window, control);
    Live(window);
    return ReachableRef(ref);
}

// Does what the user does to a control they can reach; whether it could.
template <class Action>
bool Act(std::optional<ComponentRef> c, Action action)
{
    if (c)
        action(*c);
    return c.has_value();
}

}  // namespace

void Open(WindowRef window) { LoadWindow(window); }

bool Click(WindowRef window, std::string_view control)
{
    return Act(Reachable(window, control), [&](ComponentRef c) { FireEvent(c, EventClicked); });
}

bool LeftButtonDown(WindowRef window, std::string_view control)
{
    return Act(Reachable(window, control), [&](ComponentRef c) { FireEvent(c, EventLeftButtonDown, {1, 1}); });
}

bool Type(WindowRef window, std::string_view control, const TextValue& gbk)
{
    return Act(Reachable(window, control), [&](ComponentRef c) { UserEditedContent(c, gbk); });
}

bool Choose(WindowRef window, std::string_view control, std::int64_t item)
{
    return Act(Reachable(window, control), [&](ComponentRef c) { UserChoseItem(c, item); });
}

bool TypeEditText(WindowRef window, std::string_view control, const TextValue& gbk)
{
    return Act(Reachable(window, control), [&](ComponentRef c) { UserTypedEditText(c, gbk); });
}

bool Toggle(WindowRef window, std::string_view control)
{
    // The new state is the opposite of the stored one: a PropertyChecked of 0 gives true, any
    // other value gives false.
    return Act(Reachable(window, control),
               [&](ComponentRef c) { UserToggledCheck(c, ReadUnitInt(c, PropertyChecked) == 0); });
}

bool PickRadio(WindowRef window, std::string_view control)
{
    return Act(Reachable(window, control), [&](ComponentRef c) { UserToggledCheck(c, true); });
}

bool PickColor(WindowRef window, std::string_view control, std::int64_t bgr)
{
    return Act(Reachable(window, control), [&](ComponentRef c) { UserPickedColor(c, bgr); });
}

void CaptionButton(WindowRef window, std::int64_t button) { UserClickedCaptionButton(Live(window).id, button); }

void CloseWindow(WindowRef window) { UserClosedWindow(Live(window).id); }

bool KeyDown(WindowRef window, std::int64_t code, std::int64_t shift)
{
    auto& w = Live(window);
    // A minimised window raises no key at all and reports false.
    if (w.minimised)
        return false;
    UserPressedKey(w.id, code, shift);
    return true;
}

bool MoveMouse(WindowRef window, std::string_view control, std::int64_t x, std::int64_t y)
{
    return Act(Reachable(window, control), [&](ComponentRef c) { FireEvent(c, EventMouseMoved, {x, y}); });
}

TextValue Text(WindowRef window, std::string_view control, PropertyIndex p)
{
    // Reading needs no reachability: hidden and disabled controls can be read.
    return ReadUnitText(Unit(window, control), p);
}

std::int64_t Int(WindowRef window, std::string_view control, PropertyIndex p)
{
    return ReadUnitInt(Unit(window, control), p);
}

std::vector<TextValue> Items(WindowRef window, std::string_view control) { return ComboItems(Unit(window, control)); }

bool Shown(WindowRef window, std::string_view control)
{
    auto& w = Live(window);
    return w.IsShown(*w.Find(control));
}

std::optional<ToolTip> ToolTipOf(WindowRef window, std::string_view control)
{
    return ControlOf(Unit(window, control)).toolTip;
}

// ---- Acting on controls made at run time, and double clicks ----

bool DoubleClick(WindowRef window, std::string_view control) { return DoubleClick(Unit(window, control)); }

bool DoubleClick(ComponentRef control)
{
    return Act(ReachableRef(control), [&](ComponentRef c) { FireEvent(c, EventDoubleClicked, {1, 1}); });
}

bool LeftButtonDown(ComponentRef control)
{
    return Act(ReachableRef(control), [&](ComponentRef c) { FireEvent(c, EventLeftButtonDown, {1, 1}); });
}

ComponentRef Tagged(WindowRef window, std::int64_t tag)
{
    auto& w = Live(window);
    // Tags are stored as text and read through ConvertToInt, so a tag written at run time as text
    // such as "-12" matches -12.
    for (auto& c : w.controls)
        if (c->def.kind != ControlKind::Menu && ConvertToInt(c->Text(PropertyTag)) == tag)
            return {w.id, c->id};
    // A default ComponentRef is the null reference that IsNull reports.
    return {};
}

TextValue G(std::string_view utf8) { return Utf8ToGbk(utf8); }
std::string U(std::string_view gbk) { return GbkToUtf8(gbk); }

}  // namespace testing_host
