// The run directory and the file operations, with Windows-style GBK program paths.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ByteSet;

TEST(RunDirectoryTest, IsAnExistingFolderWithoutTrailingSlash)
{
    std::string dir = platform::GetRunDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    EXPECT_NE(dir.back(), '\\');
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(::access(dir.c_str(), W_OK), 0);
    // The test binary's folder is writable, so it is the run directory.
    EXPECT_EQ(fs::path(dir), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(RunDirectoryTest, TestsCanPointItElsewhereAndBack)
{
    std::string real = platform::GetRunDirectory();
    platform::SetRunDirectoryForTests("/tmp/elsewhere");
    EXPECT_EQ(platform::GetRunDirectory(), "/tmp/elsewhere");
    // An empty value restores the real run directory.
    platform::SetRunDirectoryForTests({});
    EXPECT_EQ(platform::GetRunDirectory(), real);
}

TEST(RunDirectoryTest, SettingsFileIsConfigIniInTheRunDirectory)
{
    platform::SetRunDirectoryForTests("/tmp/\xD6\xD0\xCE\xC4");  // "中文" in GBK
    // A program path joins the run directory and the file name with a backslash. ToNativePath
    // turns that into a file-system path with '/' separators.
    EXPECT_EQ(platform::SettingsFilePath(), "/tmp/\xD6\xD0\xCE\xC4\\config.ini");
    EXPECT_EQ(platform::ToNativePath(platform::SettingsFilePath()), "/tmp/中文/config.ini");
    platform::SetRunDirectoryForTests("/tmp/elsewhere");
    EXPECT_EQ(platform::SettingsFilePath(), "/tmp/elsewhere\\config.ini") << "asked anew each time";
    // Restored so later tests see the real directory.
    platform::SetRunDirectoryForTests({});
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the X's in place, so pattern then holds the new folder's path.
        char pattern[] = "/tmp/lq-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        platform::SetRunDirectoryForTests(dir_.string());
        // Read back through the platform, so program paths are built from the run directory as the
        // program reports it.
        run_ = platform::GetRunDirectory();
    }
    void TearDown() override
    {
        platform::SetRunDirectoryForTests({});
        std::error_code ec;
        // Gives the owner full rights on locked.ini before the tree is removed. The error_code
        // overloads keep TearDown from throwing when the file or folder is absent.
        fs::permissions(dir_ / "locked.ini", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Reads the raw bytes without the platform code, as a check that does not depend on it.
    static ByteSet ReadDirect(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return ByteSet(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteDirect(const fs::path& p, std::string_view content)
    {
        // The temporary stream is flushed and closed at the end of the statement.
        std::ofstream(p, std::ios::binary) << content;
    }

    fs::path dir_;
    std::string run_;  // the run directory as the program sees it
};

TEST_F(FilesTest, ProgramPathsMapToTheFileSystem)
{
    struct Case {
        const char* name;
        std::string folderPath;  // GBK program path of a folder under the run directory
        std::string filePath;    // GBK program path of a file inside it
        fs::path onDisk;         // where the file must land (UTF-8)
    };
    const std::vector<Case> cases = {
        {"backslashes", "\\images", "\\images\\temp_image.jpg", "images/temp_image.jpg"},
        {"forward_slashes", "/pictures", "/pictures/a.gif", "pictures/a.gif"},
        // 图片 in GBK is CD BC C6 AC, in UTF-8 E5 9B BE E7 89 87.
        {"gbk_names", "\\\xCD\xBC\xC6\xAC", "\\\xCD\xBC\xC6\xAC\\\xCD\xBC.jpg",
         "\xE5\x9B\xBE\xE7\x89\x87/\xE5\x9B\xBE.jpg"},
        // 乗 is 81 5C in GBK: its second byte is no separator. UTF-8: E4 B9 97.
        {"gbk_second_byte_backslash", "\\\x81\x5C", "\\\x81\x5C\\x\x81\x5C.bin", "\xE4\xB9\x97/x\xE4\xB9\x97.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder comes first because WriteBytesToFile does not create missing folders.
        ASSERT_TRUE(platform::MakeDirectory(run_ + c.folderPath));
        ASSERT_TRUE(platform::WriteBytesToFile(run_ + c.filePath, ByteSet{1, 2, 3}));
        EXPECT_EQ(ReadDirect(dir_ / c.onDisk), (ByteSet{1, 2, 3}));
        EXPECT_TRUE(platform::CheckFileExists(run_ + c.filePath));
        EXPECT_EQ(platform::ReadFileBytes(run_ + c.filePath), (ByteSet{1, 2, 3}));
    }
}

TEST_F(FilesTest, WriteReadRemoveRoundTrip)
{
    const std::string path = run_ + "\\data.bin";
    // Zero, CR, LF and 0x1A bytes must come back unchanged, which a text-mode write or read could
    // alter.
    const ByteSet content = {0x00, 0xFF, 0x0D, 0x0A, 0x00, 0x1A, 0x80, 0x00};
    ASSERT_TRUE(platform::WriteBytesToFile(path, content));
    EXPECT_EQ(platform::ReadFileBytes(path), content);

    // A shorter write truncates.
    ASSERT_TRUE(platform::WriteBytesToFile(path, ByteSet{0x41, 0x42}));
    EXPECT_EQ(platform::ReadFileBytes(path), (ByteSet{0x41, 0x42}));

    // An empty set leaves an empty file.
    ASSERT_TRUE(platform::WriteBytesToFile(path, ByteSet{}));
    EXPECT_TRUE(fs::exists(dir_ / "data.bin"));
    EXPECT_EQ(fs::file_size(dir_ / "data.bin"), 0u);
    EXPECT_TRUE(platform::ReadFileBytes(path).empty());

    EXPECT_TRUE(platform::RemoveFile(path));
    EXPECT_FALSE(fs::exists(dir_ / "data.bin"));
    EXPECT_FALSE(platform::CheckFileExists(path));
    EXPECT_FALSE(platform::RemoveFile(path));
    // A missing file also reads as empty, so an empty result alone cannot tell a missing file from
    // an empty one.
    EXPECT_TRUE(platform::ReadFileBytes(path).empty());
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsAndCreatesNothing)
{
    EXPECT_FALSE(platform::WriteBytesToFile(run_ + "\\images\\temp_image.jpg", ByteSet{1}));
    EXPECT_FALSE(fs::exists(dir_ / "images"));
}

TEST_F(FilesTest, MakeDirectoryMakesOneLevel)
{
    // Fails while the parent is absent and leaves nothing behind.
    EXPECT_FALSE(platform::MakeDirectory(run_ + "\\a\\b"));
    EXPECT_FALSE(fs::exists(dir_ / "a"));
    EXPECT_TRUE(platform::MakeDirectory(run_ + "\\a"));
    EXPECT_TRUE(platform::MakeDirectory(run_ + "\\a\\b"));
    EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b"));
    // A folder that is already there counts as success, but a file of the same name does not.
    EXPECT_TRUE(platform::MakeDirectory(run_ + "\\a"));  // already there
    WriteDirect(dir_ / "plain", "x");
    EXPECT_FALSE(platform::MakeDirectory(run_ + "\\plain"));  // a file of that name
    EXPECT_FALSE(platform::MakeDirectory(""));
}

TEST_F(FilesTest, CheckFileExistsSeesFilesAndFolders)
{
    fs::create_directory(dir_ / "images");
    WriteDirect(dir_ / "config.ini", "");
    struct Case {
        std::string path;
        bool exists;
    };
    const std::vector<Case> cases = {
        {run_ + "\\config.ini", true},
        {run_ + "\\images", true},
        {run_ + "\\images\\", true},
        {run_, true},
        {run_ + "\\missing.ini", false},
        {run_ + "\\images\\missing", false},
        {"", false},
        {run_ + std::string("\\config.ini\0.jpg", 16), false},  // a zero byte maps to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::CheckFileExists(c.path), c.exists);
    }
}

TEST_F(FilesTest, FoldersAreNeitherReadNorRemovedAsFiles)
{
    fs::create_directory(dir_ / "images");
    EXPECT_TRUE(platform::ReadFileBytes(run_ + "\\images").empty());
    EXPECT_FALSE(platform::RemoveFile(run_ + "\\images"));
    EXPECT_TRUE(fs::is_directory(dir_ / "images"));
    EXPECT_FALSE(platform::WriteBytesToFile(run_ + "\\images", ByteSet{1}));
}

// Runs `call` in a thread; when it has not returned within two seconds, the test
// fails and `unblock` releases it.
template <typename Call, typename Unblock>
void ExpectReturnsPromptly(Call call, Unblock unblock)
{
    // launch::async runs the call on its own thread. get() waits for it after any unblocking and
    // rethrows a failure from inside it.
    auto result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        ADD_FAILURE() << "blocked";
        // Opens and closes the pipe's other end, so the blocked call can return and the thread can
        // be joined.
        unblock();
    }
    result.get();
}

TEST_F(FilesTest, AFifoIsNeitherReadNorWrittenAndNeverBlocks)
{
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string path = run_ + "\\pipe";
    // A blocked reader is released by a writer that comes and goes, and vice versa.
    ExpectReturnsPromptly([&] { EXPECT_TRUE(platform::ReadFileBytes(path).empty()); },
                          [&] { ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK)); });
    ExpectReturnsPromptly([&] { EXPECT_FALSE(platform::WriteBytesToFile(path, ByteSet{1})); },
                          [&] { ::close(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK)); });
}

// Keeps only the permission bits. A failed stat leaves the zeroed struct, so the result is 0.
mode_t ModeOf(const fs::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

TEST_F(FilesTest, ChangeFileAttributes)
{
    const fs::path file = dir_ / "locked.ini";
    const std::string path = run_ + "\\locked.ini";
    WriteDirect(file, "[x]");
    ::chmod(file.c_str(), 0664);

    struct Step {
        const char* name;
        int flags;
        mode_t modeAfter;
    };
    // Starting from 0664, flag 0x01 clears every write bit, giving 0444. Flags 0x00 give back
    // owner write only, 0644, not the earlier group write. Flags 0x06 and 0x20 leave the mode as
    // it is.
    const std::vector<Step> steps = {
        {"read_only_clears_every_write_bit", 0x01, 0444}, {"read_only_with_hidden_and_system", 0x07, 0444},
        {"plain_gives_owner_write_back", 0x00, 0644},     {"hidden_and_system_change_nothing", 0x06, 0644},
        {"archive_changes_nothing", 0x20, 0644},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(platform::ChangeFileAttributes(path, s.flags));
        EXPECT_EQ(ModeOf(file), s.modeAfter);
    }
    EXPECT_EQ(ReadDirect(file), (ByteSet{'[', 'x', ']'}));  // content untouched

    fs::create_directory(dir_ / "images");
    ::chmod((dir_ / "images").c_str(), 0755);
    // A folder call returns true, yet its mode stays 0755.
    EXPECT_TRUE(platform::ChangeFileAttributes(run_ + "\\images", 0x01));
    EXPECT_EQ(ModeOf(dir_ / "images"), 0755u);  // a folder keeps its permissions

    EXPECT_FALSE(platform::ChangeFileAttributes(run_ + "\\missing.ini", 0x06));
}

}  // namespace
