// Message boxes, clipboard, default browser, mouse position and screen pixels.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// ---- Message boxes ----

// What a message box gives back: the button that ended it.
enum MessageBoxAnswer : int {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7,
};

enum class MessageBoxIcon { None, Error, Question, Warning, Information };

struct MessageBoxButton {
    TextValue caption;  // GBK
    int answer;
    friend bool operator==(const MessageBoxButton&, const MessageBoxButton&) = default;
};

// What a box of a style shows and how it may end. style & 7 picks the buttons (0 OK,
// 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel, any
// other OK), style & 0x70 the icon (16 error, 32 question, 48 warning, 64 information).
// Both the system box and the kit's box follow it.
struct MessageBoxLook {
    MessageBoxIcon icon = MessageBoxIcon::None;
    std::vector<MessageBoxButton> buttons;  // in the order shown; the first is the default
    // The answer when the box is closed without a button (Escape, its close button, the
    // window system): Cancel where it has Cancel, OK where OK is its only button. 0: it
    // has neither, so it cannot be closed without choosing a button.
    int closeAnswer = 0;
    friend bool operator==(const MessageBoxLook&, const MessageBoxLook&) = default;
};
MessageBoxLook MessageBoxLookOf(int style);

// The styles the program's boxes show, named for what they show; the system box and the
// kit's box take them alike.
enum MessageBoxStyle : int {
    StylePlain = 0,         // OK, no icon
    StyleOkCancel = 1,      // OK and Cancel, no icon
    StyleWarning = 48,      // OK, the warning icon
    StyleInformation = 64,  // OK, the information icon
};

// The system message box without owner; no title gives "信息：".
int ShowMessageBox(std::string_view text, int style = StylePlain, std::string_view title = {});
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
