// The caption bar's measures, in pixels. The Qt host draws the bar with them, and the
// end-to-end tests' control finder (tests/e2e/control_rect.cpp) places the bar and its
// buttons by them without Qt: this header includes nothing.
#pragma once

namespace platform::qt {

// The caption bar of a skinned window (窗口EX) or of the kit's message box: this high,
// across the top.
inline constexpr int kCaptionBarHeight = 25;
// A caption button drawn as a glyph (settings, minimise, close): this wide. A button
// with text is as wide as its text in the skin's font.
inline constexpr int kGlyphButtonWidth = 30;

}  // namespace platform::qt
