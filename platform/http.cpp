#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

namespace {

constexpr const char* kUserAgent = "LanqueAssistant/1.0";
// A transfer slower than 1 byte per second for this long is given up.
constexpr long kLowSpeedSeconds = 10;

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

void AppendPercent(std::string& out, unsigned char c)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

// Without surrounding blanks and control characters.
std::string_view TrimAddress(std::string_view address)
{
    while (!address.empty() && static_cast<unsigned char>(address.front()) <= 0x20) {
        address.remove_prefix(1);
    }
    while (!address.empty() && static_cast<unsigned char>(address.back()) <= 0x20) {
        address.remove_suffix(1);
    }
    return address;
}

// The address as libcurl gets it: GBK turned into UTF-8, and inside it spaces, control
// characters and non-ASCII bytes percent-encoded. The host part keeps its UTF-8
// (libcurl converts an international domain name itself). Empty when the address is
// not http:// or https://.
std::string PrepareAddress(std::string_view address)
{
    bool ascii =
        std::none_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    std::string utf8 = ascii ? std::string(address) : GbkToUtf8(address);

    std::size_t schemeLength;
    if (StartsWithNoCase(utf8, "http://")) {
        schemeLength = 7;
    } else if (StartsWithNoCase(utf8, "https://")) {
        schemeLength = 8;
    } else {
        return {};
    }
    std::size_t pathStart = utf8.find_first_of("/?#", schemeLength);
    if (pathStart == std::string::npos)
        pathStart = utf8.size();

    std::string out;
    out.reserve(utf8.size() + 16);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        bool encode = c <= 0x20 || c == 0x7F || (c >= 0x80 && i >= pathStart);
        if (encode) {
            AppendPercent(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

struct BodySink {
    ByteSet bytes;
    std::size_t limit = 0;
};

std::size_t OnBodyBytes(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    std::size_t length = size * count;
    if (length > sink->limit - sink->bytes.size())
        return 0;  // over the limit: abort
    // The size limit keeps the body small; memory that cannot be had ends the run.
    sink->bytes.insert(sink->bytes.end(), reinterpret_cast<std::uint8_t*>(data),
                       reinterpret_cast<std::uint8_t*>(data) + length);
    return length;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Every "%XX" turned into its byte; none for a "%" without two hexadecimal digits.
std::optional<std::string> PercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

int Base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Base64 as browsers read it in data addresses: blanks and line breaks skipped, the
// "=" padding optional; none for any other character or a length that cannot be.
std::optional<ByteSet> Base64Decode(std::string_view text)
{
    std::string digits;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\f' && c != '\r')
            digits += c;
    }
    if (digits.size() % 4 == 0) {
        for (int pad = 0; pad < 2 && !digits.empty() && digits.back() == '='; ++pad)
            digits.pop_back();
    }
    if (digits.size() % 4 == 1)
        return std::nullopt;
    ByteSet out;
    out.reserve(digits.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (char c : digits) {
        int digit = Base64Digit(c);
        if (digit < 0)
            return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> bitCount));
            bits &= (1u << bitCount) - 1;
        }
    }
    return out;
}

// The bytes of a "data:" address (RFC 2397): "data:" [media type and parameters]
// [";base64"] "," data. The data is percent-decoded, then base64-decoded when the part
// before the comma ends in ";base64" (spaces after the ";" and letter case aside).
// Empty when there is no comma, an escape or the base64 is bad, or the bytes pass
// the size limit.
ByteSet ReadDataAddress(std::string_view address, std::size_t limit)
{
    address.remove_prefix(5);  // "data:"
    std::size_t comma = address.find(',');
    if (comma == std::string_view::npos)
        return {};
    std::string_view header = address.substr(0, comma);
    bool base64 = false;
    while (!header.empty() && header.back() == ' ')
        header.remove_suffix(1);
    if (header.size() >= 6 && StartsWithNoCase(header.substr(header.size() - 6), "base64")) {
        std::string_view before = header.substr(0, header.size() - 6);
        while (!before.empty() && before.back() == ' ')
            before.remove_suffix(1);
        base64 = !before.empty() && before.back() == ';';
    }
    std::optional<std::string> data = PercentDecode(address.substr(comma + 1));
    if (!data)
        return {};
    std::optional<ByteSet> bytes = base64 ? Base64Decode(*data) : ToBytes(*data);
    if (!bytes || bytes->size() > limit)
        return {};
    return std::move(*bytes);
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpLimits& HttpReadFileLimits()
{
    static HttpLimits limits;
    return limits;
}

ByteSet HttpReadFile(std::string_view address)
{
    address = TrimAddress(address);
    if (StartsWithNoCase(address, "data:"))
        return ReadDataAddress(address, HttpReadFileLimits().maxBodyBytes);
    std::string url = PrepareAddress(address);
    if (url.empty())
        return {};

    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
        return {};

    const HttpLimits& limits = HttpReadFileLimits();
    BodySink sink;
    sink.limit = limits.maxBodyBytes;

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBodyBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    CURLcode result = curl_easy_perform(curl);

    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    if (result != CURLE_OK)
        return {};
    return std::move(sink.bytes);
}

}  // namespace platform
