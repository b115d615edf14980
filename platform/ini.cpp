#include "platform/ini.h"

#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A byte of 0x80 or above starts a two-byte character; its second byte may be any of
// 0x40..0xFE, ASCII letters and "]" included.
bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The form two names share when they name the same section or key: ASCII letters in
// lower case, except the second byte of a two-byte character, which stays exact.
std::string FoldedName(std::string_view name)
{
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (IsLeadByte(out[i])) {
            ++i;
        } else {
            out[i] = FoldAscii(out[i]);
        }
    }
    return out;
}

// Position of the first "]" that is not the second byte of a character, or kNone.
std::size_t FindClosingBracket(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ']')
            return i;
        if (IsLeadByte(s[i]))
            ++i;
    }
    return kNone;
}

// The section name of a "[name]" line's body (anything after the "]" is ignored).
std::optional<std::string_view> SectionOf(std::string_view body)
{
    std::string_view rest = TrimBlanks(body);
    if (rest.empty() || rest.front() != '[')
        return std::nullopt;
    rest.remove_prefix(1);
    std::size_t close = FindClosingBracket(rest);
    if (close == kNone)
        return std::nullopt;
    return TrimBlanks(rest.substr(0, close));
}

// The body of a line without its ending: the run of "\r" at its end goes with the
// "\n" after it, or with the end of the text.
std::string_view WithoutCarriageReturns(std::string_view line)
{
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// A line of a text: [start, bodyEnd) is its body, [bodyEnd, end) its ending.
struct Span {
    std::size_t start = 0;
    std::size_t bodyEnd = 0;
    std::size_t end = 0;
};

Span LineAt(std::string_view text, std::size_t start)
{
    const void* feed = std::memchr(text.data() + start, '\n', text.size() - start);
    std::size_t stop = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) : text.size();
    std::size_t bodyEnd = start + WithoutCarriageReturns(text.substr(start, stop - start)).size();
    return {start, bodyEnd, feed ? stop + 1 : stop};
}

// Finds the section header lines of a text fed to it in pieces. Only a line whose
// first byte after blanks is "[" can be one, so lines are passed over by looking
// for the next "[" and then for the line break before it.
class HeaderScanner {
public:
    struct Header {
        std::size_t start;  // where its line starts
        std::string name;   // folded
    };
    std::vector<Header> headers;

    void Feed(std::string_view block)
    {
        const char* data = block.data();
        std::size_t i = 0;
        while (i < block.size()) {
            const std::size_t left = block.size() - i;
            if (state_ == State::LineStart) {
                if (IsBlank(data[i])) {
                    ++i;
                } else if (data[i] == '[') {
                    state_ = State::Candidate;
                    candidate_.clear();
                } else if (data[i] == '\n') {
                    NewLine(++i);
                } else {
                    state_ = State::Other;
                }
            } else if (state_ == State::Candidate) {
                const auto* feed = static_cast<const char*>(std::memchr(data + i, '\n', left));
                const std::size_t stop = feed ? static_cast<std::size_t>(feed - data) : block.size();
                candidate_.append(data + i, stop - i);
                i = stop;
                if (feed) {
                    TakeCandidate();
                    NewLine(++i);
                }
            } else {
                // Inside a line that is no header: on to the next "[" that may open one.
                const auto* bracket = static_cast<const char*>(std::memchr(data + i, '[', left));
                const std::size_t stop = bracket ? static_cast<std::size_t>(bracket - data) : block.size();
                const auto* feed = static_cast<const char*>(::memrchr(data + i, '\n', stop - i));
                if (feed) {
                    NewLine(static_cast<std::size_t>(feed - data) + 1);
                    i = static_cast<std::size_t>(feed - data) + 1;
                } else {
                    i = bracket ? stop + 1 : stop;  // that "[" stands inside this line
                }
            }
        }
        offset_ += block.size();
    }

    // The text has ended: a last line without a line break counts too.
    void End()
    {
        if (state_ == State::Candidate)
            TakeCandidate();
        state_ = State::LineStart;
    }

private:
    enum class State { LineStart, Candidate, Other };

    void NewLine(std::size_t at)
    {
        lineStart_ = offset_ + at;
        state_ = State::LineStart;
    }
    void TakeCandidate()
    {
        if (std::optional<std::string_view> name = SectionOf(WithoutCarriageReturns(candidate_)))
            headers.push_back({lineStart_, FoldedName(*name)});
    }

    State state_ = State::LineStart;  // LineStart: only blanks so far on this line
    std::size_t offset_ = 0;          // where the block being fed starts in the text
    std::size_t lineStart_ = 0;
    std::string candidate_;  // the line from its "[" on, as far as fed
};

// A section's lines and where its keys stand, made when the section is first asked
// about. Lines are numbered from the header line (0); a removed line stays as an
// empty span, so that the numbers of the others hold.
struct KeyIndex {
    struct Line {
        Span span;
        std::size_t nextOfKey = kNone;  // the section's next line of the same key
        bool key = false;               // a key line, not removed
        bool removed = false;
    };
    struct Key {
        std::size_t first = 0;  // its first line
        std::size_t last = 0;   // its last line
    };
    std::vector<Line> lines;
    std::unordered_map<std::string, Key> keys;  // by folded name
    std::size_t lastKeyLine = 0;                // the last key line, or the header
};

// What tells one version of a file from another: device, inode, size, and the
// modification and change times to the nanosecond. The change time also moves when a
// program sets the modification time back after its edit.
struct Signature {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;

    explicit Signature(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size), modified(st.st_mtim), changed(st.st_ctim)
    {
    }
    bool operator==(const Signature& other) const
    {
        return device == other.device && inode == other.inode && size == other.size && Same(modified, other.modified) &&
               Same(changed, other.changed);
    }

private:
    static bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
};

// A run of the file: the text before the first section header (chunk 0), or a section
// from its header line up to the next header line.
struct Chunk {
    std::size_t begin = 0, end = 0;     // its bytes in the file as read
    std::unique_ptr<std::string> text;  // read from the file, changed, or a new section
    std::unique_ptr<KeyIndex> index;    // its lines and keys, once asked about
};

// A settings file split into its sections, with the first section of each name found
// by its folded name. The text of a section is in `content` when the whole file was
// read; else it is read from the file when first asked about, while the file keeps
// the signature it had when it was split (no descriptor stays open, which would keep
// a replaced file's pages until the next lookup).
struct Model {
    std::string native;
    std::optional<Signature> signature;
    std::string content;
    bool whole = false;  // `content` holds the whole file
    std::vector<Chunk> chunks;
    std::unordered_map<std::string, std::size_t> sections;  // folded name -> chunk
    bool changed = false;                                   // a chunk was changed or added
    bool stale = false;  // the file changed since it was split: a section could not be read
};

// Makes the chunks of a file of `size` bytes from its headers.
void SetChunks(Model& model, std::vector<HeaderScanner::Header> headers, std::size_t size)
{
    model.chunks.clear();
    model.sections.clear();
    model.chunks.emplace_back();
    for (HeaderScanner::Header& header : headers) {
        model.chunks.back().end = header.start;
        model.sections.try_emplace(std::move(header.name), model.chunks.size());
        model.chunks.emplace_back().begin = header.start;
    }
    model.chunks.back().end = size;
}

std::unique_ptr<Model> ModelOf(std::string content)
{
    auto model = std::make_unique<Model>();
    model->content = std::move(content);
    model->whole = true;
    HeaderScanner scanner;
    scanner.Feed(model->content);
    scanner.End();
    SetChunks(*model, std::move(scanner.headers), model->content.size());
    return model;
}

// Reads up to `size` bytes at `offset`; fewer when the file ends first. False on an error.
bool ReadAt(int fd, char* out, std::size_t size, std::size_t offset, std::size_t& done)
{
    done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a file for reading; -1 when it is missing, unreadable or not a regular file
// (a FIFO or a device never blocks the caller).
int OpenForReading(const std::string& native, struct stat& st)
{
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Tests change the file here, in a checked reading after its first look at the file.
std::function<void()> g_readingHook;

// A chunk's text. A section of a file read in pieces is read at its first need, from
// the file as it was split; when the file is no longer that, the model turns stale and
// the text empty, and the lookup splits the file anew.
std::string_view TextOf(Model& model, Chunk& chunk)
{
    if (chunk.text)
        return *chunk.text;
    if (model.whole)
        return std::string_view(model.content).substr(chunk.begin, chunk.end - chunk.begin);
    chunk.text = std::make_unique<std::string>(chunk.end - chunk.begin, '\0');
    if (g_readingHook)
        g_readingHook();
    struct stat st {};
    std::size_t done = 0;
    int fd = OpenForReading(model.native, st);
    if (fd >= 0) {
        if (model.signature && Signature(st) == *model.signature &&
            !ReadAt(fd, chunk.text->data(), chunk.text->size(), chunk.begin, done))
            done = 0;
        ::close(fd);
    }
    if (done != chunk.text->size()) {
        model.stale = true;
        chunk.text->clear();
    }
    return *chunk.text;
}

std::string& ChangedText(Model& model, Chunk& chunk)
{
    if (!chunk.text)
        chunk.text = std::make_unique<std::string>(TextOf(model, chunk));
    model.changed = true;
    return *chunk.text;
}

// The index of a section's chunk: a key line is any line after the header with a "=",
// its name the blank-trimmed bytes before the first "=".
KeyIndex& IndexOf(Model& model, Chunk& chunk)
{
    if (chunk.index)
        return *chunk.index;
    auto index = std::make_unique<KeyIndex>();
    std::string_view text = TextOf(model, chunk);
    for (std::size_t at = 0; at < text.size();) {
        KeyIndex::Line line{LineAt(text, at)};
        at = line.span.end;
        const std::size_t number = index->lines.size();
        std::string_view body = text.substr(line.span.start, line.span.bodyEnd - line.span.start);
        std::size_t equals = number == 0 ? kNone : body.find('=');
        if (equals != kNone) {
            line.key = true;
            index->lastKeyLine = number;
            auto [key, fresh] =
                index->keys.try_emplace(FoldedName(TrimBlanks(body.substr(0, equals))), KeyIndex::Key{number, number});
            if (!fresh) {
                index->lines[key->second.last].nextOfKey = number;
                key->second.last = number;
            }
        }
        index->lines.push_back(line);
    }
    if (index->lines.empty())
        index->lines.emplace_back();  // a header cut off by a change in place
    chunk.index = std::move(index);
    return *chunk.index;
}

// Moves every line after line `after` by `grown` bytes less `shrunk`.
void MoveLinesAfter(KeyIndex& index, std::size_t after, std::size_t grown, std::size_t shrunk)
{
    for (std::size_t n = after + 1; n < index.lines.size(); ++n) {
        Span& s = index.lines[n].span;
        s.start = s.start + grown - shrunk;
        s.bodyEnd = s.bodyEnd + grown - shrunk;
        s.end = s.end + grown - shrunk;
    }
}

Chunk* SectionChunk(Model& model, std::string_view section)
{
    auto found = model.sections.find(FoldedName(section));
    return found == model.sections.end() ? nullptr : &model.chunks[found->second];
}

// The body of the key's first line in the section, or none.
std::optional<std::string_view> KeyLine(Model& model, std::string_view section, std::string_view key)
{
    Chunk* chunk = SectionChunk(model, section);
    if (!chunk)
        return std::nullopt;
    KeyIndex& index = IndexOf(model, *chunk);
    auto found = index.keys.find(FoldedName(key));
    if (found == index.keys.end())
        return std::nullopt;
    const Span& s = index.lines[found->second.first].span;
    return TextOf(model, *chunk).substr(s.start, s.bodyEnd - s.start);
}

// Ends the file's last line with a line break when it has none, as a new line after
// it needs: "\r\n" goes after its ending.
void EndLastLine(Model& model)
{
    for (std::size_t c = model.chunks.size(); c-- > 0;) {
        Chunk& chunk = model.chunks[c];
        std::string_view text = TextOf(model, chunk);
        if (text.empty())
            continue;
        if (text.back() == '\n')
            return;
        std::string& changed = ChangedText(model, chunk);
        changed.append(kLineBreak);
        if (KeyIndex* index = chunk.index.get()) {
            // The last line that is not removed holds the last byte; removed ones follow it.
            std::size_t last = index->lines.size() - 1;
            while (last > 0 && index->lines[last].removed)
                --last;
            index->lines[last].span.end = changed.size();
            for (std::size_t n = last + 1; n < index->lines.size(); ++n)
                index->lines[n].span = {changed.size(), changed.size(), changed.size()};
        }
        return;
    }
}

// Sets the key's value: on its first line of the section, after the "=", or on a new
// line after the section's last key line, or in a new section at the end of the file.
void SetValue(Model& model, std::string_view section, std::string_view key, std::string_view value)
{
    Chunk* chunk = SectionChunk(model, section);
    if (!chunk) {
        EndLastLine(model);
        Chunk& added = model.chunks.emplace_back();
        added.text = std::make_unique<std::string>();
        added.text->append("[").append(section).append("]").append(kLineBreak);
        added.text->append(key).append("=").append(value).append(kLineBreak);
        model.sections.try_emplace(FoldedName(section), model.chunks.size() - 1);
        model.changed = true;
        return;
    }
    KeyIndex& index = IndexOf(model, *chunk);
    auto found = index.keys.find(FoldedName(key));
    if (found != index.keys.end()) {
        const std::size_t n = found->second.first;
        Span& s = index.lines[n].span;
        std::string_view text = TextOf(model, *chunk);
        const std::size_t valueStart = s.start + text.substr(s.start, s.bodyEnd - s.start).find('=') + 1;
        const std::size_t oldSize = s.bodyEnd - valueStart;
        if (text.substr(valueStart, oldSize) == value)
            return;
        ChangedText(model, *chunk).replace(valueStart, oldSize, value);
        s.bodyEnd = s.bodyEnd + value.size() - oldSize;
        s.end = s.end + value.size() - oldSize;
        MoveLinesAfter(index, n, value.size(), oldSize);
        return;
    }
    // After the last key line, so that blank lines ending the section stay after it.
    std::string& text = ChangedText(model, *chunk);
    const std::size_t after = index.lastKeyLine;
    Span& previous = index.lines[after].span;
    std::string line;
    if (previous.end == 0 || text[previous.end - 1] != '\n')
        line.append(kLineBreak);  // the file's last line
    const std::size_t start = previous.end + line.size();
    line.append(key).append("=").append(value);
    const std::size_t bodyEnd = previous.end + line.size();
    line.append(kLineBreak);
    text.insert(previous.end, line);
    previous.end = start;
    MoveLinesAfter(index, after, line.size(), 0);
    index.lines.insert(index.lines.begin() + static_cast<std::ptrdiff_t>(after + 1),
                       KeyIndex::Line{{start, bodyEnd, bodyEnd + kLineBreak.size()}, kNone, true, false});
    index.keys[FoldedName(key)] = {after + 1, after + 1};
    index.lastKeyLine = after + 1;
}

// Removes every line of the key from the section, in one pass over the lines after
// its first. False when it has none.
bool RemoveKey(Model& model, std::string_view section, std::string_view key)
{
    Chunk* chunk = SectionChunk(model, section);
    if (!chunk)
        return false;
    KeyIndex& index = IndexOf(model, *chunk);
    auto found = index.keys.find(FoldedName(key));
    if (found == index.keys.end())
        return false;
    const std::size_t first = found->second.first;
    for (std::size_t n = first; n != kNone; n = index.lines[n].nextOfKey) {
        index.lines[n].removed = true;
        index.lines[n].key = false;
    }
    index.keys.erase(found);

    std::string& text = ChangedText(model, *chunk);
    std::size_t kept = index.lines[first].span.start;  // end of the bytes kept so far
    for (std::size_t n = first; n < index.lines.size(); ++n) {
        Span& s = index.lines[n].span;
        const std::size_t size = s.end - s.start;
        if (index.lines[n].removed) {
            s = {kept, kept, kept};
            continue;
        }
        if (kept != s.start)
            std::memmove(text.data() + kept, text.data() + s.start, size);
        s = {kept, kept + (s.bodyEnd - s.start), kept + size};
        kept += size;
    }
    text.resize(kept);
    while (index.lastKeyLine > 0 && !index.lines[index.lastKeyLine].key)
        --index.lastKeyLine;
    return true;
}

std::string Serialize(Model& model)
{
    std::size_t size = 0;
    for (Chunk& chunk : model.chunks)
        size += TextOf(model, chunk).size();
    std::string out;
    out.reserve(size);
    for (Chunk& chunk : model.chunks)
        out.append(TextOf(model, chunk));
    return out;
}

// How often a reading is tried again when the file changed while it was read.
constexpr int kReadAttempts = 3;

// The file lookups last read, kept while it stays as it was.
std::unique_ptr<Model> g_cache;

// Reads the file for lookups through one small buffer, finding its sections; a
// section's text is read when first asked about. The buffer is enough for a
// settings file in normal use, which is then kept in memory whole. None when it
// cannot be read or changed while it was read.
std::unique_ptr<Model> Scan(const std::string& native)
{
    struct stat before {
    }, after{};
    int fd = OpenForReading(native, before);
    if (fd < 0)
        return nullptr;
    static std::vector<char> buffer(256 * 1024);
    auto model = std::make_unique<Model>();
    HeaderScanner scanner;
    std::size_t size = 0;
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        ok = n >= 0;
        if (n <= 0)
            break;
        if (size == 0 && static_cast<std::size_t>(n) < buffer.size())
            model->content.assign(buffer.data(), n);
        scanner.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        size += static_cast<std::size_t>(n);
    }
    scanner.End();
    ok = ok && ::fstat(fd, &after) == 0 && Signature(before) == Signature(after) &&
         size == static_cast<std::size_t>(after.st_size);
    ::close(fd);
    if (!ok)
        return nullptr;
    model->native = native;
    model->signature = Signature(after);
    model->whole = model->content.size() == size;
    if (!model->whole)
        model->content.clear();
    SetChunks(*model, std::move(scanner.headers), size);
    return model;
}

// Reads a regular file plainly, up to the size it had when it was opened, whatever
// changes meanwhile (bytes appended later do not keep it reading); none when it cannot
// be read.
std::optional<std::string> ReadWhole(const std::string& native)
{
    struct stat st {};
    int fd = OpenForReading(native, st);
    if (fd < 0)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    const bool ok = ReadAt(fd, content.data(), content.size(), 0, done);
    ::close(fd);
    if (!ok)
        return std::nullopt;
    content.resize(done);
    return content;
}

// A reading of a file that kept one signature from before the first byte read to after
// the last.
struct StableReading {
    std::string content;
    struct stat st {};
};

// Reads the whole file once, checking that nothing changed it meanwhile. None when it
// cannot be opened or read, or changed while it was read (`changed` then set).
std::optional<StableReading> ReadStable(const std::string& native, bool& changed)
{
    StableReading reading;
    struct stat before {};
    int fd = OpenForReading(native, before);
    if (fd < 0)
        return std::nullopt;
    if (g_readingHook)
        g_readingHook();
    reading.content.resize(static_cast<std::size_t>(before.st_size));
    std::size_t done = 0;
    char probe = 0;
    std::size_t more = 0;
    // One byte past the size it had must not be there.
    bool ok = ReadAt(fd, reading.content.data(), reading.content.size(), 0, done) &&
              ReadAt(fd, &probe, 1, reading.content.size(), more);
    ok = ok && ::fstat(fd, &reading.st) == 0;
    ::close(fd);
    if (!ok)
        return std::nullopt;
    changed = done != reading.content.size() || more != 0 || !(Signature(before) == Signature(reading.st));
    if (changed)
        return std::nullopt;
    return reading;
}

// The file as one plain reading, for lookups when it keeps changing under every
// reading that checks it; it is read anew by the next lookup.
std::unique_ptr<Model> PlainModel(const std::string& native)
{
    std::optional<std::string> content = ReadWhole(native);
    if (!content)
        return nullptr;
    std::unique_ptr<Model> model = ModelOf(std::move(*content));
    model->native = native;
    return model;
}

// The file as it is now for lookups: the kept one while its signature holds, else
// read anew (and kept). None when the file is missing or cannot be read.
Model* Current(const std::string& native)
{
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    if (g_cache && g_cache->native == native && g_cache->signature == Signature(st))
        return g_cache.get();
    g_cache.reset();
    for (int attempt = 0; attempt < kReadAttempts && !g_cache; ++attempt)
        g_cache = Scan(native);
    // A file that changes under every reading (another program appending to it) is
    // still answered from: a lookup never takes a changing file for a missing key.
    if (!g_cache)
        g_cache = PlainModel(native);
    return g_cache.get();
}

// Where a path's file name starts: after its last "/".
std::size_t NameStart(const std::string& native)
{
    const std::size_t slash = native.rfind('/');
    return slash == kNone ? 0 : slash + 1;
}

// The folder of a file's path: "." for a bare name, "/" for a file of the root.
std::string FolderOf(const std::string& native)
{
    const std::size_t slash = native.rfind('/');
    return slash == kNone ? "." : slash == 0 ? "/" : native.substr(0, slash);
}

// How long a change waits for the lock that another run of the program holds.
std::chrono::milliseconds g_lockWait{3000};
// Tests make every lock fail with this error, as a file system without locks does.
int g_lockError = 0;

// One try at the folder's lock: 0, or -1 with errno set.
int TryLock(int fd)
{
    if (g_lockError == 0)
        return ::flock(fd, LOCK_EX | LOCK_NB);
    errno = g_lockError;
    return -1;
}

// An exclusive flock(2) on the settings file's folder, which every run of the program
// takes around each read-change-write of a file in it. The folder, not a lock file
// beside the settings: nothing of ours is left in the user's folder, and no lock file
// made by one user (a run as root) can keep another from saving. A folder that cannot
// be opened for reading or a file system without locks gives an empty lock (fd -1):
// saves then go on unlocked, as they must somewhere.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FolderLock& operator=(FolderLock&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }

    // The lock of `native`'s folder, waited for up to g_lockWait; none when another
    // holder kept it all that time. `held` is a lock this process already holds:
    // a change of a file in the same folder goes on under it.
    static std::optional<FolderLock> Take(const std::string& native, const FolderLock* held);

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

std::optional<FolderLock> FolderLock::Take(const std::string& native, const FolderLock* held)
{
    int fd = ::open(FolderOf(native).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FolderLock();
    struct stat mine {
    }, theirs{};
    if (held && held->fd_ >= 0 && ::fstat(fd, &mine) == 0 && ::fstat(held->fd_, &theirs) == 0 &&
        mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino) {
        ::close(fd);
        return FolderLock();
    }
    const auto deadline = std::chrono::steady_clock::now() + g_lockWait;
    // Looked at every millisecond: a run that saves over and over frees the lock only
    // for a moment between its saves, and a waiter must not miss every such moment.
    constexpr auto kPause = std::chrono::milliseconds(1);
    for (;;) {
        if (TryLock(fd) == 0)
            return FolderLock(fd);
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return FolderLock();  // no locks here
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ::close(fd);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kPause, deadline - now));
    }
}

// One change of a save, kept so that it can be made again on a fresh reading.
struct Change {
    enum class Kind { Set, Remove } kind;
    std::string section;
    std::string key;
    std::string value;  // Set: the value on one line
};

// Makes the change; false for a removal that found no line.
bool Make(Model& model, const Change& change)
{
    if (change.kind == Change::Kind::Remove)
        return RemoveKey(model, change.section, change.key);
    SetValue(model, change.section, change.key, change.value);
    return true;
}

// A settings file about to be changed: the whole file as read, with the signature and
// the owner, group and permission bits it had.
struct Target {
    std::string native;
    std::optional<Signature> signature;  // none for a file that does not exist yet
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::unique_ptr<Model> model;
};

// The system's rule for links in shared folders (fs.protected_symlinks), kept whatever
// this machine's setting: in a folder that is sticky and writable by all, as /tmp, a
// link `st` is followed only when it is this process's user's (the effective one, which
// the system checks) or the folder owner's, so that no other user's link there leads a
// run to a file of that user's choosing.
bool MayFollow(const std::string& link, const struct stat& st)
{
    if (st.st_uid == ::geteuid())
        return true;
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0)
        return false;
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & kShared) != kShared || folder.st_uid == st.st_uid;
}

// The file a save of `native` replaces: `native` itself, or where its chain of symbolic
// links ends, so that the save goes through the links and they stay. A link to a
// missing file gives that file, which the save creates when its folder exists. None
// for a chain that does not end (a loop), a link that cannot be read, and a link that
// MayFollow refuses, as opening the path would.
std::optional<std::string> LinkTarget(std::string native)
{
    // As many links as the system follows in one path.
    constexpr int kMostLinks = 40;
    for (int link = 0; link <= kMostLinks; ++link) {
        struct stat st {};
        if (::lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return native;  // a missing or unreadable one is for the save to find out
        if (!MayFollow(native, st))
            return std::nullopt;
        char to[PATH_MAX];
        const ssize_t n = ::readlink(native.c_str(), to, sizeof to);
        if (n <= 0 || static_cast<std::size_t>(n) == sizeof to)
            return std::nullopt;
        // A relative link names a file from its own folder.
        native = (to[0] == '/' ? std::string() : native.substr(0, NameStart(native)))
                     .append(to, static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

// Reads the file for a change. None when it must be left alone: not a regular file,
// no write permission bit (root passes the system's checks, so the bits themselves
// mark a read-only settings file), not writable for this process, unreadable, or
// changing under every reading.
std::optional<Target> OpenTarget(const std::string& native)
{
    Target target;
    target.native = native;
    if (target.native.empty())
        return std::nullopt;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        struct stat st {};
        if (::stat(target.native.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            target.model = ModelOf({});
            return target;
        }
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)
            return std::nullopt;
        if (::faccessat(AT_FDCWD, target.native.c_str(), W_OK, AT_EACCESS) != 0)
            return std::nullopt;
        bool changed = false;
        std::optional<StableReading> reading = ReadStable(target.native, changed);
        if (changed)
            continue;
        if (!reading) {
            if (st.st_size != 0)
                return std::nullopt;
            reading.emplace();  // an empty file that cannot be read is written anew
            reading->st = st;
        }
        target.signature = Signature(reading->st);
        target.owner = reading->st.st_uid;
        target.group = reading->st.st_gid;
        target.mode = static_cast<mode_t>(reading->st.st_mode & 07777);
        target.model = ModelOf(std::move(reading->content));
        return target;
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Gives a new file the old one's owner and group where this process may (root: both;
// others: a group they belong to; otherwise it stays theirs), then its permission bits.
// The bits come last: a change of owner clears the set-user and set-group bits. A group
// that cannot be kept gets no bits: its users were not let in before.
bool TakeOwnership(int fd, const Target& target)
{
    if (!target.signature)
        return true;  // a new settings file: the process's own, as the umask allows
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    bool groupKept = st.st_gid == target.group;
    if (st.st_uid != target.owner || !groupKept) {
        if (::geteuid() == 0)
            groupKept = ::fchown(fd, target.owner, target.group) == 0 || groupKept;
        else if (!groupKept)
            groupKept = ::fchown(fd, static_cast<uid_t>(-1), target.group) == 0;
    }
    return ::fchmod(fd, groupKept ? target.mode : target.mode & ~mode_t{070}) == 0;
}

// True when the file is still the one the target read (or still missing for a new one).
bool Unchanged(const Target& target)
{
    struct stat st {};
    if (::stat(target.native.c_str(), &st) != 0)
        return errno == ENOENT && !target.signature;
    return target.signature && Signature(st) == *target.signature;
}

enum class Replaced { Done, Failed, Changed };

// Tests look at the temporary file here: written, not yet the old file's owner's.
std::function<void(const std::string&)> g_temporaryFileHook;

// Makes a new temporary file beside the target, ".name.pid-count", open for writing; -1
// when it cannot be made. It is no more open than the old file from its creation on:
// only its owner may read it until it has the old file's owner, group and bits.
int MakeTemporaryFile(const Target& target, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    const std::size_t nameStart = NameStart(target.native);
    // A new settings file gets 0644 as the umask allows.
    const mode_t createMode = target.signature ? (target.mode & 0600) : 0644;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target.native.substr(0, nameStart) + "." + target.native.substr(nameStart) + "." +
               std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, createMode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// True when a save of the target could make its temporary file: one is made and removed
// at once, so that a batch finds out at its start what its write would meet (a folder
// that may not be written or is missing, a name too long).
bool CanMakeTemporaryFile(const Target& target)
{
    std::string temp;
    const int fd = MakeTemporaryFile(target, temp);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(temp.c_str());
    return true;
}

// True when the rename of a save may replace the target, as the system's rule for
// sticky folders (as /tmp) has it: a file there may be replaced only by its owner, the
// folder's owner or a process that may act for any owner (root). A new file may be made
// there by anyone who may write the folder; a folder that cannot be looked at is left
// for the rename to find out.
bool MayReplace(const Target& target)
{
    const uid_t user = ::geteuid();
    if (!target.signature || user == 0 || user == target.owner)
        return true;
    struct stat folder {};
    return ::stat(FolderOf(target.native).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0 ||
           folder.st_uid == user;
}

// Writes a temporary file beside the target, flushes it to disk and renames it over
// the target, so the target is either the old file or the new one, never a part.
// Changed when the file is no longer the one read: nothing is renamed then.
Replaced ReplaceFile(const Target& target, std::string_view content)
{
    std::string temp;
    const int fd = MakeTemporaryFile(target, temp);
    if (fd < 0)
        return Replaced::Failed;
    bool ok = WriteAll(fd, content);
    if (ok && g_temporaryFileHook)
        g_temporaryFileHook(temp);
    ok = ok && TakeOwnership(fd, target) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // Another program that takes no lock may have changed the file since it was read:
    // its change is not overwritten.
    const bool unchanged = ok && Unchanged(target);
    if (!unchanged || ::rename(temp.c_str(), target.native.c_str()) != 0) {
        ::unlink(temp.c_str());
        return ok && !unchanged ? Replaced::Changed : Replaced::Failed;
    }
    // Make the rename itself durable; the file is in place whatever this gives.
    int dir = ::open(FolderOf(target.native).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Replaced::Done;
}

// Ends a change: writes the file when its content came out different from the file
// as read. When another program changed the file since it was read, reads it anew and
// makes `changes` again on that, a few times; `answer` is then the last change's
// answer on the file written. False when the file could not be written.
bool Finish(Target& target, const std::vector<Change>& changes, bool& answer)
{
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        if (!target.model->changed)
            return true;
        const std::string content = Serialize(*target.model);
        if (content == target.model->content)
            return true;
        switch (ReplaceFile(target, content)) {
        case Replaced::Done:
            // The next lookup reads the new file (its inode is new, so its signature
            // differs); the kept reading of the old one (also one through a link to it)
            // goes now rather than then.
            if (g_cache && (g_cache->native == target.native || g_cache->signature == target.signature))
                g_cache.reset();
            return true;
        case Replaced::Failed: return false;
        case Replaced::Changed: break;
        }
        std::optional<Target> fresh = OpenTarget(target.native);
        if (!fresh)
            return false;
        target = std::move(*fresh);
        for (const Change& change : changes)
            answer = Make(*target.model, change);
    }
    return false;
}

// What names a file for a batch: the folder where its save replaces it (device and
// inode) and its name there, found through its links as the save finds them, so that
// every path of the file (another spelling, a link to it or to its folder) names the
// same. The folder's entry rather than the file's inode: the file is replaced by each
// save, ours and maybe another program's, while the batch lives.
struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;
    bool operator==(const FileKey&) const = default;
};

// The key of `real`, where a chain of links ends (LinkTarget); none when its folder is
// missing.
std::optional<FileKey> KeyOf(const std::string& real)
{
    struct stat folder {};
    if (::stat(FolderOf(real).c_str(), &folder) != 0)
        return std::nullopt;
    return FileKey{folder.st_dev, folder.st_ino, real.substr(NameStart(real))};
}

// The running batch: the file it holds (as named, and by its key where it has one), how
// many batches of that file live (those made while it lives join it), and, unless the
// file must be left alone, the lock of the folder of the file it replaces, the file as
// read with the changes made so far, and those changes.
struct Batch {
    std::string native;
    std::optional<FileKey> key;
    int depth = 1;
    std::optional<FolderLock> lock;
    std::optional<Target> target;
    std::vector<Change> changes;
};
std::unique_ptr<Batch> g_batch;

// One caller at a time: the kept file and the batch are shared.
std::mutex g_mutex;

// The running batch when `file` names its file, under whatever path.
Batch* BatchOf(std::string_view file)
{
    if (!g_batch)
        return nullptr;
    const std::string native = ToNativePath(file);
    if (native == g_batch->native)
        return g_batch.get();
    if (!g_batch->key)
        return nullptr;
    const std::optional<std::string> real = LinkTarget(native);
    return real && KeyOf(*real) == g_batch->key ? g_batch.get() : nullptr;
}

const FolderLock* HeldLock() { return g_batch && g_batch->lock ? &*g_batch->lock : nullptr; }

// The file a lookup reads: the batch's copy, or the file as it is now.
Model* ForLookup(std::string_view file)
{
    if (Batch* batch = BatchOf(file); batch && batch->target)
        return batch->target->model.get();
    return Current(ToNativePath(file));
}

// Makes the change on the batch's copy of the file, or on the file itself, which is
// read and written at once under the folder's lock. The change's own answer (false
// for a removal that found nothing) and-ed with the write's.
bool Apply(std::string_view file, Change change)
{
    if (Batch* batch = BatchOf(file)) {
        if (!batch->target)
            return false;
        const bool answer = Make(*batch->target->model, change);
        batch->changes.push_back(std::move(change));
        return answer;
    }
    const std::optional<std::string> real = LinkTarget(ToNativePath(file));
    if (!real)
        return false;
    std::optional<FolderLock> lock = FolderLock::Take(*real, HeldLock());
    if (!lock)
        return false;
    std::optional<Target> target = OpenTarget(*real);
    if (!target)
        return false;
    bool answer = Make(*target->model, change);
    return Finish(*target, {change}, answer) && answer;
}

// A name the writer can put into the file so that it reads back as itself.
bool IsWritableName(std::string_view name, bool isSection)
{
    if (name.empty() || name.find_first_of("\r\n") != kNone)
        return false;
    if (isSection) {
        // Its "]" must close "[name]": no "]" of its own, and no lead byte at its end
        // that would take the "]" for its second byte.
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name[i] == ']' || (IsLeadByte(name[i]) && ++i == name.size()))
                return false;
        }
        return true;
    }
    return name.find('=') == kNone && name.front() != '[';
}

// The value of a key line's body (what follows its first "="), or none without a line.
std::optional<TextValue> ValueOf(std::optional<std::string_view> body)
{
    if (!body)
        return std::nullopt;
    return TextValue(body->substr(body->find('=') + 1));
}

// The key's value as written, or none when the file, the section or the key is missing.
std::optional<TextValue> FindValue(std::string_view file, std::string_view section, std::string_view key)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (section.empty() || key.empty())
        return std::nullopt;
    // A file that changed between its stat and the read of a section is split anew.
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        Model* model = ForLookup(file);
        if (!model)
            return std::nullopt;
        std::optional<std::string_view> body = KeyLine(*model, section, key);
        if (!model->stale)
            return ValueOf(body);
        g_cache.reset();
    }
    // It changed every time: one plain reading answers, never a missing key for a
    // file that is only changing.
    const std::unique_ptr<Model> plain = PlainModel(ToNativePath(file));
    return ValueOf(plain ? KeyLine(*plain, section, key) : std::nullopt);
}

// The value as one line: each "\r\n", "\r" and "\n" becomes one space.
std::string OnOneLine(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

IniWriteBatch::IniWriteBatch(std::string_view file)
{
    std::lock_guard lock(g_mutex);
    if (g_batch) {
        // Joins the living batch rather than wait for the lock that batch holds; only a
        // batch of the same file keeps that file from being written.
        if (BatchOf(file)) {
            ++g_batch->depth;
            counted_ = true;
        }
        return;
    }
    counted_ = true;
    auto batch = std::make_unique<Batch>();
    batch->native = ToNativePath(file);
    if (const std::optional<std::string> real = LinkTarget(batch->native)) {
        batch->key = KeyOf(*real);
        batch->lock = FolderLock::Take(*real, nullptr);
        if (batch->lock)
            batch->target = OpenTarget(*real);
        // What the write would meet before its content, and its rename in a sticky
        // folder, its changes meet now.
        if (batch->target && (!CanMakeTemporaryFile(*batch->target) || !MayReplace(*batch->target)))
            batch->target.reset();
    }
    g_batch = std::move(batch);
}

IniWriteBatch::~IniWriteBatch()
{
    std::lock_guard lock(g_mutex);
    if (!counted_ || !g_batch || --g_batch->depth > 0)
        return;
    const std::unique_ptr<Batch> batch = std::move(g_batch);
    bool answer = true;
    if (batch->target)
        Finish(*batch->target, batch->changes, answer);
}

std::chrono::milliseconds SetIniLockWaitForTests(std::chrono::milliseconds wait)
{
    std::lock_guard lock(g_mutex);
    return std::exchange(g_lockWait, wait);
}

void SetIniReadingHookForTests(std::function<void()> hook)
{
    std::lock_guard lock(g_mutex);
    g_readingHook = std::move(hook);
}

void SetIniTemporaryFileHookForTests(std::function<void(const std::string& native)> hook)
{
    std::lock_guard lock(g_mutex);
    g_temporaryFileHook = std::move(hook);
}

void SetIniLockErrorForTests(int error)
{
    std::lock_guard lock(g_mutex);
    g_lockError = error;
}

TextValue ReadIniValue(std::string_view file, std::string_view section, std::string_view key)
{
    std::lock_guard lock(g_mutex);
    return FindValue(file, section, key).value_or(TextValue());
}

bool IniKeyExists(std::string_view file, std::string_view section, std::string_view key)
{
    std::lock_guard lock(g_mutex);
    return FindValue(file, section, key).has_value();
}

bool WriteIniValue(std::string_view file, std::string_view section, std::string_view key, std::string_view value)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (!IsWritableName(section, true) || !IsWritableName(key, false))
        return false;
    std::lock_guard lock(g_mutex);
    return Apply(file, {Change::Kind::Set, std::string(section), std::string(key), OnOneLine(value)});
}

bool RemoveIniKey(std::string_view file, std::string_view section, std::string_view key)
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (section.empty() || key.empty())
        return false;
    std::lock_guard lock(g_mutex);
    return Apply(file, {Change::Kind::Remove, std::string(section), std::string(key), {}});
}

}  // namespace platform
