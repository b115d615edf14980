/*
 * Maps the program's GBK, backslash-separated paths onto the POSIX file system and works out the
 * run directory. GetRunDirectory computes that directory once under a mutex and caches it, trying
 * the executable's folder, then the per-user data folder, then the working directory; a test
 * override takes precedence while it is set. Every file operation first passes its path through
 * ToNativePath and fails like a missing file when that yields empty. Reads and writes open through
 * OpenRegularFile, so they touch regular files only.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex g_runDirectoryMutex;
// Both optionals are read and written only under g_runDirectoryMutex.
std::optional<TextValue> g_realRunDirectory;  // computed once
// While set, it wins over the real directory, which stays cached for when the override is cleared.
std::optional<TextValue> g_testRunDirectory;

bool IsAscii(std::string_view text)
{
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

// The folder of the running executable, or empty when /proc does not tell it.
std::string ExecutableFolder()
{
    // readlink adds no terminator and silently cuts a long name. A result that fills the whole
    // buffer may be cut, so the buffer doubles (256, 512, ...) until the result is strictly
    // shorter.
    std::string buffer(256, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            break;
        }
        buffer.resize(buffer.size() * 2);  // may have been cut: try a larger buffer
    }
    std::size_t slash = buffer.rfind('/');
    if (slash == std::string::npos)
        return {};
    // An executable directly under the root, such as "/prog", gives "/" rather than an empty
    // folder.
    if (slash == 0)
        return "/";
    return buffer.substr(0, slash);
}

std::string HomeFolder()
{
    // Only an absolute HOME counts; otherwise the password database entry is tried.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        return pw->pw_dir;
    }
    return {};
}

// Makes the folder and every missing parent; true when it exists afterwards.
bool MakeFolders(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    std::size_t slash = folder.rfind('/');
    // Parents are made first, so "/a/b/c" makes /a, then /a/b, then /a/b/c. The slash > 0 test
    // stops the recursion at the root.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) {
        return false;
    }
    // EEXIST covers another process making the folder between the stat and the mkdir.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The per-user data folder, created; empty when there is no home to put it in.
std::string UserDataFolder()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home = HomeFolder();
        if (home.empty())
            return {};
        base = home + "/.local/share";
    }
    // Trailing slashes are trimmed so the join gives no double slash; a lone "/" is kept.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    std::string folder = base + "/lanque-assistant";
    return MakeFolders(folder) ? folder : std::string();
}

TextValue ComputeRunDirectory()
{
    std::string folder = ExecutableFolder();
    if (folder.empty() || ::access(folder.c_str(), W_OK) != 0) {
        // Settings and temporary pictures must be writable: use the user's own folder.
        std::string data = UserDataFolder();
        // When there is no data folder either, an unwritable executable folder is still kept.
        if (!data.empty())
            folder = data;
    }
    if (folder.empty()) {
        char cwd[4096];
        // The last resort is the working directory, or "." when getcwd fails.
        folder = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
    }
    // Handlers work in GBK, so the directory is handed out in GBK; ASCII is the same in both
    // encodings, so no conversion is needed then.
    return IsAscii(folder) ? folder : Utf8ToGbk(folder);
}

// Opens with O_NONBLOCK so that a FIFO or a device never blocks the caller, then
// accepts regular files only.
int OpenRegularFile(const std::string& native, int flags, mode_t mode = 0)
{
    int fd = ::open(native.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    // O_NONBLOCK is dropped after the type check so the file behaves normally; if F_GETFL fails,
    // the flag stays set.
    int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0)
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

}  // namespace

TextValue GetRunDirectory()
{
    std::lock_guard lock(g_runDirectoryMutex);
    if (g_testRunDirectory)
        return *g_testRunDirectory;
    if (!g_realRunDirectory)
        g_realRunDirectory = ComputeRunDirectory();
    return *g_realRunDirectory;
}

void SetRunDirectoryForTests(TextValue dir)
{
    std::lock_guard lock(g_runDirectoryMutex);
    if (dir.empty()) {
        g_testRunDirectory.reset();
    } else {
        g_testRunDirectory = std::move(dir);
    }
}

// The separator is a backslash because the result is a program path, which ToNativePath maps
// later.
TextValue SettingsFilePath() { return GetRunDirectory() + "\\config.ini"; }

std::string ToNativePath(std::string_view path)
{
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return {};
    // Convert first: a GBK character's second byte may be 0x5C, which is no separator.
    std::string native = IsAscii(path) ? std::string(path) : GbkToUtf8(path);
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    return native;
}

bool CheckFileExists(std::string_view path)
{
    std::string native = ToNativePath(path);
    if (native.empty())
        return false;
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0;
}

bool MakeDirectory(std::string_view path)
{
    std::string native = ToNativePath(path);
    if (native.empty())
        return false;
    // The 0777 mode is still filtered by the process umask.
    if (::mkdir(native.c_str(), 0777) == 0)
        return true;
    struct stat st {};
    // An existing file that is not a folder counts as failure.
    return errno == EEXIST && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

ByteSet ReadFileBytes(std::string_view path)
{
    std::string native = ToNativePath(path);
    if (native.empty())
        return {};
    int fd = OpenRegularFile(native, O_RDONLY);
    if (fd < 0)
        return {};
    ByteSet bytes;
    struct stat st {};
    // The size only sizes the reservation; the loop reads to end of file, so a file that changes
    // size meanwhile is still read whole.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            // An interrupted read is retried; any other error discards the bytes read so far.
            if (errno == EINTR)
                continue;
            ::close(fd);
            return {};
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

bool WriteBytesToFile(std::string_view path, const ByteSet& bytes)
{
    std::string native = ToNativePath(path);
    if (native.empty())
        return false;
    int fd = OpenRegularFile(native, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A short write resumes from `done`.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // A delayed write error can surface at close, so its result decides the answer.
    return ::close(fd) == 0;
}

bool RemoveFile(std::string_view path)
{
    std::string native = ToNativePath(path);
    if (native.empty())
        return false;
    return ::unlink(native.c_str()) == 0;
}

bool ChangeFileAttributes(std::string_view path, int flags)
{
    std::string native = ToNativePath(path);
    if (native.empty())
        return false;
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0)
        return false;
    // Folders and other non-regular files are left unchanged but still reported as success.
    if (!S_ISREG(st.st_mode))
        return true;
    mode_t mode = st.st_mode & 07777;
    // Read-only clears all write bits, while clearing it adds back only the owner's. For example,
    // 0644 becomes 0444 when made read-only, and 0444 becomes 0644 when made writable again.
    mode_t wanted = (flags & FileAttributeReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    return wanted == mode || ::chmod(native.c_str(), wanted) == 0;
}

}  // namespace platform
