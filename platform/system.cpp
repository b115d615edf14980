#include "platform/system.h"

#include "platform/host.h"
#include "platform/runtime.h"

namespace platform {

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
    const std::int64_t red = colour & 0xFF;
    const std::int64_t green = (colour >> 8) & 0xFF;
    const std::int64_t blue = (colour >> 16) & 0xFF;
    return ((alpha & 0xFF) << 24) | (red << 16) | (green << 8) | blue;
}

}  // namespace platform
