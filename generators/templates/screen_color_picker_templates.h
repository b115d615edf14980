// The screen colour picker's texts: the pieces of a sample's caption. UTF-8.
#pragma once

#include <string_view>

// A sample's caption: "\r\n" + "#RRGGBB" + "\r\nR：" + red + " G：" + green + " B：" + blue
// + "\r\n\r\n当前颜色值：" + the whole 0x00BBGGRR value, the numbers in decimal.
inline constexpr std::string_view kPickerCaptionStart = "\r\n";
inline constexpr std::string_view kPickerCaptionRed = "\r\nR：";
inline constexpr std::string_view kPickerCaptionGreen = " G：";
inline constexpr std::string_view kPickerCaptionBlue = " B：";
inline constexpr std::string_view kPickerCaptionValue = "\r\n\r\n当前颜色值：";
