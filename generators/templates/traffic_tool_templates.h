// The page-visit tool's texts: its messages, the rate tip and its settings names. UTF-8.
#pragma once

#include <string_view>

inline constexpr std::string_view kTrafficNoAddress = "请至少输入一个网址进行刷流量！";
inline constexpr std::string_view kTrafficNoTotal = "请设置总刷流量数！";
inline constexpr std::string_view kTrafficNoRate = "请设置刷流量速率！";
// The congratulation: the first part, the counter's text, the second part.
inline constexpr std::string_view kTrafficDoneBefore = "恭喜你，";
inline constexpr std::string_view kTrafficDoneAfter = "个流量已刷完毕！";
inline constexpr std::string_view kTrafficRateTip = "建议速率不超过10个/分钟";
inline constexpr std::string_view kTrafficContinue = "继续";
inline constexpr std::string_view kTrafficStart = "开始";

// config.ini: the section, and the key of address box i is the prefix and i in decimal.
inline constexpr std::string_view kTrafficSection = "刷流量工具";
inline constexpr std::string_view kTrafficKeyPrefix = "网址";
