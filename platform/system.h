// Message boxes, clipboard, default browser, mouse position and screen pixels.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The system message box without owner; no title gives "信息：".
int ShowMessageBox(std::string_view text, int style = 0, std::string_view title = {});
// The kit's skinned modal message box.
int ShowKitMessageBox(std::string_view text, int style, std::string_view title);
// True when the user confirms; the typed text goes into `result` only then.
bool ShowInputBox(std::string_view prompt, std::string_view title, std::string_view initial, TextValue& result);

void SetClipboardText(std::string_view text);
// Opens an http or https address in the default web browser; any other address,
// the empty one included, opens nothing.
void OpenUrl(std::string_view address);

std::int64_t GetMouseX();
std::int64_t GetMouseY();

// The 0x00BBGGRR colour of the screen pixel at global x, y; nothing when it cannot be
// read.
std::optional<std::int64_t> GetScreenPixel(std::int64_t x, std::int64_t y);

// (alpha << 24) | (red << 16) | (green << 8) | blue of a 0x00BBGGRR colour.
std::int64_t ArgbFromBgr(std::int64_t colour, std::int64_t alpha);

}  // namespace platform
