// Text operations on GBK byte strings, and the GB18030 <-> UTF-8 conversion at the edges.
#include "platform/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

namespace platform {

namespace {

// ---- iconv ----

// One descriptor per direction and thread, opened on first use and reset before
// every conversion so no shift state leaks from one call into the next.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `in`; at a byte that does not convert, `onBad` appends its
    // replacement to `out` and returns how many input bytes to skip (at least 1).
    template <typename OnBad>
    std::string Run(std::string_view in, OnBad onBad)
    {
        std::string out;
        if (!Ok()) {
            // Cannot happen with glibc; without a converter keep ASCII and mark the rest.
            for (std::size_t i = 0; i < in.size();) {
                if (static_cast<unsigned char>(in[i]) < 0x80) {
                    out += in[i++];
                } else {
                    i += onBad(in.substr(i), out);
                }
            }
            return out;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 2 + 16);
        char buffer[1024];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ (a bad sequence) or EINVAL (a sequence cut off at the end).
            std::size_t skip = onBad(std::string_view(src, srcLeft), out);
            if (skip < 1)
                skip = 1;
            if (skip > srcLeft)
                skip = srcLeft;
            src += skip;
            srcLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        // Flush any pending shift state (none for these encodings, but harmless).
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return out;
    }

private:
    iconv_t cd_;
};

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when there is none
// (overlong forms, surrogates and values past U+10FFFF are not well formed).
std::size_t Utf8SequenceLength(std::string_view s)
{
    if (s.empty())
        return 0;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            lo = 0xA0;
        if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    if (b(1) < lo || b(1) > hi)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF)
            return 0;
    return n;
}

bool IsLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Length of the character at byte i: a lead byte takes the next byte with it.
std::size_t CharLength(std::string_view text, std::size_t i) { return IsLead(text[i]) && i + 1 < text.size() ? 2 : 1; }

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(std::string_view text, std::size_t i, std::string_view sought, bool ignoreCase)
{
    if (text.size() - i < sought.size())
        return false;
    if (!ignoreCase)
        return text.compare(i, sought.size(), sought) == 0;
    for (std::size_t k = 0; k < sought.size(); ++k)
        if (FoldAscii(text[i + k]) != FoldAscii(sought[k]))
            return false;
    return true;
}

std::mt19937_64& RandomEngine()
{
    static std::mt19937_64 engine;  // default seed until SetRandomSeed is called
    return engine;
}

}  // namespace

// ---- Conversion ----

std::string GbkToUtf8(std::string_view gbk)
{
    thread_local Converter converter("UTF-8", "GB18030");
    return converter.Run(gbk, [](std::string_view, std::string& out) -> std::size_t {
        out += "\xEF\xBF\xBD";  // U+FFFD
        return 1;
    });
}

TextValue Utf8ToGbk(std::string_view utf8)
{
    thread_local Converter converter("GB18030", "UTF-8");
    return converter.Run(utf8, [](std::string_view rest, std::string& out) -> std::size_t {
        out += '?';
        // A well-formed character GB18030 cannot take (none expected) is one '?',
        // every stray byte of malformed UTF-8 is one '?'.
        const std::size_t n = Utf8SequenceLength(rest);
        return n > 0 ? n : 1;
    });
}

ByteSet ToBytes(std::string_view text) { return ByteSet(text.begin(), text.end()); }

TextValue FromBytes(const ByteSet& bytes) { return TextValue(bytes.begin(), bytes.end()); }

// ---- Text operations ----

std::int64_t FindText(std::string_view text, std::string_view sought, std::int64_t start, bool ignoreCase)
{
    const auto length = static_cast<std::int64_t>(text.size());
    if (start < 1)
        start = 1;
    if (start > length)
        return -1;  // nothing left to search
    if (sought.empty())
        return 1;
    for (auto i = static_cast<std::size_t>(start - 1); i < text.size(); i += CharLength(text, i)) {
        if (MatchesAt(text, i, sought, ignoreCase))
            return static_cast<std::int64_t>(i) + 1;
    }
    return -1;
}

TextValue ReplaceTextAt(std::string_view text, std::int64_t start, std::int64_t count, std::string_view value)
{
    const auto length = static_cast<std::int64_t>(text.size());
    if (start < 1)
        start = 1;
    if (start > length + 1)
        start = length + 1;
    if (count < 0)
        count = 0;
    if (count > length - (start - 1))
        count = length - (start - 1);
    const auto at = static_cast<std::size_t>(start - 1);
    TextValue out;
    out.reserve(text.size() - static_cast<std::size_t>(count) + value.size());
    out.append(text.substr(0, at));
    out.append(value);
    out.append(text.substr(at + static_cast<std::size_t>(count)));
    return out;
}

std::int64_t GetTextLength(std::string_view text) { return static_cast<std::int64_t>(text.size()); }

TextValue GetTextLeft(std::string_view text, std::int64_t n)
{
    if (n <= 0)
        return {};
    return TextValue(text.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(n, GetTextLength(text)))));
}

TextValue GetTextRight(std::string_view text, std::int64_t n)
{
    if (n <= 0)
        return {};
    const std::int64_t take = std::min<std::int64_t>(n, GetTextLength(text));
    return TextValue(text.substr(text.size() - static_cast<std::size_t>(take)));
}

TextValue GetTextMiddle(std::string_view text, std::int64_t start, std::int64_t n)
{
    const std::int64_t length = GetTextLength(text);
    if (start < 1 || start > length || n <= 0)
        return {};
    const std::int64_t take = std::min<std::int64_t>(n, length - (start - 1));
    return TextValue(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(take)));
}

// The delimiter is found with the FindText pairing rule, so an ASCII delimiter such
// as "|" is never taken from the second byte of a Chinese character. An empty
// delimiter splits at "," rather than at every byte. A negative maxParts gives
// all parts, 0 gives none.
std::vector<TextValue> SplitText(std::string_view text, std::string_view delimiter, int maxParts)
{
    std::vector<TextValue> parts;
    if (text.empty() || maxParts == 0)
        return parts;
    if (delimiter.empty())
        delimiter = ",";
    std::int64_t from = 1;  // 1-based start of the current part
    const std::int64_t length = GetTextLength(text);
    while (maxParts < 0 || static_cast<std::int64_t>(parts.size()) < maxParts) {
        const std::int64_t at = from <= length ? FindText(text, delimiter, from) : -1;
        if (at < 0) {
            parts.emplace_back(text.substr(static_cast<std::size_t>(from - 1)));
            break;
        }
        parts.emplace_back(text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(at - from)));
        from = at + static_cast<std::int64_t>(delimiter.size());
    }
    return parts;
}

// Walks characters from the front so that A1 A1 is only taken as a full-width space
// where it is a whole character, never the tail byte of a character plus the next.
TextValue TrimBothEnds(std::string_view text)
{
    const auto isFullWidthSpace = [&](std::size_t i) {
        return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xA1 &&
               static_cast<unsigned char>(text[i + 1]) == 0xA1;
    };
    std::size_t begin = 0;
    while (begin < text.size()) {
        if (text[begin] == ' ') {
            begin += 1;
        } else if (isFullWidthSpace(begin)) {
            begin += 2;
        } else {
            break;
        }
    }
    std::size_t end = begin;  // end of the last character that is not a space
    for (std::size_t i = begin; i < text.size();) {
        if (text[i] == ' ') {
            i += 1;
        } else if (isFullWidthSpace(i)) {
            i += 2;
        } else {
            i += CharLength(text, i);
            end = i;
        }
    }
    return TextValue(text.substr(begin, end - begin));
}

TextValue JoinTexts(std::initializer_list<std::string_view> parts)
{
    std::size_t total = 0;
    for (auto part : parts)
        total += part.size();
    TextValue out;
    out.reserve(total);
    for (auto part : parts)
        out.append(part);
    return out;
}

bool IsUnsignedDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSignedDigits(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return IsUnsignedDigits(text);
}

int CompareTexts(std::string_view a, std::string_view b, bool ignoreCase)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (ignoreCase) {
            x = FoldAscii(x);
            y = FoldAscii(y);
        }
        const auto ux = static_cast<unsigned char>(x), uy = static_cast<unsigned char>(y);
        if (ux != uy)
            return ux < uy ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// ---- Numbers ----

TextValue ConvertToText(std::int64_t value) { return std::to_string(value); }

TextValue ConvertToText(int value) { return std::to_string(value); }

// Rounded to thirteen significant digits and always written out in plain decimal
// digits, independent of the process locale: huge and tiny values too (1.5e20 gives
// "150000000000000000000", 1e-5 gives "0.00001"); not-a-number gives "nan" and the
// infinities "inf" and "-inf".
TextValue ConvertToText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return "0";  // also -0
    // Rounded to 13 significant digits: "d.dddddddddddde±x", then written out in full.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 12);
    if (result.ec != std::errc())
        return "0";
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), scientific.data() + scientific.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // The decimal point goes after digit exponent + 1.
    const int pointAfter = exponent + 1;
    std::string out = value < 0 ? "-" : "";
    if (pointAfter <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
    } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
        out += digits + std::string(static_cast<std::size_t>(pointAfter) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(pointAfter)) + "." +
               digits.substr(static_cast<std::size_t>(pointAfter));
    }
    return out;
}

std::int64_t TruncateToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);  // toward zero
}

TextValue ConvertToText(const ByteSet& bytes)
{
    TextValue out;
    for (const auto b : bytes) {
        if (b == 0)
            break;
        out += static_cast<char>(b);
    }
    return out;
}

namespace {

// The leading number of a text after full-width digits and signs became ASCII:
// optional spaces or tabs, an optional sign, digits, an optional fraction.
struct LeadingNumber {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    bool valid = false;
};

LeadingNumber ReadLeadingNumber(std::string_view text)
{
    // Full-width forms first, walking whole characters so that A3 is only read as a
    // lead byte.
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xA3 && i + 1 < text.size()) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0xB0 && d <= 0xB9) {
                ascii += static_cast<char>('0' + (d - 0xB0));
                i += 2;
                continue;
            }
            if (d == 0xAB || d == 0xAD || d == 0xAE) {
                ascii += d == 0xAB ? '+' : d == 0xAD ? '-' : '.';
                i += 2;
                continue;
            }
        }
        const std::size_t n = CharLength(text, i);
        ascii.append(text.substr(i, n));
        i += n;
    }

    LeadingNumber number;
    std::size_t i = 0;
    while (i < ascii.size() && (ascii[i] == ' ' || ascii[i] == '\t'))
        ++i;
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-'))
        number.negative = ascii[i++] == '-';
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < ascii.size() && isDigit(ascii[i]))
        number.integerDigits += ascii[i++];
    if (i < ascii.size() && ascii[i] == '.') {
        ++i;
        while (i < ascii.size() && isDigit(ascii[i]))
            number.fractionDigits += ascii[i++];
    }
    number.valid = !number.integerDigits.empty() || !number.fractionDigits.empty();
    return number;
}

}  // namespace

// A number too large for a double becomes +-infinity, one too small 0.
double ConvertToNumber(std::string_view text)
{
    const LeadingNumber number = ReadLeadingNumber(text);
    if (!number.valid)
        return 0;
    std::string digits = number.integerDigits.empty() ? "0" : number.integerDigits;
    if (!number.fractionDigits.empty())
        digits += "." + number.fractionDigits;
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        const bool hasWholePart = number.integerDigits.find_first_not_of('0') != std::string::npos;
        value = hasWholePart ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        return 0;
    }
    return number.negative && value != 0 ? -value : value;
}

// Reads the whole digits exactly (no detour through a double, which would round
// 0.99999999999999999 up to 1) and saturates at the ends of the 64-bit range.
std::int64_t ConvertToInt(std::string_view text)
{
    const LeadingNumber number = ReadLeadingNumber(text);
    if (!number.valid)
        return 0;
    // Magnitude limit: 2^63 - 1 for positives, 2^63 for negatives.
    const std::uint64_t limit =
        number.negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t magnitude = 0;
    for (const char c : number.integerDigits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!number.negative)
        return static_cast<std::int64_t>(magnitude);
    if (magnitude == (std::uint64_t{1} << 63))
        return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(magnitude);
}

// The colour's top byte is not part of a 0x00BBGGRR colour and is written as 0.
ByteSet ConvertToBytes(std::uint32_t colour)
{
    return ByteSet{static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
                   static_cast<std::uint8_t>((colour >> 16) & 0xFF), 0};
}

// A negative value that fits 32 bits prints as its 32-bit two's complement
// (-1 gives FFFFFFFF), as the program's integers are 32-bit values; a value below
// that range prints as its 64-bit two's complement.
TextValue FormatHexText(std::int64_t n)
{
    std::uint64_t bits = static_cast<std::uint64_t>(n);
    if (n < 0 && n >= std::numeric_limits<std::int32_t>::min())
        bits &= 0xFFFFFFFFu;
    char buffer[17];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    TextValue out(buffer, result.ptr);
    for (char& c : out)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

TextValue HexColorFromBgr(std::int64_t colour)
{
    const ByteSet rgb = ConvertToBytes(static_cast<std::uint32_t>(colour));
    constexpr char kDigits[] = "0123456789ABCDEF";
    TextValue text = "#";
    for (int i = 0; i < 3; ++i) {
        text += kDigits[rgb[static_cast<std::size_t>(i)] >> 4];
        text += kDigits[rgb[static_cast<std::size_t>(i)] & 0xF];
    }
    return text;
}

std::int64_t AndBits(std::int64_t a, std::int64_t b) { return a & b; }

// The sign follows the dividend, as C's %. A zero divisor gives 0, and so does the
// one overflowing case, the most negative number divided by -1 (true remainder 0).
std::int64_t ComputeRemainder(std::int64_t a, std::int64_t b)
{
    if (b == 0 || b == -1)
        return 0;
    return a % b;
}

// ---- Random numbers ----

void SetRandomSeed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandomEngine().seed(static_cast<std::uint64_t>(now));
}

void SetRandomSeed(std::uint64_t seed) { RandomEngine().seed(seed); }

namespace {
RandomNumberScript* randomScript = nullptr;
}  // namespace

void SetRandomNumberScriptForTests(RandomNumberScript* script) { randomScript = script; }

std::int64_t GetRandomNumber(std::int64_t min, std::int64_t max)
{
    if (randomScript) {
        randomScript->calls.emplace_back(min, max);
        if (!randomScript->results.empty()) {
            const std::int64_t scripted = randomScript->results.front();
            randomScript->results.erase(randomScript->results.begin());
            return scripted;
        }
    }
    if (min > max)
        std::swap(min, max);
    std::uniform_int_distribution<std::int64_t> distribution(min, max);
    return distribution(RandomEngine());
}

}  // namespace platform
