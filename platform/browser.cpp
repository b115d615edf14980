#include "platform/browser.h"

#include "platform/host.h"
#include "platform/model.h"
#include "platform/runtime.h"

#include <cstdint>
#include <string>

namespace platform {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLineSpace(char c) { return c == '\t' || c == '\r' || c == '\n'; }

// Bytes of the character at i: 1 for ASCII; 2 for a GBK pair; 4 for a GB18030
// four-byte form (lead, digit, lead, digit). A lead byte at the end counts alone.
std::size_t CharBytes(std::string_view s, std::size_t i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x81 || b == 0xFF || i + 1 >= s.size())
        return 1;
    if (IsAsciiDigit(s[i + 1]) && i + 3 < s.size())
        return 4;
    return 2;
}

// Spaces, full-width spaces, tabs and line breaks off both ends. Tabs and line breaks
// are single bytes below any trail byte, so cutting them from the end never splits a
// character; TrimBothEnds takes care of the full-width spaces.
TextValue TrimAddress(std::string_view typed)
{
    TextValue t(typed);
    for (;;) {
        const std::size_t before = t.size();
        t = TrimBothEnds(t);
        std::size_t begin = 0;
        std::size_t end = t.size();
        while (begin < end && IsLineSpace(t[begin]))
            ++begin;
        while (end > begin && IsLineSpace(t[end - 1]))
            --end;
        t = t.substr(begin, end - begin);
        if (t.size() == before)
            return t;
    }
}

// A scheme name as RFC 3986 spells it: a letter, then letters, digits, "+", "-", ".".
bool IsSchemeName(std::string_view s)
{
    if (s.empty() || !IsAsciiLetter(s[0]))
        return false;
    for (char c : s)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// A port: 1 to 5 digits, 1 to 65535.
bool IsPort(std::string_view s)
{
    if (s.empty() || s.size() > 5)
        return false;
    std::int32_t n = 0;
    for (char c : s) {
        if (!IsAsciiDigit(c))
            return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 65535;
}

// A host name: letters, digits, "-", ".", "_" and multi-byte characters (a name in
// Chinese), with at least one letter, digit or character; or an IPv6 address in
// brackets.
bool IsHostName(std::string_view s)
{
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
        const std::string_view inner = s.substr(1, s.size() - 2);
        if (inner.find(':') == std::string_view::npos)
            return false;
        for (char c : inner)
            if (!IsAsciiDigit(c) && !(c >= 'a' && c <= 'f') && !(c >= 'A' && c <= 'F') && c != ':' && c != '.')
                return false;
        return true;
    }
    bool named = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = CharBytes(s, i);
        const char c = s[i];
        if (n > 1 || IsAsciiLetter(c) || IsAsciiDigit(c))
            named = true;
        else if (c != '-' && c != '.' && c != '_')
            return false;
        i += n;
    }
    return named;
}

// The browser control `browser`; another kind of control is a fatal error.
Control& BrowserOf(ComponentRef browser)
{
    Control& c = ControlOf(browser);
    if (c.def.kind != ControlKind::Browser)
        RaiseRuntimeError(5, "组件类型与所需类型不符"_gbk);
    return c;
}

}  // namespace

std::optional<TextValue> BrowserAddress(std::string_view typed)
{
    TextValue address = TrimAddress(typed);
    if (address.empty())
        return std::nullopt;
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;

    const std::size_t mark = address.find("://");
    if (mark == std::string::npos || !IsSchemeName(std::string_view(address).substr(0, mark)))
        address.insert(0, "http://");
    const std::size_t schemeEnd = address.find("://");
    const std::string_view scheme = std::string_view(address).substr(0, schemeEnd);
    if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https"))
        return std::nullopt;

    // The authority runs to the first "/", "?" or "#" (never a trail byte: all below
    // 0x40); within it, the host follows the last "@" and runs to its port's ":".
    const std::string_view rest = std::string_view(address).substr(schemeEnd + 3);
    std::size_t authorityEnd = rest.size();
    std::size_t hostStart = 0;
    for (std::size_t i = 0; i < rest.size(); i += CharBytes(rest, i)) {
        if (rest[i] == '/' || rest[i] == '?' || rest[i] == '#') {
            authorityEnd = i;
            break;
        }
        if (rest[i] == '@')
            hostStart = i + 1;
    }
    std::string_view hostPort = rest.substr(hostStart, authorityEnd - hostStart);
    std::string_view host = hostPort;
    const std::size_t portMark = hostPort.rfind(':');
    if (portMark != std::string_view::npos && hostPort.find(']', portMark) == std::string_view::npos) {
        host = hostPort.substr(0, portMark);
        if (!IsPort(hostPort.substr(portMark + 1)))
            return std::nullopt;
    }
    if (!IsHostName(host))
        return std::nullopt;
    return address;
}

void BrowserNavigate(ComponentRef browser, std::string_view address)
{
    Control& c = BrowserOf(browser);
    const std::optional<TextValue> checked = BrowserAddress(address);
    if (checked && CurrentHost().NavigateBrowser(*FindWindow(browser.window), c, *checked))
        c.browserBusy = true;
}

bool BrowserIsBusy(ComponentRef browser) { return BrowserOf(browser).browserBusy; }

void BrowserBusy(ComponentRef browser)
{
    Window* w = FindWindow(browser.window);
    if (Control* c = w ? w->Find(browser.component) : nullptr)
        c->browserBusy = true;
}

void BrowserReady(ComponentRef browser)
{
    Window* w = FindWindow(browser.window);
    Control* c = w ? w->Find(browser.component) : nullptr;
    if (!c || !c->browserBusy)
        return;
    c->browserBusy = false;
    if (!w->destroyPending)
        FireEvent(browser, EventBrowserReady);
}

}  // namespace platform
