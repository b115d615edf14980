#include "platform/ini.h"

#include "platform/files.h"

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kNone = std::string_view::npos;

struct Line {
    std::string_view body;    // without its line break
    std::string_view ending;  // "\r\n", "\n", or empty for a last line without one
};

// The file's lines; together they hold every byte of `text` in order.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        std::size_t feed = text.find('\n');
        if (feed == kNone) {
            lines.push_back({text, {}});
            break;
        }
        std::size_t bodyEnd = (feed > 0 && text[feed - 1] == '\r') ? feed - 1 : feed;
        lines.push_back({text.substr(0, bodyEnd), text.substr(bodyEnd, feed + 1 - bodyEnd)});
        text.remove_prefix(feed + 1);
    }
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A byte of 0x80 or above starts a two-byte character; its second byte may be any of
// 0x40..0xFE, ASCII letters and "]" included.
bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsLeadByte(a[i])) {
            if (a[i] != b[i]) return false;
            ++i;  // the second byte compares exactly: it is no letter
            if (i < a.size() && a[i] != b[i]) return false;
        } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Position of the first "]" that is not the second byte of a character, or kNone.
std::size_t FindClosingBracket(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ']') return i;
        if (IsLeadByte(s[i])) ++i;
    }
    return kNone;
}

// The section name of a "[name]" line (anything after the "]" is ignored).
std::optional<std::string_view> SectionOf(std::string_view body) {
    std::string_view rest = TrimBlanks(body);
    if (rest.empty() || rest.front() != '[') return std::nullopt;
    rest.remove_prefix(1);
    std::size_t close = FindClosingBracket(rest);
    if (close == kNone) return std::nullopt;
    return TrimBlanks(rest.substr(0, close));
}

// The key name of a "name=value" line.
std::optional<std::string_view> KeyOf(std::string_view body) {
    std::size_t equals = body.find('=');
    if (equals == kNone || SectionOf(body)) return std::nullopt;
    return TrimBlanks(body.substr(0, equals));
}

// Where a key stands in a file.
struct KeyPlace {
    std::size_t header = kNone;       // the line of the first section of that name
    std::size_t lastKeyLine = kNone;  // that section's last key line, or its header
    std::vector<std::size_t> keyLines;  // its lines of that key, in file order
};

KeyPlace FindKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    KeyPlace place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::optional<std::string_view> name = SectionOf(lines[i].body)) {
            if (place.header != kNone) break;  // the section ends at the next header
            if (SameName(*name, section)) place.header = place.lastKeyLine = i;
        } else if (place.header != kNone) {
            if (std::optional<std::string_view> name = KeyOf(lines[i].body)) {
                place.lastKeyLine = i;
                if (SameName(*name, key)) place.keyLines.push_back(i);
            }
        }
    }
    return place;
}

// Byte offsets of a line inside the text it was split from.
std::size_t StartOf(std::string_view text, const Line& line) {
    return static_cast<std::size_t>(line.body.data() - text.data());
}
std::size_t EndOf(std::string_view text, const Line& line) {
    return StartOf(text, line) + line.body.size() + line.ending.size();
}

// The value as one line: each "\r\n", "\r" and "\n" becomes one space.
std::string OnOneLine(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
    std::vector<Line> lines = SplitLines(text);
    KeyPlace place = FindKey(lines, section, key);
    std::string out;
    if (!place.keyLines.empty()) {
        const Line& line = lines[place.keyLines.front()];
        std::size_t valueStart = StartOf(text, line) + line.body.find('=') + 1;
        out.append(text.substr(0, valueStart)).append(value);
        out.append(text.substr(StartOf(text, line) + line.body.size()));
        return out;
    }
    std::size_t at = text.size();
    if (place.header != kNone) at = EndOf(text, lines[place.lastKeyLine]);
    out.append(text.substr(0, at));
    if (!out.empty() && out.back() != '\n') out.append(kLineBreak);
    if (place.header == kNone) out.append("[").append(section).append("]").append(kLineBreak);
    out.append(key).append("=").append(value).append(kLineBreak);
    out.append(text.substr(at));
    return out;
}

std::string WithoutKey(std::string_view text, const std::vector<Line>& lines, const KeyPlace& place) {
    std::string out;
    std::size_t kept = 0;  // bytes of `text` copied so far
    for (std::size_t index : place.keyLines) {
        out.append(text.substr(kept, StartOf(text, lines[index]) - kept));
        kept = EndOf(text, lines[index]);
    }
    out.append(text.substr(kept));
    return out;
}

// A name the writer can put into the file so that it reads back as itself.
bool IsWritableName(std::string_view name, bool isSection) {
    if (name.empty() || name.find_first_of("\r\n") != kNone) return false;
    if (isSection) return FindClosingBracket(name) == kNone;
    return name.find('=') == kNone && name.front() != '[';
}

// A settings file about to be changed: its content and its permission bits.
struct Target {
    std::string native;
    std::string content;
    std::optional<mode_t> mode;  // none for a file that does not exist yet
};

// Reads the file for a change. None when it must be left alone: not a regular file,
// no write permission bit (root passes the system's checks, so the bits themselves
// mark a read-only settings file), not writable for this process, or unreadable.
std::optional<Target> OpenTarget(std::string_view file) {
    Target target;
    target.native = ToNativePath(file);
    if (target.native.empty()) return std::nullopt;
    struct stat st {};
    if (::stat(target.native.c_str(), &st) != 0) {
        if (errno != ENOENT) return std::nullopt;
        return target;
    }
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return std::nullopt;
    if (::faccessat(AT_FDCWD, target.native.c_str(), W_OK, AT_EACCESS) != 0) return std::nullopt;
    target.content = FromBytes(ReadFileBytes(file));
    if (target.content.empty() && st.st_size != 0) return std::nullopt;
    target.mode = static_cast<mode_t>(st.st_mode & 07777);
    return target;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes a temporary file beside the target, flushes it to disk and renames it over
// the target, so the target is either the old file or the new one, never a part.
bool ReplaceFile(const Target& target, std::string_view content) {
    static std::atomic<unsigned> counter{0};
    std::size_t slash = target.native.rfind('/');
    std::size_t nameStart = slash == kNone ? 0 : slash + 1;
    std::string folder = target.native.substr(0, nameStart);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "." + target.native.substr(nameStart) + "." + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        // A new file gets 0644 as the umask allows; a replaced one its old bits below.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = WriteAll(fd, content) && (!target.mode || ::fchmod(fd, *target.mode) == 0) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), target.native.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; the file is in place whatever this gives.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// The running batch: the file it holds, the file as read for the change (none when it
// must be left alone) and the content the changes have made so far.
struct Batch {
    std::string file;
    std::optional<Target> target;
    std::string content;
};
std::unique_ptr<Batch> g_batch;

Batch* BatchOf(std::string_view file) { return g_batch && g_batch->file == file ? g_batch.get() : nullptr; }

// Reads the file for a change, or the batch's copy of it.
std::optional<Target> Open(std::string_view file) {
    if (Batch* batch = BatchOf(file)) {
        if (!batch->target) return std::nullopt;
        Target target = *batch->target;
        target.content = batch->content;
        return target;
    }
    return OpenTarget(file);
}

// Writes the new content, or keeps it in the batch until the batch ends.
bool Commit(std::string_view file, const Target& target, std::string content) {
    if (Batch* batch = BatchOf(file)) {
        batch->content = std::move(content);
        return true;
    }
    return ReplaceFile(target, content);
}

}  // namespace

IniWriteBatch::IniWriteBatch(std::string_view file) {
    g_batch = std::make_unique<Batch>(Batch{std::string(file), OpenTarget(file), {}});
    if (g_batch->target) g_batch->content = g_batch->target->content;
}

IniWriteBatch::~IniWriteBatch() {
    const std::unique_ptr<Batch> batch = std::move(g_batch);
    if (batch && batch->target && batch->content != batch->target->content)
        ReplaceFile(*batch->target, batch->content);
}

namespace {

// The key's value as written, or none when the file, the section or the key is missing.
std::optional<TextValue> FindValue(std::string_view file, std::string_view section, std::string_view key) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (section.empty() || key.empty()) return std::nullopt;
    const Batch* batch = BatchOf(file);
    TextValue text = batch && batch->target ? batch->content : FromBytes(ReadFileBytes(file));
    std::vector<Line> lines = SplitLines(text);
    KeyPlace place = FindKey(lines, section, key);
    if (place.keyLines.empty()) return std::nullopt;
    std::string_view body = lines[place.keyLines.front()].body;
    return TextValue(body.substr(body.find('=') + 1));
}

}  // namespace

TextValue ReadIniValue(std::string_view file, std::string_view section, std::string_view key) {
    return FindValue(file, section, key).value_or(TextValue());
}

bool IniKeyExists(std::string_view file, std::string_view section, std::string_view key) {
    return FindValue(file, section, key).has_value();
}

bool WriteIniValue(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (!IsWritableName(section, true) || !IsWritableName(key, false)) return false;
    std::optional<Target> target = Open(file);
    if (!target) return false;
    std::string content = WithValue(target->content, section, key, OnOneLine(value));
    if (target->mode && content == target->content) return true;
    return Commit(file, *target, std::move(content));
}

bool RemoveIniKey(std::string_view file, std::string_view section, std::string_view key) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (section.empty() || key.empty()) return false;
    std::optional<Target> target = Open(file);
    if (!target) return false;
    std::vector<Line> lines = SplitLines(target->content);
    KeyPlace place = FindKey(lines, section, key);
    if (place.keyLines.empty()) return false;
    return Commit(file, *target, WithoutKey(target->content, lines, place));
}

}  // namespace platform
