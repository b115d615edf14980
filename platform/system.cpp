/*
 * Turns a message box style into its icon, buttons and close answer. It forwards boxes, text
 * input, clipboard, browser, mouse and screen-pixel requests to the current host, which must
 * already be installed. It also reorders a BGR colour into ARGB.
 */
#include "platform/system.h"

#include "platform/host.h"
#include "platform/runtime.h"

#include <algorithm>

namespace platform {

MessageBoxLook MessageBoxLookOf(int style)
{
    MessageBoxLook look;
    // Only bits 4 to 6 choose the icon; 0, or a combination such as 80 or 112, leaves no icon.
    switch (style & 0x70) {
    case 16: look.icon = MessageBoxIcon::Error; break;
    case 32: look.icon = MessageBoxIcon::Question; break;
    case 48: look.icon = MessageBoxIcon::Warning; break;
    case 64: look.icon = MessageBoxIcon::Information; break;
    default: break;
    }
    const MessageBoxButton ok{"确定"_gbk, AnswerOk};
    const MessageBoxButton cancel{"取消"_gbk, AnswerCancel};
    const MessageBoxButton retry{"重试"_gbk, AnswerRetry};
    const MessageBoxButton yes{"是"_gbk, AnswerYes};
    const MessageBoxButton no{"否"_gbk, AnswerNo};
    // For example, style 36 (32 | 4) gives the question icon with Yes and No. It has neither
    // Cancel nor a single button, so closeAnswer stays 0.
    switch (style & 7) {
    case 1: look.buttons = {ok, cancel}; break;
    case 2: look.buttons = {{"中止"_gbk, AnswerAbort}, retry, {"忽略"_gbk, AnswerIgnore}}; break;
    case 3: look.buttons = {yes, no, cancel}; break;
    case 4: look.buttons = {yes, no}; break;
    case 5: look.buttons = {retry, cancel}; break;
    default: look.buttons = {ok}; break;
    }
    // The usual desktop rule: closing a box is its Cancel, or the OK of a box that only
    // informs; a box asking Yes/No or Abort/Retry/Ignore waits for a button.
    if (std::ranges::find(look.buttons, cancel) != look.buttons.end())
        look.closeAnswer = AnswerCancel;
    else if (look.buttons.size() == 1)
        look.closeAnswer = look.buttons.front().answer;
    return look;
}

int ShowMessageBox(std::string_view text, int style, std::string_view title)
{
    return CurrentHost().MessageBox(MessageBoxKind::System, TextValue(text), style, TextValue(title));
}

int ShowKitMessageBox(std::string_view text, int style, std::string_view title)
{
    return CurrentHost().MessageBox(MessageBoxKind::Kit, TextValue(text), style, TextValue(title));
}

bool ShowInputBox(std::string_view prompt, std::string_view title, std::string_view initial, TextValue& result)
{
    auto answer = CurrentHost().InputBox(TextValue(prompt), TextValue(title), TextValue(initial));
    // On a cancelled box, result keeps whatever it held before.
    if (!answer)
        return false;
    result = *answer;
    return true;
}

void SetClipboardText(std::string_view text) { CurrentHost().SetClipboardText(TextValue(text)); }

void OpenUrl(std::string_view address)
{
    // Only web addresses go to the browser: an address taken from a downloaded page must
    // not open a local file or start another program.
    if (FindText(address, "http://", 1, true) != 1 && FindText(address, "https://", 1, true) != 1)
        return;
    CurrentHost().OpenUrl(TextValue(address));
}

std::int64_t GetMouseX() { return CurrentHost().MouseX(); }
std::int64_t GetMouseY() { return CurrentHost().MouseY(); }

std::optional<std::int64_t> GetScreenPixel(std::int64_t x, std::int64_t y) { return CurrentHost().ScreenPixel(x, y); }

std::int64_t ArgbFromBgr(std::int64_t colour, std::int64_t alpha)
{
    // For example, 0x00336699 with alpha 255 gives red 0x99, green 0x66 and blue 0x33, so the
    // result is 0xFF996633.
    const std::int64_t red = colour & 0xFF;
    const std::int64_t green = (colour >> 8) & 0xFF;
    const std::int64_t blue = (colour >> 16) & 0xFF;
    return ((alpha & 0xFF) << 24) | (red << 16) | (green << 8) | blue;
}

}  // namespace platform
