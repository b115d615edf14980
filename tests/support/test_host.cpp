#include "tests/support/test_host.h"

#include "shell/globals.h"

#include <cstdio>
#include <stdexcept>

using namespace platform;

namespace testing_host {

void TestHost::ActivateWindow(Window& w)
{
    w.minimised = false;
    activations.push_back(w.cls ? w.cls->name : std::string{});
}

int TestHost::MessageBox(MessageBoxKind kind, const TextValue& text, int style, const TextValue& title)
{
    boxes.push_back({kind, text, style, title});
    if (onBox)
        onBox(boxes.back());
    if (boxAnswers.empty())
        return 1;
    int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

void TestHost::FatalErrorBox(const TextValue& text)
{
    fatalErrors.push_back(text);
    // Death tests read the box from the dying process's error output.
    std::fprintf(stderr, "[fatal box] %s\n", GbkToUtf8(text).c_str());
}

std::optional<TextValue> TestHost::InputBox(const TextValue&, const TextValue&, const TextValue&)
{
    if (inputAnswers.empty())
        return std::nullopt;
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

std::optional<std::size_t> TestHost::PopupMenu(Window&, const std::vector<MenuEntry>& entries,
                                                std::int64_t, std::int64_t)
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

void TestHost::RunLoop()
{
    while (!quit_) {
        if (loopScript.empty())
            throw std::logic_error("test host: the message loop ran out of script with windows open");
        auto step = std::move(loopScript.front());
        loopScript.pop_front();
        step();
    }
}

void WindowTest::SetUp()
{
    ResetRuntimeForTests();
    RuntimeStartup(host);
    InitGlobals();
}

void WindowTest::TearDown()
{
    ResetRuntimeForTests();
    FreeGlobals();
}

namespace {
Window& Live(WindowRef window)
{
    auto* w = FindOpenWindow(window);
    if (!w)
        throw std::logic_error("window not open: " + window.name);
    return *w;
}
}  // namespace

void Open(WindowRef window) { LoadWindow(window); }

void Click(WindowRef window, std::string_view control) { FireEvent(Unit(window, control), EventClicked); }

void LeftButtonDown(WindowRef window, std::string_view control)
{
    FireEvent(Unit(window, control), EventLeftButtonDown, {1, 1});
}

void Type(WindowRef window, std::string_view control, const TextValue& gbk)
{
    UserEditedContent(Unit(window, control), gbk);
}

void Choose(WindowRef window, std::string_view control, std::int64_t item)
{
    UserChoseItem(Unit(window, control), item);
}

void CaptionButton(WindowRef window, std::int64_t button) { UserClickedCaptionButton(Live(window).id, button); }

void CloseWindow(WindowRef window) { UserClosedWindow(Live(window).id); }

TextValue Text(WindowRef window, std::string_view control, PropertyIndex p)
{
    return ReadUnitText(Unit(window, control), p);
}

std::int64_t Int(WindowRef window, std::string_view control, PropertyIndex p)
{
    return ReadUnitInt(Unit(window, control), p);
}

std::vector<TextValue> Items(WindowRef window, std::string_view control)
{
    return ComboItems(Unit(window, control));
}

bool Shown(WindowRef window, std::string_view control)
{
    auto& w = Live(window);
    return w.IsShown(*w.Find(control));
}

TextValue G(std::string_view utf8) { return Utf8ToGbk(utf8); }
std::string U(std::string_view gbk) { return GbkToUtf8(gbk); }

}  // namespace testing_host
