#include "utilities/screen_color_picker_window.h"

#include "generators/templates/screen_color_picker_templates.h"
#include "generators/window_state.h"
#include "generators/window_support.h"
#include "platform/system.h"

#include <cstdint>
#include <vector>

using namespace platform;

namespace {

constexpr std::int64_t kSamplePeriodMs = 300;
constexpr std::int64_t kSpaceKey = 32;
// Magenta is shown as text only: the label keeps the background it had.
constexpr std::int64_t kMagenta = 0xFF00FF;

constexpr WindowControls ui{ScreenColorPickerWindow};
ScreenColorPickerGlobals& state = Globals.screenColorPicker;

ComponentRef SampleClock() { return ui.Unit("时钟1"); }
ComponentRef ColorLabel() { return ui.Unit("标签1"); }

// Every tick: the colour of the pixel under the cursor in the label, as text and as
// the label's background.
void SampleScreenColor(const EventArgs&)
{
    const auto pixel = GetScreenPixel(GetMouseX(), GetMouseY());
    // A failed read is no colour: the last good sample stays shown and copied.
    if (!pixel)
        return;
    const std::int64_t c = *pixel;
    const std::int64_t r = AndBits(c, 0xFF);
    const std::int64_t g = AndBits(c, 0xFF00) / 256;
    const std::int64_t b = AndBits(c, 0xFF0000) / 65536;
    state.PickedColorText = HexColorFromBgr(c);
    WriteUnitProperty(
        ColorLabel(), PropertyCaption,
        JoinTexts({kPickerCaptionStart, state.PickedColorText, Utf8ToGbk(kPickerCaptionRed), ConvertToText(r),
                   Utf8ToGbk(kPickerCaptionGreen), ConvertToText(g), Utf8ToGbk(kPickerCaptionBlue), ConvertToText(b),
                   Utf8ToGbk(kPickerCaptionValue), ConvertToText(c)}));
    if (c != kMagenta)
        WriteUnitProperty(ColorLabel(), PropertyBackColor, c);
}

// Space switches sampling on, and off again while copying the last colour's text.
void ToggleColorSampling(const EventArgs& key)
{
    if (key.a != kSpaceKey)
        return;
    if (ReadUnitInt(SampleClock(), PropertyTimerPeriod) != 0) {
        WriteUnitProperty(SampleClock(), PropertyTimerPeriod, 0);
        // Nothing sampled yet in this run: the clipboard keeps what the user had there.
        if (!state.PickedColorText.empty())
            SetClipboardText(state.PickedColorText);
    } else {
        WriteUnitProperty(SampleClock(), PropertyTimerPeriod, kSamplePeriodMs);
    }
}

std::vector<HandlerBinding> Handlers()
{
    return {
        {"时钟1", EventTimer, SampleScreenColor},
        {"", EventKeyDown, ToggleColorSampling},
    };
}

}  // namespace

const WindowClass ScreenColorPickerWindow{"ScreenColorPickerWindow", "layouts/screen_color_picker.json", Handlers};
