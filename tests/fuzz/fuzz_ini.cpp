// Any settings file, then a read, a write and a removal of a key: no crash, the value
// reads back, every other line stays byte-identical, and another key keeps its value.
// The same write and removal in one batch give the same file.
//
// Input: a value (FuzzedDataProvider's random-length string), the file's bytes, and at
// the end bytes choosing the section, the key, whether to remove it, and whether to put
// the file's bytes after a filler section that ends just before 256 KiB, so that the
// lookups, which read a larger file in pieces of that size, cut it there.
#include "platform/ini.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Name {
    std::string asked;    // as the caller gives it
    std::string written;  // as the writer puts it into the file; empty when refused
};

// ASCII case, blanks, and the GBK pair 癆 (B0 41) / 癮 (B0 61); 店铺尾页 and 类目1 in GBK;
// 81 5D is a character whose second byte is "]"; 店铺尾 + D2 ends in half a character,
// which would take the closing "]" of a section for its second byte.
const Name kSections[] = {
    {"s", "s"},
    {"S", "S"},
    {" s\t", "s"},
    {"\xB0\x41", "\xB0\x41"},
    {"\xB0\x61", "\xB0\x61"},
    {"\xB5\xEA\xC6\xCC\xCE\xB2\xD2\xB3", "\xB5\xEA\xC6\xCC\xCE\xB2\xD2\xB3"},
    {"\x81]", "\x81]"},
    {"a]b", ""},
    {"\xB5\xEA\xC6\xCC\xCE\xB2\xD2", ""},
};
const Name kKeys[] = {
    {"k", "k"},
    {"K ", "K"},
    {"\xB0\x41", "\xB0\x41"},
    {"\xB0\x61", "\xB0\x61"},
    {"\xC0\xE0\xC4\xBF\x31", "\xC0\xE0\xC4\xBF\x31"},
    {"[k", ""},
    {"a=b", ""},
    {"\xC0\xE0\xD2", "\xC0\xE0\xD2"},
};
// Never the same name as any of kKeys.
constexpr std::string_view kOtherKey = "other";

// A file in a folder of this run (in memory when /dev/shm is there: every write is
// flushed to disk), removed at exit.
const std::string& ConfigPath()
{
    // Never destroyed: the exit handler still needs it.
    static const std::string* const path = [] {
        std::string folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        folder += "/lq-fuzz-ini-" + std::to_string(::getpid());
        std::filesystem::create_directories(folder);
        std::atexit([] { std::filesystem::remove_all(std::filesystem::path(ConfigPath()).parent_path()); });
        return new std::string(folder + "/config.ini");
    }();
    return *path;
}

// A section "pad" of key lines "p=..." that ends `cut` bytes before 256 KiB.
std::string Filler(std::size_t cut)
{
    const std::size_t size = (256u << 10) - cut;
    std::string out = "[pad]\r\n";
    while (out.size() + 64 + 5 <= size)
        out += "p=" + std::string(60, '.') + "\r\n";
    out += "p=" + std::string(size - out.size() - 4, '.') + "\r\n";
    return out;
}

// Writes the file in place with a modification time of its own, so that the settings
// layer sees each input as a change of the file even at the same size.
void Put(const std::string& content)
{
    std::ofstream(ConfigPath(), std::ios::binary | std::ios::trunc) << content;
    static long puts = 0;
    const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000 + ++puts, 0}};
    ::utimensat(AT_FDCWD, ConfigPath().c_str(), times, 0);
}

std::string OnDisk()
{
    std::ifstream in(ConfigPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

std::string OnOneLine(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
            continue;  // one space below
        out += (value[i] == '\r' || value[i] == '\n') ? ' ' : value[i];
    }
    return out;
}

std::size_t CommonPrefix(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}
std::size_t CommonSuffix(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

bool AtLineStart(std::string_view text, std::size_t at) { return at == 0 || text[at - 1] == '\n'; }
// A line's body ends before the run of "\r" that precedes its "\n" or the end of the text.
bool AtLineEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] == '\r')
        ++at;
    return at == text.size() || text[at] == '\n';
}

// `after` is `before` with `inserted` put in at a line start, or after a last line
// that gained a "\r\n".
bool IsInsertion(std::string_view before, std::string_view after, const std::string& inserted)
{
    if (!before.empty() && before.back() != '\n') {
        if (after == std::string(before) + "\r\n" + inserted)
            return true;
    }
    if (after.size() != before.size() + inserted.size())
        return false;
    std::size_t prefix = CommonPrefix(before, after);
    std::size_t suffix = CommonSuffix(before, after);
    for (std::size_t at = before.size() - std::min(suffix, before.size()); at <= prefix && at <= before.size(); ++at) {
        if (AtLineStart(before, at) && after.substr(at, inserted.size()) == inserted)
            return true;
    }
    return false;
}

// `after` is `before` with one line's value (`oldValue`, all of it after the line's
// first "=") replaced by `newValue`.
bool IsValueChange(std::string_view before, std::string_view after, std::string_view oldValue,
                   std::string_view newValue)
{
    if (after.size() + oldValue.size() != before.size() + newValue.size())
        return false;
    std::size_t prefix = CommonPrefix(before, after);
    std::size_t suffix = CommonSuffix(before, after);
    for (std::size_t at = 1; at <= prefix && at + oldValue.size() <= before.size(); ++at) {
        std::size_t rest = before.size() - at - oldValue.size();
        if (rest > suffix || before[at - 1] != '=')
            continue;
        std::size_t lineStart = before.rfind('\n', at - 1);
        lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        if (before.substr(lineStart, at - 1 - lineStart).find('=') != std::string_view::npos)
            continue;
        if (before.substr(at, oldValue.size()) == oldValue && AtLineEnd(before, at + oldValue.size()) &&
            after.substr(at, newValue.size()) == newValue) {
            return true;
        }
    }
    return false;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A line "name=value" of the key: ASCII names compared without case, others exactly.
bool IsLineOfKey(std::string_view line, std::string_view key)
{
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    std::string_view name = TrimBlanks(line.substr(0, equals));
    return name.size() == key.size() && std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) {
               return a == b || (std::isalpha(static_cast<unsigned char>(b)) && (a | 0x20) == (b | 0x20));
           });
}

// `after` is `before` without some of its lines of the key, and without nothing else.
bool IsRemovalOfKey(std::string_view before, std::string_view after, std::string_view key)
{
    std::vector<std::string_view> kept = Lines(after);
    std::size_t next = 0;
    bool removed = false;
    for (std::string_view line : Lines(before)) {
        if (next < kept.size() && kept[next] == line) {
            ++next;
        } else if (IsLineOfKey(line, key)) {
            removed = true;
        } else {
            return false;
        }
    }
    return removed && next == kept.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const Name& section = kSections[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kSections) - 1)];
    const Name& key = kKeys[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) - 1)];
    const bool remove = input.ConsumeBool();
    const bool padded = input.ConsumeBool();
    const std::size_t cut = input.ConsumeIntegralInRange<std::size_t>(0, 255);
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string before = (padded ? Filler(cut) : std::string()) + input.ConsumeRemainingBytesAsString();
    const std::string& path = ConfigPath();
    Put(before);

    const std::string oldValue = platform::ReadIniValue(path, section.asked, key.asked);
    const bool existed = platform::IniKeyExists(path, section.asked, key.asked);
    const std::string otherValue = platform::ReadIniValue(path, section.asked, kOtherKey);
    Check(existed || oldValue.empty());

    const bool written = platform::WriteIniValue(path, section.asked, key.asked, value);
    const std::string after = OnDisk();
    if (section.written.empty() || key.written.empty()) {
        Check(!written && after == before);
        return 0;
    }
    Check(written);
    const std::string newValue = OnOneLine(value);
    Check(platform::ReadIniValue(path, section.asked, key.asked) == newValue);
    Check(platform::IniKeyExists(path, section.asked, key.asked));
    Check(platform::ReadIniValue(path, section.asked, kOtherKey) == otherValue);
    if (existed) {
        Check(IsValueChange(before, after, oldValue, newValue));
    } else {
        const std::string line = key.written + "=" + newValue + "\r\n";
        Check(IsInsertion(before, after, line) || IsInsertion(before, after, "[" + section.written + "]\r\n" + line));
    }

    if (remove) {
        Check(platform::RemoveIniKey(path, section.asked, key.asked));
        Check(!platform::IniKeyExists(path, section.asked, key.asked));
        Check(platform::ReadIniValue(path, section.asked, kOtherKey) == otherValue);
        Check(IsRemovalOfKey(after, OnDisk(), key.written));
    }

    // The same changes in one batch, whose lookups see them before the file does.
    const std::string oneByOne = OnDisk();
    Put(before);
    {
        platform::IniWriteBatch batch(path);
        Check(platform::ReadIniValue(path, section.asked, key.asked) == oldValue);
        Check(platform::WriteIniValue(path, section.asked, key.asked, value));
        Check(platform::ReadIniValue(path, section.asked, key.asked) == newValue);
        Check(platform::ReadIniValue(path, section.asked, kOtherKey) == otherValue);
        if (remove) {
            Check(platform::RemoveIniKey(path, section.asked, key.asked));
            Check(!platform::IniKeyExists(path, section.asked, key.asked));
        }
        Check(OnDisk() == before);
    }
    Check(OnDisk() == oneByOne);
    return 0;
}
