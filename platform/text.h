// Text and byte values of the program, and the text operations handlers call.
//
// Every text inside the program is a run of GBK-compatible bytes (GB18030 at the
// edges, which is byte-identical to GBK for every GBK character). Positions are
// 1-based byte positions and lengths count bytes: a Chinese character takes 2.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using TextValue = std::string;              // GBK bytes; the empty text is the null value
using ByteSet = std::vector<std::uint8_t>;  // a counted run of bytes; empty is the null value

// ---- Conversion at the edges (widgets, clipboard, file names, source literals) ----

// GBK/GB18030 bytes to UTF-8. Bytes that do not decode become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 to GB18030 bytes (identical to GBK for every GBK character).
TextValue Utf8ToGbk(std::string_view utf8);

// "中文"_gbk: a source literal (UTF-8) as program text (GBK bytes).
inline TextValue operator""_gbk(const char* s, std::size_t n) { return Utf8ToGbk(std::string_view(s, n)); }

ByteSet ToBytes(std::string_view text);
TextValue FromBytes(const ByteSet& bytes);  // all bytes, zero bytes included

// ---- Text operations ----

// 1-based byte position of the first occurrence of `sought` at or after `start`
// (a start below 1 counts as 1), or -1. From the start position on, a byte of 0x80
// or above is taken together with the byte after it, so a match never begins on
// the second byte of such a pair. An empty `sought` gives 1 when the searched
// part is not empty.
std::int64_t FindText(std::string_view text, std::string_view sought, std::int64_t start = 1, bool ignoreCase = false);
// `count` bytes from byte position `start` replaced by `value`; start below 1 counts
// as 1, past the end appends; count 0 inserts; a count past the end stops there.
TextValue ReplaceTextAt(std::string_view text, std::int64_t start, std::int64_t count, std::string_view value);
std::int64_t GetTextLength(std::string_view text);
TextValue GetTextLeft(std::string_view text, std::int64_t n);
TextValue GetTextRight(std::string_view text, std::int64_t n);
// n bytes from `start`, cut at the end; start below 1 or past the end, or n <= 0: empty.
TextValue GetTextMiddle(std::string_view text, std::int64_t start, std::int64_t n);
// At most `maxParts` parts (-1: all) separated by `delimiter`; the empty text gives no part.
std::vector<TextValue> SplitText(std::string_view text, std::string_view delimiter, int maxParts = -1);
// Without leading and trailing ASCII spaces and full-width spaces (A1 A1).
TextValue TrimBothEnds(std::string_view text);
TextValue JoinTexts(std::initializer_list<std::string_view> parts);
// One or more ASCII digits and nothing else: "580", "007"; not "", "+5", " 5", "５".
bool IsUnsignedDigits(std::string_view text);
// As IsUnsignedDigits after at most one leading "+" or "-": "580", "+5", "-300"; not "-".
bool IsSignedDigits(std::string_view text);
// Byte-wise comparison: negative, 0 or positive.
int CompareTexts(std::string_view a, std::string_view b, bool ignoreCase = false);

TextValue ConvertToText(std::int64_t value);
TextValue ConvertToText(int value);
// At most 13 significant digits in plain decimal digits (never an exponent), without
// trailing zeros and without a decimal point when whole.
TextValue ConvertToText(double value);
TextValue ConvertToText(const ByteSet& bytes);  // up to the first zero byte, no conversion
// Full-width digits and signs turned into ASCII, then the leading number, else 0.
double ConvertToNumber(std::string_view text);
// As ConvertToNumber, truncated toward zero.
std::int64_t ConvertToInt(std::string_view text);
// The four bytes red, green, blue, 0 of a 0x00BBGGRR colour.
ByteSet ConvertToBytes(std::uint32_t colour);
// Toward zero, held at the ends of the 64-bit range; NaN gives 0.
std::int64_t TruncateToInt64(double value);
// Upper-case hexadecimal digits without leading zeros or prefix.
TextValue FormatHexText(std::int64_t n);
// "#RRGGBB" of a 0x00BBGGRR colour: red first, two upper-case hexadecimal digits a
// component. Only the low 24 bits count; a top byte or a sign is ignored.
TextValue HexColorFromBgr(std::int64_t colour);
std::int64_t AndBits(std::int64_t a, std::int64_t b);
std::int64_t ComputeRemainder(std::int64_t a, std::int64_t b);

void SetRandomSeed();
void SetRandomSeed(std::uint64_t seed);  // a fixed seed, for repeatable runs
std::int64_t GetRandomNumber(std::int64_t min, std::int64_t max);

// ---- A test seam for random numbers ----

// While installed, GetRandomNumber records every call's (min, max) and answers with
// the scripted results in order (the generator's once they run out); SetRandomSeed
// leaves the script alone.
struct RandomNumberScript {
    std::vector<std::int64_t> results;  // taken from the front
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
};
// nullptr: none (the generator answers every call).
void SetRandomNumberScriptForTests(RandomNumberScript* script);

}  // namespace platform
