// The settings file on real files in a temporary folder: values byte-exact, every
// other byte of the file kept, safe replacement, and files that must be left alone.
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::IniKeyExists;
using platform::operator""_gbk;
using platform::ReadIniValue;
using platform::RemoveIniKey;
using platform::WriteIniValue;
using namespace std::string_view_literals;

const std::vector<std::string> kOnlyTheFile = {"config.ini"};

// Bytes as C string text: printable ASCII as it is, every other byte escaped.
std::string Escaped(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c >= ' ' && c <= '~') {
            out += c;
        } else {
            const char* hex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

// Compares two file contents (none: no file) without printing them whole, which for
// megabytes takes gtest minutes: a failure gives their sizes, where they first differ
// and a few bytes of each from a little before there.
::testing::AssertionResult SameBytes(const std::optional<std::string>& expected,
                                     const std::optional<std::string>& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    if (!expected || !actual)
        return ::testing::AssertionFailure()
               << (expected ? "no file"
                            : "a file of " + std::to_string(actual->size()) + " bytes where none should be");
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(expected->begin(), expected->end(), actual->begin(), actual->end()).first - expected->begin());
    const std::size_t from = at < 24 ? 0 : at - 24;
    auto excerpt = [from](const std::string& bytes) {
        return "\"" + Escaped(std::string_view(bytes).substr(std::min(from, bytes.size()), 64)) + "\"";
    };
    return ::testing::AssertionFailure() << "sizes " << expected->size() << " (expected) and " << actual->size()
                                         << " (actual), first difference at byte " << at << "; from byte " << from
                                         << ":\n  expected " << excerpt(*expected) << "\n  actual   "
                                         << excerpt(*actual);
}

class IniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/lq-ini-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = dir_ / "config.ini";
        path_ = dir_.string() + "\\config.ini";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The file as it is on disk; none when it is missing.
    std::optional<std::string> OnDisk() const
    {
        if (!fs::exists(file_))
            return std::nullopt;
        std::ifstream in(file_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Writes the file in place and gives it a modification time of its own, so that the
    // settings layer takes it for a change even where the file system's clock is coarse,
    // the size stays and an inode number comes back.
    void Put(std::string_view content) const
    {
        std::ofstream(file_, std::ios::binary) << content;
        static long puts = 0;
        SetModified(file_, {1'000'000'000 + ++puts, 0});
    }
    static void SetModified(const fs::path& p, timespec when)
    {
        const timespec times[2] = {{0, UTIME_OMIT}, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    static timespec ModifiedOf(const fs::path& p)
    {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mtim;
    }
    // Sets the file to `content`, or removes it for none.
    void Reset(const std::optional<std::string>& content) const
    {
        fs::remove(file_);
        if (content)
            Put(*content);
    }
    // Every name in the folder: a temporary file left behind shows here.
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename());
        return names;
    }
    mode_t ModeOf(const fs::path& p) const
    {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }

    fs::path dir_;
    fs::path file_;
    std::string path_;  // the program path of config.ini
};

// The GB18030 forms of characters outside GBK: 𠀀 (U+20000) 95 32 82 36, 😀 (U+1F600) 94 39 FC 36.
TEST_F(IniTest, ValuesComeBackByteExact)
{
    struct Case {
        const char* name;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"leading_and_trailing_spaces", "  a b  "},
        {"tabs", "\ta\tb\t"},
        {"quotes", "\"quoted\" 'single' \""},
        {"equals_signs", "=a=b=="},
        {"comment_signs", "; not a comment # nor this"},
        {"section_brackets", "[x]"},
        {"gbk", "周一至周六：8:00—23:00"_gbk},
        {"gbk_second_bytes_backslash_and_bracket", "\x81\x5C \x81]"},  // 乗 81 5C, and 81 5D
        {"outside_gbk", "\x95\x32\x82\x36 \x94\x39\xFC\x36"},
        {"full_width_spaces", "\xA1\xA1x\xA1\xA1"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file, then over an existing line.
        Reset(std::nullopt);
        ASSERT_TRUE(WriteIniValue(path_, "店铺尾页"_gbk, "类目1"_gbk, c.value));
        EXPECT_EQ(OnDisk(), "[店铺尾页]\r\n类目1="_gbk + c.value + "\r\n");
        EXPECT_EQ(ReadIniValue(path_, "店铺尾页"_gbk, "类目1"_gbk), c.value);
        EXPECT_TRUE(IniKeyExists(path_, "店铺尾页"_gbk, "类目1"_gbk));

        Reset("[店铺尾页]\r\n类目1=old\r\n类目2=x\r\n"_gbk);
        ASSERT_TRUE(WriteIniValue(path_, "店铺尾页"_gbk, "类目1"_gbk, c.value));
        EXPECT_EQ(OnDisk(), "[店铺尾页]\r\n类目1="_gbk + c.value + "\r\n类目2=x\r\n"_gbk);
        EXPECT_EQ(ReadIniValue(path_, "店铺尾页"_gbk, "类目1"_gbk), c.value);
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

TEST_F(IniTest, LineBreaksInAValueAreWrittenAsOneSpaceEach)
{
    struct Case {
        const char* name;
        std::string value;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"crlf", "a\r\nb", "a b"},
        {"lf", "a\nb", "a b"},
        {"lone_cr", "a\rb", "a b"},
        {"two_crlf", "a\r\n\r\nb", "a  b"},
        {"lf_then_cr_are_two", "a\n\rb", "a  b"},
        {"at_both_ends", "\r\nx\n", " x "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset("[s]\r\nk=old\r\nz=1\r\n");
        ASSERT_TRUE(WriteIniValue(path_, "s", "k", c.value));
        EXPECT_EQ(OnDisk(), "[s]\r\nk=" + c.written + "\r\nz=1\r\n");
        EXPECT_EQ(ReadIniValue(path_, "s", "k"), c.written);
        EXPECT_EQ(ReadIniValue(path_, "s", "z"), "1");
    }
}

TEST_F(IniTest, ReadFindsTheFirstSectionAndKeyOfThatName)
{
    // "癆" is B0 41 and "癮" B0 61: they differ only in a second byte that looks like
    // "A" and "a".
    Put("; 设置\r\n"
        "top=before any section\r\n"
        "[店铺尾页]\r\n"
        "类目1= 男装 ; 冬季\r\n"
        "  Key Two\t=  spaced  \r\n"
        "UPPER=1\r\n"
        "癆=B0 41\r\n"
        "[ 客服中心 ]  ; trailing words\r\n"
        "QQ号码=10001\r\n"
        "empty=\r\n"
        "dup=first\r\n"
        "dup=second\r\n"
        "no equals sign\r\n"
        "\r\n"
        "[店铺尾页]\r\n"
        "类目1=from the second section\r\n"
        "only2=second only\r\n"
        "[last]\n"
        "lf=lf value\n"
        "crlast=x\r\n"
        "nobreak=end"_gbk);
    struct Case {
        const char* name;
        std::string section;
        std::string key;
        std::string value;
        bool exists;
    };
    const std::vector<Case> cases = {
        {"value_as_written", "店铺尾页"_gbk, "类目1"_gbk, " 男装 ; 冬季"_gbk, true},
        {"blanks_around_the_key_name", "店铺尾页"_gbk, "Key Two", "  spaced  ", true},
        {"blanks_around_the_asked_name", " 店铺尾页\t"_gbk, "\tKey Two ", "  spaced  ", true},
        {"ascii_case_ignored", "店铺尾页"_gbk, "key two", "  spaced  ", true},
        {"ascii_case_ignored_upper", "店铺尾页"_gbk, "upper", "1", true},
        {"second_byte_a", "店铺尾页"_gbk, "癆"_gbk, "B0 41", true},
        {"second_byte_lower_a_is_another_key", "店铺尾页"_gbk, "癮"_gbk, "", false},
        {"blanks_inside_the_brackets", "客服中心"_gbk, "QQ号码"_gbk, "10001", true},
        {"empty_value", "客服中心"_gbk, "empty", "", true},
        {"first_of_duplicate_keys", "客服中心"_gbk, "dup", "first", true},
        {"first_of_duplicate_sections", "店铺尾页"_gbk, "类目1"_gbk, " 男装 ; 冬季"_gbk, true},
        {"key_only_in_a_later_duplicate_section", "店铺尾页"_gbk, "only2", "", false},
        {"key_of_another_section", "客服中心"_gbk, "类目1"_gbk, "", false},
        {"key_before_any_section", "店铺尾页"_gbk, "top", "", false},
        {"line_without_equals_sign", "客服中心"_gbk, "no equals sign", "", false},
        {"lf_lines", "LAST", "LF", "lf value", true},
        {"crlf_after_lf_lines", "last", "crlast", "x", true},
        {"last_line_without_break", "last", "nobreak", "end", true},
        {"missing_section", "刷流量工具"_gbk, "网址1"_gbk, "", false},
        {"empty_section_name", "", "top", "", false},
        {"empty_key_name", "店铺尾页"_gbk, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadIniValue(path_, c.section, c.key), c.value);
        EXPECT_EQ(IniKeyExists(path_, c.section, c.key), c.exists);
    }
    EXPECT_EQ(ReadIniValue(dir_.string() + "\\missing.ini", "last", "lf"), "");
    EXPECT_FALSE(IniKeyExists(dir_.string() + "\\missing.ini", "last", "lf"));
}

TEST_F(IniTest, WriteChangesOnlyItsLine)
{
    struct Case {
        const char* name;
        std::optional<std::string> before;  // none: no file
        std::string section, key;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"missing_file", std::nullopt, "s", "k", "[s]\r\nk=v\r\n"},
        {"empty_file", "", "s", "k", "[s]\r\nk=v\r\n"},
        {"new_section_after_lf_lines", "[a]\nx=1\n", "s", "k", "[a]\nx=1\n[s]\r\nk=v\r\n"},
        {"new_section_after_a_line_without_break", "[a]\r\nx=1", "s", "k", "[a]\r\nx=1\r\n[s]\r\nk=v\r\n"},
        {"new_key_after_the_header", "[s]\r\n\r\n[b]\r\n", "s", "k", "[s]\r\nk=v\r\n\r\n[b]\r\n"},
        {"new_key_after_the_last_key_line", "[s]\r\na=1\r\n; note\r\n\r\n\r\n[b]\r\nc=2\r\n", "s", "k",
         "[s]\r\na=1\r\nk=v\r\n; note\r\n\r\n\r\n[b]\r\nc=2\r\n"},
        {"new_key_in_a_lf_file", "[s]\na=1\n\n[b]\n", "s", "k", "[s]\na=1\nk=v\r\n\n[b]\n"},
        {"new_key_after_a_line_without_break", "[s]\na=1", "s", "k", "[s]\na=1\r\nk=v\r\n"},
        {"new_key_after_a_header_without_break", "[s]", "s", "k", "[s]\r\nk=v\r\n"},
        {"blanks_inside_the_brackets", "[ s ]\r\n", "s", "k", "[ s ]\r\nk=v\r\n"},
        {"key_before_any_section_untouched", "k=top\r\n[s]\r\n", "s", "k", "k=top\r\n[s]\r\nk=v\r\n"},
        {"spelling_and_blanks_of_the_key_kept", "[S]\r\n  K = old\r\n", "s", "k", "[S]\r\n  K =v\r\n"},
        {"lf_ending_kept", "[s]\nk=old\nz=1\n", "s", "k", "[s]\nk=v\nz=1\n"},
        {"missing_break_kept", "[s]\r\nk=old", "s", "k", "[s]\r\nk=v"},
        {"only_the_first_duplicate_key", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "[s]\r\nk=v\r\nk=2\r\n"},
        {"only_the_first_duplicate_section", "[s]\r\na=1\r\n[s]\r\nk=2\r\n", "s", "k",
         "[s]\r\na=1\r\nk=v\r\n[s]\r\nk=2\r\n"},
        {"ascii_case_names_one_key", "[Sec]\r\nKey=1\r\n", "SEC", "kEY", "[Sec]\r\nKey=v\r\n"},
        {"second_byte_pair_two_keys", "[s]\r\n癆=1\r\n"_gbk, "s", "癮"_gbk, "[s]\r\n癆=1\r\n癮=v\r\n"_gbk},
        {"asked_names_trimmed", "", " s\t", " k ", "[s]\r\nk=v\r\n"},
        {"other_bytes_kept", std::string("[s]\r\nbin=\0\x01\xFF\r\nk=1\r\n\r\n"sv), "s", "k",
         std::string("[s]\r\nbin=\0\x01\xFF\r\nk=v\r\n\r\n"sv)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(c.before);
        ASSERT_TRUE(WriteIniValue(path_, c.section, c.key, "v"));
        EXPECT_EQ(OnDisk(), c.after);
        EXPECT_EQ(ReadIniValue(path_, c.section, c.key), "v");
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

// The footer's save: 24 writes into a file that holds other sections, comments and
// blank lines, in CRLF and in LF.
TEST_F(IniTest, TwentyFourWritesKeepEveryOtherByte)
{
    for (std::string eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol == "\n" ? "lf" : "crlf");
        auto lines = [&](std::initializer_list<const char*> utf8) {
            std::string out;
            for (const char* line : utf8)
                out += platform::Utf8ToGbk(line) + eol;
            return out;
        };
        const std::string head = lines(
            {"; 澜雀装修助手", "", "[刷流量工具]", "网址1=http://a.example/?x=1;y=2", "网址2=", "", "[店铺尾页]"});
        const std::string tail = lines({"# 注释", "", "", "[客服中心]", "QQ号码=10001"});
        Reset(head + "类目1=旧"_gbk + eol + tail);

        for (int n = 1; n <= 24; ++n) {
            ASSERT_TRUE(
                WriteIniValue(path_, "店铺尾页"_gbk, "类目"_gbk + std::to_string(n), "值"_gbk + std::to_string(n)));
        }
        // The old key keeps its ending; the 23 new keys follow it, each ending in CRLF.
        std::string keys = "类目1=值1"_gbk + eol;
        for (int n = 2; n <= 24; ++n) {
            keys += "类目"_gbk + std::to_string(n) + "=" + "值"_gbk + std::to_string(n) + "\r\n";
        }
        EXPECT_EQ(OnDisk(), head + keys + tail);
        EXPECT_EQ(ReadIniValue(path_, "店铺尾页"_gbk, "类目24"_gbk), "值24"_gbk);
        EXPECT_EQ(ReadIniValue(path_, "刷流量工具"_gbk, "网址1"_gbk), "http://a.example/?x=1;y=2");

        // Saving the same values again changes nothing.
        for (int n = 1; n <= 24; ++n) {
            ASSERT_TRUE(
                WriteIniValue(path_, "店铺尾页"_gbk, "类目"_gbk + std::to_string(n), "值"_gbk + std::to_string(n)));
        }
        EXPECT_EQ(OnDisk(), head + keys + tail);
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

TEST_F(IniTest, NamesThatWouldNotReadBackAreRefused)
{
    struct Case {
        const char* name;
        std::string section, key;
    };
    const std::vector<Case> cases = {
        {"empty_section", "", "k"},
        {"blank_section", " \t", "k"},
        {"empty_key", "s", ""},
        {"line_break_in_the_key", "s", "a\r\n[t]\r\nb"},
        {"line_break_in_the_section", "s\nt", "k"},
        {"equals_sign_in_the_key", "s", "a=b"},
        {"key_that_opens_a_section", "s", "[k]"},
        {"bracket_in_the_section", "s]x", "k"},
    };
    const std::string before = "[s]\r\nk=1\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(before);
        EXPECT_FALSE(WriteIniValue(path_, c.section, c.key, "v"));
        EXPECT_EQ(OnDisk(), before);
        Reset(std::nullopt);
        EXPECT_FALSE(WriteIniValue(path_, c.section, c.key, "v"));
        EXPECT_EQ(OnDisk(), std::nullopt);
    }
    // A GBK character whose second byte is "]" (81 5D) is no bracket.
    EXPECT_TRUE(WriteIniValue(path_, "\x81]", "k", "v"));
    EXPECT_EQ(OnDisk(), "[\x81]]\r\nk=v\r\n");
    EXPECT_EQ(ReadIniValue(path_, "\x81]", "k"), "v");
}

TEST_F(IniTest, FilesThatMustStayAreLeftAlone)
{
    const std::string content = "[s]\r\nk=1\r\n";
    struct Case {
        const char* name;
        mode_t mode;
    };
    // The mode bits decide even for root, who passes the system's permission checks.
    const std::vector<Case> readOnly = {
        {"read_only_for_all", 0444}, {"read_only_for_the_owner", 0400}, {"no_permissions", 0000}};
    for (const Case& c : readOnly) {
        SCOPED_TRACE(c.name);
        Reset(content);
        ASSERT_EQ(::chmod(file_.c_str(), c.mode), 0);
        EXPECT_FALSE(WriteIniValue(path_, "s", "k", "2"));
        EXPECT_FALSE(WriteIniValue(path_, "s", "new", "2"));
        EXPECT_FALSE(RemoveIniKey(path_, "s", "k"));
        EXPECT_EQ(ModeOf(file_), c.mode);
        ::chmod(file_.c_str(), 0600);
        EXPECT_EQ(OnDisk(), content);
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }

    Reset(std::nullopt);
    fs::create_directory(file_);
    EXPECT_FALSE(WriteIniValue(path_, "s", "k", "2"));
    EXPECT_FALSE(RemoveIniKey(path_, "s", "k"));
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_TRUE(fs::is_empty(file_));
    EXPECT_EQ(ReadIniValue(path_, "s", "k"), "");
    EXPECT_EQ(FolderNames(), kOnlyTheFile);

    EXPECT_FALSE(WriteIniValue(dir_.string() + "\\missing\\config.ini", "s", "k", "2"));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_FALSE(WriteIniValue("", "s", "k", "2"));
}

TEST_F(IniTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    // Files may grow to 64 bytes only: writing the temporary file fails part-way.
    const std::string content = "[s]\r\nk=1\r\nz=" + std::string(40, 'z') + "\r\n";  // 56 bytes
    Reset(content);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool grown = WriteIniValue(path_, "s", "k", std::string(20, 'x'));
    bool fitting = WriteIniValue(path_, "s", "k", "2");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(grown);
    EXPECT_TRUE(fitting);
    EXPECT_EQ(OnDisk(), "[s]\r\nk=2\r\nz=" + std::string(40, 'z') + "\r\n");
    EXPECT_EQ(FolderNames(), kOnlyTheFile);
}

TEST_F(IniTest, PermissionBitsAreKeptAndNewFilesFollowTheUmask)
{
    Reset("[s]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(file_.c_str(), 0620), 0);
    ASSERT_TRUE(WriteIniValue(path_, "s", "k", "2"));
    EXPECT_EQ(ModeOf(file_), 0620u);
    ASSERT_TRUE(RemoveIniKey(path_, "s", "k"));
    EXPECT_EQ(ModeOf(file_), 0620u);

    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case& c : {Case{022, 0644}, Case{077, 0600}, Case{0, 0644}}) {
        SCOPED_TRACE(c.umask);
        Reset(std::nullopt);
        mode_t saved = ::umask(c.umask);
        bool written = WriteIniValue(path_, "s", "k", "1");
        ::umask(saved);
        ASSERT_TRUE(written);
        EXPECT_EQ(ModeOf(file_), c.mode);
    }
}

TEST_F(IniTest, RemoveIniKeyTakesTheKeysLinesOutOfItsSection)
{
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::string section, key;
        bool removed;
        std::optional<std::string> after;
    };
    const std::vector<Case> cases = {
        {"middle_line", "[s]\r\na=1\r\nk=2\r\nb=3\r\n", "s", "k", true, "[s]\r\na=1\r\nb=3\r\n"},
        {"every_duplicate_of_the_section", "[s]\r\nk=1\r\nk=2\r\n[t]\r\nk=3\r\n", "s", "k", true,
         "[s]\r\n[t]\r\nk=3\r\n"},
        {"last_line_without_break", "[s]\r\na=1\r\nk=2", "s", "k", true, "[s]\r\na=1\r\n"},
        {"lf_file", "[s]\nk=1\nz=2\n", "s", "k", true, "[s]\nz=2\n"},
        {"ascii_case_and_blanks", "[S]\r\n KEY =1\r\n", "s", "key", true, "[S]\r\n"},
        {"empty_value", "[s]\r\nk=\r\n\r\n", "s", "k", true, "[s]\r\n\r\n"},
        {"later_duplicate_section_untouched", "[s]\r\na=1\r\n[s]\r\nk=2\r\n", "s", "k", false,
         "[s]\r\na=1\r\n[s]\r\nk=2\r\n"},
        {"second_byte_pair", "[s]\r\n癆=1\r\n"_gbk, "s", "癮"_gbk, false, "[s]\r\n癆=1\r\n"_gbk},
        {"missing_key", "[s]\r\na=1\r\n", "s", "k", false, "[s]\r\na=1\r\n"},
        {"missing_section", "[t]\r\nk=1\r\n", "s", "k", false, "[t]\r\nk=1\r\n"},
        {"missing_file", std::nullopt, "s", "k", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(c.before);
        EXPECT_EQ(IniKeyExists(path_, c.section, c.key), c.removed);
        EXPECT_EQ(RemoveIniKey(path_, c.section, c.key), c.removed);
        EXPECT_EQ(OnDisk(), c.after);
        EXPECT_FALSE(IniKeyExists(path_, c.section, c.key));
        EXPECT_EQ(ReadIniValue(path_, c.section, c.key), "");
        EXPECT_EQ(FolderNames(), c.after ? kOnlyTheFile : std::vector<std::string>{});
    }
}

}  // namespace

namespace {

// A batch gives the same file as the same writes one by one, written once at its end.
TEST_F(IniTest, ABatchWritesTheFileOnceWithTheSameResult)
{
    const std::string start = "[a]\r\nk1=old\r\nk9=gone\r\n\r\n[b]\r\nx=1\r\n";
    Reset(start);
    auto save = [&] {
        EXPECT_TRUE(WriteIniValue(path_, "a", "k1", "v1"));
        EXPECT_TRUE(WriteIniValue(path_, "a", "k2", "v2\r\nnext"));
        EXPECT_TRUE(RemoveIniKey(path_, "a", "k9"));
        EXPECT_FALSE(RemoveIniKey(path_, "a", "k9"));
        EXPECT_TRUE(WriteIniValue(path_, "c", "k", ""));
    };
    save();
    const auto oneByOne = OnDisk();
    ASSERT_TRUE(oneByOne.has_value());

    Reset(start);
    {
        platform::IniWriteBatch batch(path_);
        save();
        // Reads see the batch's changes; the file is as it was until the batch ends.
        EXPECT_EQ(ReadIniValue(path_, "a", "k2"), "v2 next");
        EXPECT_FALSE(IniKeyExists(path_, "a", "k9"));
        EXPECT_EQ(OnDisk(), start);
    }
    EXPECT_EQ(OnDisk(), oneByOne);
    EXPECT_EQ(FolderNames(), kOnlyTheFile);

    // A batch without changes writes nothing: no file appears where there was none.
    Reset(std::nullopt);
    {
        platform::IniWriteBatch batch(path_);
    }
    EXPECT_FALSE(OnDisk().has_value());

    // A read-only file refuses every write of the batch and stays as it is.
    Reset(start);
    ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
    {
        platform::IniWriteBatch batch(path_);
        EXPECT_FALSE(WriteIniValue(path_, "a", "k1", "v1"));
        EXPECT_FALSE(RemoveIniKey(path_, "a", "k9"));
    }
    ::chmod(file_.c_str(), 0600);
    EXPECT_EQ(OnDisk(), start);
}

TEST_F(IniTest, CarriageReturnsBeforeALineFeedBelongToTheLineBreak)
{
    Put("[s] \r\r\n"
        "旺旺账号1=boss\r\r\n"
        "lone=a\rb\r\n"
        "cr_then_blank=c\r \r\n"
        "only_crs=\r\r\r\n"
        "lf=v\n"
        "\r\n"
        "[t]\r\r\r\n"
        "last=end\r\r"_gbk);
    struct Read {
        const char* name;
        std::string section, key, value;
    };
    const std::vector<Read> reads = {
        {"run_before_the_feed", "s", "旺旺账号1"_gbk, "boss"},
        {"lone_cr_inside_the_line", "s", "lone", "a\rb"},
        {"cr_not_right_before_the_feed", "s", "cr_then_blank", "c\r "},
        {"value_of_carriage_returns_only", "s", "only_crs", ""},
        {"feed_alone", "s", "lf", "v"},
        {"run_at_the_end_of_the_file", "t", "last", "end"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ReadIniValue(path_, r.section, r.key), r.value);
        EXPECT_TRUE(IniKeyExists(path_, r.section, r.key));
    }

    // A rewritten line keeps its own line break; a new line after a last line ending in
    // "\r" adds "\r\n" after it, so that line keeps its value.
    struct Write {
        const char* name;
        std::string before;
        std::string section, key;
        std::optional<std::string> value;  // none: RemoveIniKey
        std::string after;
        std::string otherKey, otherValue;  // a key of section "s" that keeps its value
    };
    const std::vector<Write> writes = {
        {"rewritten_line_keeps_its_run", "[s]\r\nk=old\r\r\nz=1\r\n", "s", "k", "v", "[s]\r\nk=v\r\r\nz=1\r\n", "z",
         "1"},
        {"lone_cr_is_part_of_the_old_value", "[s]\r\nk=a\rb\r\nz=1\r\n", "s", "k", "v", "[s]\r\nk=v\r\nz=1\r\n", "z",
         "1"},
        {"run_at_the_end_kept", "[s]\r\nz=1\r\nk=old\r\r", "s", "k", "v", "[s]\r\nz=1\r\nk=v\r\r", "z", "1"},
        {"new_key_after_a_last_line_ending_in_cr", "[s]\r\nz=1\r", "s", "k", "v", "[s]\r\nz=1\r\r\nk=v\r\n", "z", "1"},
        {"new_section_after_a_last_line_ending_in_cr", "[s]\r\nz=1\r", "t", "k", "v", "[s]\r\nz=1\r\r\n[t]\r\nk=v\r\n",
         "z", "1"},
        {"new_key_after_a_header_with_a_run", "[s]\r\r\n\r\n[t]\r\nz=2\r\n", "s", "k", "v",
         "[s]\r\r\nk=v\r\n\r\n[t]\r\nz=2\r\n", "z", ""},
        {"removed_with_its_whole_line_break", "[s]\r\nk=1\r\r\nz=1\r\n", "s", "k", std::nullopt, "[s]\r\nz=1\r\n", "z",
         "1"},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        Reset(w.before);
        if (w.value) {
            ASSERT_TRUE(WriteIniValue(path_, w.section, w.key, *w.value));
            EXPECT_EQ(ReadIniValue(path_, w.section, w.key), *w.value);
        } else {
            ASSERT_TRUE(RemoveIniKey(path_, w.section, w.key));
            EXPECT_FALSE(IniKeyExists(path_, w.section, w.key));
        }
        EXPECT_EQ(OnDisk(), w.after);
        EXPECT_EQ(ReadIniValue(path_, "s", w.otherKey), w.otherValue);
    }
}

// Every name is written into files around which other sections and keys stand, then
// read back, then written again: it reads back as written each time, with the file
// changed only there, or every write of it is refused and the file stays as it was.
TEST_F(IniTest, ANameReadsBackAsWrittenOrIsRefused)
{
    struct Name {
        const char* name;
        std::string text;
        bool readsBack;
    };
    // D2 and 81 start two-byte characters; 店铺尾 + D2 is half of 店铺尾页.
    const std::vector<Name> sections = {
        {"plain", "s", true},
        {"gbk", "店铺尾页"_gbk, true},
        {"other_case_of_an_existing_one", "OTHER", true},
        {"lone_lead_byte_at_the_end", "店铺尾"_gbk + "\xD2", false},
        {"lone_lead_byte_only", "\xD2", false},
        {"lone_lead_byte_before_trailing_blanks", "a\x81 \t", false},
        {"two_lead_bytes_make_a_character", "a\x81\x81", true},
        {"three_lead_bytes_leave_one", "a\x81\x81\x81", false},
        {"second_byte_bracket", "\x81]", true},
        {"second_byte_bracket_then_lone_lead", "\x81]\xD2", false},
        {"bracket", "a]b", false},
        {"bracket_at_the_end", "a]", false},
        {"opening_bracket", "[x", true},
        {"equals_sign", "a=b", true},
        {"lead_byte_then_equals_sign", "a\x81=", true},
        {"blanks_around", " \ts \t", true},
        {"blanks_inside", "a \t b", true},
        {"lead_byte_then_blank_inside", "\x81 x", true},
        {"comment_signs", ";#", true},
        {"only_blanks", " \t ", false},
        {"carriage_return", "a\rb", false},
    };
    const std::vector<Name> keys = {
        {"plain", "k", true},
        {"gbk", "旺旺账号1"_gbk, true},
        {"lone_lead_byte_at_the_end", "店铺尾"_gbk + "\xD2", true},
        {"lone_lead_byte_only", "\xD2", true},
        {"lead_byte_then_equals_sign", "\x81=", false},
        {"equals_sign", "a=b", false},
        {"opening_bracket_first", "[k", false},
        {"blank_then_opening_bracket", " [k]", false},
        {"bracket_later", "k[]", true},
        {"closing_bracket_first", "]k", true},
        {"lead_byte_then_bracket", "\x81[", true},
        {"blanks_around", "\t k ", true},
        {"comment_sign_first", ";k", true},
        {"line_feed", "a\nb", false},
    };
    // Around the written key stand the sections "other" (its keys "k" and 旺旺账号1
    // hold "keep") and "last" (its key "tail" holds "end"); the third file's last line
    // has no line break.
    const std::vector<std::optional<std::string>> files = {
        std::nullopt,
        std::string("top=0\r\n[other]\r\nk=keep\r\n旺旺账号1=keep\r\n\r\n[last]\ntail=end\n"_gbk),
        std::string("[other]\r\nk=keep\r\n[last]\r\ntail=end"),
    };
    // The key as section "other" holds it in the file before any write; a key written
    // elsewhere that fell into "other" would show there.
    auto inOther = [](std::size_t file, const Name& key) -> std::optional<std::string> {
        std::string_view name = key.text;
        name = name.substr(name.find_first_not_of(" \t"));
        name = name.substr(0, name.find_last_not_of(" \t") + 1);
        const bool k = name == "k", account = name == "旺旺账号1"_gbk;
        if (file == 0 || !(k || account) || (file == 2 && account))
            return std::nullopt;
        return "keep";
    };
    auto otherKeysKept = [&](std::size_t file, const Name& section, const Name& key) {
        if (file == 0)
            return;
        EXPECT_EQ(ReadIniValue(path_, "last", "tail"), "end");
        if (section.text == "OTHER")
            return;
        EXPECT_EQ(ReadIniValue(path_, "other", "k"), "keep");
        const std::optional<std::string> before = inOther(file, key);
        EXPECT_EQ(IniKeyExists(path_, "other", key.text), before.has_value());
        EXPECT_EQ(ReadIniValue(path_, "other", key.text), before.value_or(""));
    };
    for (const Name& section : sections) {
        for (const Name& key : keys) {
            for (std::size_t f = 0; f < files.size(); ++f) {
                SCOPED_TRACE(std::string(section.name) + " / " + key.name + " / file " + std::to_string(f));
                Reset(files[f]);
                if (!section.readsBack || !key.readsBack) {
                    EXPECT_FALSE(WriteIniValue(path_, section.text, key.text, "v1"));
                    EXPECT_FALSE(WriteIniValue(path_, section.text, key.text, "v2"));
                    EXPECT_EQ(OnDisk(), files[f]);
                    continue;
                }
                ASSERT_TRUE(WriteIniValue(path_, section.text, key.text, "v1"));
                EXPECT_EQ(ReadIniValue(path_, section.text, key.text), "v1");
                EXPECT_TRUE(IniKeyExists(path_, section.text, key.text));
                otherKeysKept(f, section, key);
                // The second write finds the same line: only the value changes.
                const std::optional<std::string> first = OnDisk();
                ASSERT_TRUE(first.has_value());
                ASSERT_TRUE(WriteIniValue(path_, section.text, key.text, "second"));
                EXPECT_EQ(ReadIniValue(path_, section.text, key.text), "second");
                const std::optional<std::string> second = OnDisk();
                ASSERT_TRUE(second.has_value());
                std::string expected = *first;
                const std::size_t at = expected.find("=v1");
                ASSERT_NE(at, std::string::npos);
                expected.replace(at, 3, "=second");
                EXPECT_EQ(second, expected);
                otherKeysKept(f, section, key);
                EXPECT_EQ(FolderNames(), kOnlyTheFile);
            }
        }
    }
}

// The kept reading of the file answers only while device, inode, size and modification
// time stay; a change of any of the last three is seen.
TEST_F(IniTest, ALookupSeesTheFileChangedByAnotherProgram)
{
    const std::string before = "[s]\r\nk=old\r\n";
    struct Case {
        const char* name;
        std::string content;
        enum { InPlace, NewFile } how;
        bool sameModified;  // the old modification time put back (the change time still moves)
        std::string value;  // what the next lookup answers
    };
    const std::vector<Case> cases = {
        {"size", "[s]\r\nk=longer\r\n", Case::InPlace, true, "longer"},
        {"modification_time", "[s]\r\nk=new\r\n", Case::InPlace, false, "new"},
        {"inode", "[s]\r\nk=new\r\n", Case::NewFile, true, "new"},
        {"change_time", "[s]\r\nk=new\r\n", Case::InPlace, true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(before);
        ASSERT_EQ(ReadIniValue(path_, "s", "k"), "old");
        const timespec modified = ModifiedOf(file_);
        if (c.how == Case::InPlace) {
            std::ofstream(file_, std::ios::binary) << c.content;
        } else {
            // As a program that saves by renaming a new file over the old one; the old
            // file still exists when the new one is made, so the inode differs.
            const fs::path temp = dir_ / "config.ini.new";
            std::ofstream(temp, std::ios::binary) << c.content;
            fs::rename(temp, file_);
        }
        SetModified(file_, c.sameModified ? modified : timespec{modified.tv_sec, modified.tv_nsec + 1});
        EXPECT_EQ(ReadIniValue(path_, "s", "k"), c.value);
        EXPECT_TRUE(IniKeyExists(path_, "s", "k"));
    }

    // The program's own write replaces the file: the next lookup sees it, also through
    // another spelling of the same path.
    Reset(before);
    ASSERT_EQ(ReadIniValue(path_, "s", "k"), "old");
    ASSERT_TRUE(WriteIniValue(dir_.string() + "/config.ini", "s", "k", "new"));
    EXPECT_EQ(ReadIniValue(path_, "s", "k"), "new");
    // A file removed reads as missing.
    fs::remove(file_);
    EXPECT_EQ(ReadIniValue(path_, "s", "k"), "");
    EXPECT_FALSE(IniKeyExists(path_, "s", "k"));
}

TEST_F(IniTest, AfterAFailedWriteLookupsReadTheOldFile)
{
    const std::string content = "[s]\r\nk=1\r\n";
    Reset(content);
    ASSERT_EQ(ReadIniValue(path_, "s", "k"), "1");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool value = WriteIniValue(path_, "s", "k", "too long for the limit");
    bool key = WriteIniValue(path_, "s", "new", "x");
    bool batched = false;
    {
        platform::IniWriteBatch batch(path_);
        batched = WriteIniValue(path_, "t", "k", "x");
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(value);
    EXPECT_FALSE(key);
    EXPECT_TRUE(batched) << "a batch answers before it writes";
    EXPECT_EQ(OnDisk(), content);
    EXPECT_EQ(ReadIniValue(path_, "s", "k"), "1");
    EXPECT_FALSE(IniKeyExists(path_, "s", "new"));
    EXPECT_FALSE(IniKeyExists(path_, "t", "k"));
    EXPECT_EQ(FolderNames(), kOnlyTheFile);
}

// Runs of changes inside one section, each run made key by key and in one batch: the
// same file, and inside the batch every lookup already sees the changes before it.
TEST_F(IniTest, ChangesInOneBatchGiveTheFileOfTheSameChangesOneByOne)
{
    struct Step {
        enum { Write, Remove, Read } what;
        std::string section, key, value;  // Read: the value expected, "-" for a missing key
        bool answer = true;               // what Write or Remove returns
    };
    struct Case {
        const char* name;
        std::string before;
        std::vector<Step> steps;
        std::string after;
    };
    using S = Step;
    const std::vector<Case> cases = {
        {"removed_duplicates_then_the_key_anew",
         "[s]\r\nk=1\r\na=2\r\nk=3\r\nb=4\r\nk=5\r\n\r\n[t]\r\nk=9\r\n",
         {{S::Read, "s", "b", "4"},
          {S::Remove, "s", "k", ""},
          {S::Read, "s", "k", "-"},
          {S::Read, "s", "b", "4"},
          {S::Remove, "s", "k", "", false},
          {S::Write, "s", "k", "v"},
          {S::Read, "s", "k", "v"},
          {S::Read, "t", "k", "9"}},
         "[s]\r\na=2\r\nb=4\r\nk=v\r\n\r\n[t]\r\nk=9\r\n"},
        {"last_key_removed_then_a_new_one_after_the_one_before",
         "[s]\r\na=1\r\n; note\r\nb=2\r\n\r\n",
         {{S::Read, "s", "a", "1"}, {S::Remove, "s", "b", ""}, {S::Write, "s", "c", "v"}, {S::Read, "s", "c", "v"}},
         "[s]\r\na=1\r\nc=v\r\n; note\r\n\r\n"},
        {"values_longer_and_shorter_move_the_lines_after",
         "[s]\r\na=1\r\nb=2\r\nc=3\r\n",
         {{S::Write, "s", "a", "a much longer value"},
          {S::Read, "s", "b", "2"},
          {S::Write, "s", "c", "x"},
          {S::Read, "s", "c", "x"},
          {S::Remove, "s", "a", ""},
          {S::Write, "s", "b", ""},
          {S::Read, "s", "b", ""},
          {S::Read, "s", "c", "x"}},
         "[s]\r\nb=\r\nc=x\r\n"},
        {"new_section_ends_the_last_line_then_a_key_goes_after_it",
         "[s]\r\nk=1",
         {{S::Read, "s", "k", "1"},
          {S::Write, "t", "x", "v"},
          {S::Write, "s", "y", "w"},
          {S::Read, "s", "k", "1"},
          {S::Read, "t", "x", "v"},
          {S::Write, "t", "x", "v2"}},
         "[s]\r\nk=1\r\ny=w\r\n[t]\r\nx=v2\r\n"},
        {"removed_last_line_without_break_then_a_new_section",
         "[s]\r\na=1\r\nk=2",
         {{S::Remove, "s", "k", ""}, {S::Write, "t", "x", "v"}, {S::Write, "s", "k", "3"}},
         "[s]\r\na=1\r\nk=3\r\n[t]\r\nx=v\r\n"},
        {"text_before_any_section_only",
         "top=1\r",
         {{S::Write, "s", "k", "v"}, {S::Write, "S", "k2", "w"}, {S::Read, "s", "K2", "w"}},
         "top=1\r\r\n[s]\r\nk=v\r\nk2=w\r\n"},
        {"the_first_of_two_sections_of_a_name",
         "[s]\r\na=1\r\n[S]\r\nk=2\r\n",
         {{S::Write, "s", "k", "v"}, {S::Remove, "S", "a", ""}, {S::Read, "s", "k", "v"}},
         "[s]\r\nk=v\r\n[S]\r\nk=2\r\n"},
        {"every_key_removed_then_written_again",
         "[s]\r\na=1\r\nb=2\r\n[t]\r\n",
         {{S::Remove, "s", "a", ""}, {S::Remove, "s", "b", ""}, {S::Write, "s", "b", "3"}, {S::Write, "s", "a", "4"}},
         "[s]\r\nb=3\r\na=4\r\n[t]\r\n"},
    };
    auto run = [&](const Case& c) {
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            switch (step.what) {
            case Step::Write: EXPECT_EQ(WriteIniValue(path_, step.section, step.key, step.value), step.answer); break;
            case Step::Remove: EXPECT_EQ(RemoveIniKey(path_, step.section, step.key), step.answer); break;
            case Step::Read:
                EXPECT_EQ(IniKeyExists(path_, step.section, step.key), step.value != "-");
                EXPECT_EQ(ReadIniValue(path_, step.section, step.key), step.value == "-" ? "" : step.value);
                break;
            }
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(c.before);
        run(c);
        EXPECT_EQ(OnDisk(), c.after) << "one by one";

        Reset(c.before);
        {
            platform::IniWriteBatch batch(path_);
            run(c);
            EXPECT_EQ(OnDisk(), c.before);
        }
        EXPECT_EQ(OnDisk(), c.after) << "in a batch";
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

// A batch whose changes undo each other leaves the file alone.
TEST_F(IniTest, ABatchThatEndsWithTheSameContentWritesNothing)
{
    const std::string before = "[s]\r\nk=1\r\n";
    Reset(before);
    const timespec modified = ModifiedOf(file_);
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    const ino_t inode = st.st_ino;
    {
        platform::IniWriteBatch batch(path_);
        EXPECT_TRUE(WriteIniValue(path_, "s", "k", "2"));
        EXPECT_TRUE(WriteIniValue(path_, "s", "k", "1"));
    }
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(ModifiedOf(file_).tv_nsec, modified.tv_nsec);
    EXPECT_EQ(OnDisk(), before);
}

// A file is read in pieces when it is large: a header line, a "[" inside a value and
// a "[" without its "]" are told apart wherever a piece ends. Groups of such lines
// stand at the powers of two from 64 KiB to 1 MiB, shifted byte by byte across them.
TEST_F(IniTest, LargeFilesAreSplitAlikeWhereverAPieceEnds)
{
    const std::vector<std::size_t> boundaries = {64u << 10, 128u << 10, 256u << 10, 512u << 10, 1u << 20};
    // Group J: section sJ with k, x and y (the "[uJ" line opens none), then section fJ.
    auto group = [](std::size_t j) {
        const std::string n = std::to_string(j);
        return "\t [s" + n + "] \r\r\n" + "k=v" + n + "\r\nx=\t[t" + n + "]\r\n[u" + n + "\r\ny=w" + n + "\r\n[f" + n +
               "]\r\nfirst=1\r\n";
    };
    const std::size_t span = group(0).size();
    for (std::size_t shift = 0; shift <= span + 2; ++shift) {
        SCOPED_TRACE("shift " + std::to_string(shift));
        std::string content = "[fill]\r\n";
        std::vector<std::string> lastFiller;  // the value of each filler's last line
        for (std::size_t j = 0; j < boundaries.size(); ++j) {
            // Filler lines up to where the group must start: its end stands `shift`
            // bytes after the boundary, so the boundary falls inside it or at its edges.
            const std::size_t start = boundaries[j] + shift - span;
            while (content.size() + 44 <= start)
                content += "f=" + std::string(36, 'a' + static_cast<char>(j)) + "\r\n";
            lastFiller.push_back(std::string(start - content.size() - 4, '-'));
            content += "g=" + lastFiller.back() + "\r\n";
            ASSERT_EQ(content.size(), start);
            content += group(j);
        }
        Put(content);
        for (std::size_t j = 0; j < boundaries.size(); ++j) {
            SCOPED_TRACE("group " + std::to_string(j));
            const std::string n = std::to_string(j);
            EXPECT_EQ(ReadIniValue(path_, "s" + n, "k"), "v" + n);
            EXPECT_EQ(ReadIniValue(path_, "s" + n, "x"), "\t[t" + n + "]");
            EXPECT_EQ(ReadIniValue(path_, "s" + n, "y"), "w" + n);
            EXPECT_FALSE(IniKeyExists(path_, "t" + n, "y"));
            EXPECT_FALSE(IniKeyExists(path_, "u" + n, "y"));
            EXPECT_EQ(ReadIniValue(path_, "f" + n, "first"), "1");
            EXPECT_FALSE(IniKeyExists(path_, "f" + n, "y"));
            EXPECT_EQ(ReadIniValue(path_, j == 0 ? "fill" : "f" + std::to_string(j - 1), "g"), lastFiller[j]);
        }
        if (shift > 0)
            continue;
        // A write finds the same sections and keeps every other byte.
        ASSERT_TRUE(WriteIniValue(path_, "s2", "k", "new"));
        std::string expected = content;
        expected.replace(expected.find("k=v2\r\n"), 6, "k=new\r\n");
        EXPECT_TRUE(SameBytes(expected, OnDisk()));
        EXPECT_EQ(ReadIniValue(path_, "s2", "k"), "new");
        EXPECT_EQ(ReadIniValue(path_, "s4", "k"), "v4");
    }
}

// ---- Other runs of the program and other programs at the same file ----

// A pipe between processes: one waits until another says go, or for a moment it sends.
class Gate {
public:
    Gate() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Gate()
    {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    // Lets `count` waiters through.
    void Open(int count = 1) const
    {
        for (int i = 0; i < count; ++i)
            (void)!::write(fds_[1], "x", 1);
    }
    void Wait() const
    {
        char c = 0;
        (void)!::read(fds_[0], &c, 1);
    }
    // The clock is the system's, the same in every process.
    void Send(std::chrono::steady_clock::time_point moment) const
    {
        const auto ticks = moment.time_since_epoch().count();
        (void)!::write(fds_[1], &ticks, sizeof ticks);
    }
    std::chrono::steady_clock::time_point Receive() const
    {
        std::chrono::steady_clock::duration::rep ticks = 0;
        (void)!::read(fds_[0], &ticks, sizeof ticks);
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks));
    }

private:
    int fds_[2] = {-1, -1};
};

// Another process, forked from this one, that runs `body` and exits with its answer;
// killed when it is still running at the end of the test.
class OtherProcess {
public:
    explicit OtherProcess(const std::function<int()>& body) : pid_(::fork())
    {
        if (pid_ == 0)
            ::_exit(body());
    }
    ~OtherProcess()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ExitCode();
        }
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;
    void Kill() const { ::kill(pid_, SIGKILL); }
    // Waits for it to end: its exit code, or -1 when a signal ended it.
    int ExitCode()
    {
        int status = 0;
        ::waitpid(std::exchange(pid_, -1), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_;
};

// Sets how long a change waits for the folder's lock while it lives.
class LockWait {
public:
    explicit LockWait(std::chrono::milliseconds wait) : saved_(platform::SetIniLockWaitForTests(wait)) {}
    ~LockWait() { platform::SetIniLockWaitForTests(saved_); }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

private:
    std::chrono::milliseconds saved_;
};

// Another run of the program holding a folder's lock, as every run does while it saves,
// from its making to its end.
class HeldLock {
public:
    explicit HeldLock(const fs::path& folder)
        : holder_([&] {
              const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
              if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                  return 1;
              locked_.Open();
              release_.Wait();
              return 0;
          })
    {
        locked_.Wait();
    }
    ~HeldLock() { release_.Open(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    Gate locked_;
    Gate release_;
    OtherProcess holder_;
};

// Sets what a hook of the settings layer does while it lives.
class ReadingHook {
public:
    explicit ReadingHook(std::function<void()> hook) { platform::SetIniReadingHookForTests(std::move(hook)); }
    ~ReadingHook() { platform::SetIniReadingHookForTests({}); }
    ReadingHook(const ReadingHook&) = delete;
    ReadingHook& operator=(const ReadingHook&) = delete;
};
class TemporaryFileHook {
public:
    explicit TemporaryFileHook(std::function<void(const std::string&)> hook)
    {
        platform::SetIniTemporaryFileHookForTests(std::move(hook));
    }
    ~TemporaryFileHook() { platform::SetIniTemporaryFileHookForTests({}); }
    TemporaryFileHook(const TemporaryFileHook&) = delete;
    TemporaryFileHook& operator=(const TemporaryFileHook&) = delete;
};

// nobody: a user who is not root, and the group of that name.
constexpr uid_t kNobody = 65534;
// The users group, which nobody is not in unless made to.
constexpr gid_t kUsers = 100;

// Makes this (forked) process nobody, with `group` as its one supplementary group.
bool BecomeNobody(gid_t group)
{
    return ::setgroups(1, &group) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// A section of another tool of `bytes` bytes, every value made of `letter`.
std::string ForeignSection(char letter, std::size_t bytes)
{
    std::string out = "[foreign]\r\n";
    for (int n = 0; out.size() < bytes; ++n)
        out += "k" + std::to_string(n) + "=" + std::string(60, letter) + "\r\n";
    return out;
}

// Two runs of the program save their own keys at the same moment, key by key or in
// batches: every save says it succeeded and every key of both is in the file.
TEST_F(IniTest, RunsSavingAtOnceKeepEachOthersKeys)
{
    constexpr int kKeys = 150;
    constexpr int kBatch = 10;  // keys in one batch
    struct Case {
        const char* name;
        bool batches[2];  // each run's way of saving
    };
    const std::vector<Case> cases = {
        {"key_by_key", {false, false}},
        {"in_batches", {true, true}},
        {"batches_and_single_keys", {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset("[shared]\r\nkept=1\r\n");
        Gate start;
        std::vector<std::unique_ptr<OtherProcess>> runs;
        for (int run = 0; run < 2; ++run) {
            runs.push_back(std::make_unique<OtherProcess>([&, run] {
                start.Wait();
                const std::string section = "run" + std::to_string(run);
                int failed = 0;
                for (int k = 0; k < kKeys; k += kBatch) {
                    std::optional<platform::IniWriteBatch> batch;
                    if (c.batches[run])
                        batch.emplace(path_);
                    for (int n = k; n < k + kBatch; ++n)
                        failed += !WriteIniValue(path_, section, "key" + std::to_string(n), "v" + std::to_string(n));
                }
                return failed == 0 ? 0 : 1;
            }));
        }
        start.Open(2);
        for (auto& run : runs)
            EXPECT_EQ(run->ExitCode(), 0) << "a save said it failed";
        int missing = 0;
        for (int run = 0; run < 2; ++run) {
            for (int n = 0; n < kKeys; ++n) {
                missing += ReadIniValue(path_, "run" + std::to_string(run), "key" + std::to_string(n)) !=
                           "v" + std::to_string(n);
            }
        }
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(ReadIniValue(path_, "shared", "kept"), "1");
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

// Another run holds the folder's lock (as every run does while it saves): a change
// waits for it, and gives up when it is not released in time, writing nothing.
TEST_F(IniTest, AChangeWaitsForAnotherRunsLockForAWhileOnly)
{
    const std::string before = "[s]\r\nk=1\r\n";
    struct Case {
        const char* name;
        std::chrono::milliseconds wait;  // how long a change waits
        std::chrono::milliseconds hold;  // how long the other run holds the lock; 0: to the end
        bool saved;
    };
    const std::vector<Case> cases = {
        {"released_in_time", std::chrono::milliseconds(3000), std::chrono::milliseconds(150), true},
        {"held_past_the_wait", std::chrono::milliseconds(100), std::chrono::milliseconds(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(before);
        const LockWait wait(c.wait);
        Gate locked;
        Gate release;
        OtherProcess other([&] {
            const int folder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder < 0 || ::flock(folder, LOCK_EX) != 0)
                return 1;
            locked.Open();
            if (c.hold.count() > 0)
                std::this_thread::sleep_for(c.hold);
            else
                release.Wait();
            return 0;
        });
        locked.Wait();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(WriteIniValue(path_, "s", "k", "2"), c.saved);
        if (c.saved) {
            EXPECT_GE(std::chrono::steady_clock::now() - start, c.hold - std::chrono::milliseconds(20));
            EXPECT_EQ(OnDisk(), "[s]\r\nk=2\r\n");
        } else {
            {
                platform::IniWriteBatch batch(path_);
                EXPECT_FALSE(WriteIniValue(path_, "s", "k", "3"));
                EXPECT_FALSE(RemoveIniKey(path_, "s", "k"));
            }
            EXPECT_FALSE(RemoveIniKey(path_, "s", "k"));
            EXPECT_EQ(OnDisk(), before);
            EXPECT_EQ(ReadIniValue(path_, "s", "k"), "1") << "lookups take no lock";
            release.Open();
        }
        EXPECT_EQ(other.ExitCode(), 0);
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }

    // The run's own batch holds the lock: a change of another file of the folder goes on
    // under it rather than wait for itself.
    Reset(before);
    const LockWait noWait(std::chrono::milliseconds(0));
    const std::string other = dir_.string() + "\\other.ini";
    {
        platform::IniWriteBatch batch(path_);
        EXPECT_TRUE(WriteIniValue(path_, "s", "k", "2"));
        EXPECT_TRUE(WriteIniValue(other, "o", "k", "1"));
    }
    EXPECT_EQ(OnDisk(), "[s]\r\nk=2\r\n");
    EXPECT_EQ(ReadIniValue(other, "o", "k"), "1");
}

// Another program keeps appending to the file: every lookup still finds the key, in a
// file kept whole in memory and in one whose sections are read when asked for.
TEST_F(IniTest, ALookupNeverTakesAFileThatKeepsChangingForAMissingKey)
{
    for (std::size_t foreign : {std::size_t{4} << 10, std::size_t{3} << 20}) {
        SCOPED_TRACE(foreign);
        Reset("[mine]\r\nkey=value\r\n" + ForeignSection('a', foreign));
        Gate appending;
        OtherProcess appender([&] {
            const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            appending.Open();
            for (;;)
                (void)!::write(fd, "x=1\r\n", 5);
            return 0;
        });
        appending.Wait();
        int missing = 0;
        for (int i = 0; i < 40; ++i)
            missing += ReadIniValue(path_, "mine", "key") != "value";
        appender.Kill();
        EXPECT_EQ(missing, 0);
    }
}

// Another program rewrites the file in place while a save reads it: the save reads it
// again and changes that version; when it changes under every reading, the save answers
// false and writes nothing. Never a file that mixes two versions. The second version is
// longer by a line, or of the same size, told apart by the modification time alone
// (the other program sets one of its own, as Put does, since the file system's clock
// may not move between two writes).
TEST_F(IniTest, ASaveReadsAgainAFileThatChangedWhileItWasRead)
{
    const std::string first = ForeignSection('a', 2u << 20);
    const std::string mine = "[mine]\r\nn=1\r\n";
    struct Case {
        const char* name;
        int rewrites;  // readings during which the other program rewrites the file
        bool batch;
        bool firstAfter;  // the save changes the first version, else the second
        bool saved;       // false: the save answers false and writes nothing
    };
    const std::vector<Case> cases = {
        {"during_the_first_reading", 1, false, false, true},
        {"during_the_first_two", 2, false, true, true},
        {"during_a_batchs_reading", 1, true, false, true},
        {"during_the_first_two_of_a_batch", 2, true, true, true},
        {"during_every_reading", 1000, false, false, false},
        {"during_every_reading_of_a_batch", 1000, true, false, false},
    };
    for (const bool sameSize : {false, true}) {
        const std::string second =
            sameSize ? ForeignSection('b', 2u << 20) : ForeignSection('b', 2u << 20) + "last=b\r\n";
        ASSERT_EQ(second.size() == first.size(), sameSize);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sameSize ? " / same size" : " / longer"));
            Reset(first);
            int readings = 0;
            std::string last = first;
            platform::SetIniReadingHookForTests([&] {
                if (readings++ >= c.rewrites)
                    return;
                // In place, as a program that opens the file for writing and writes it anew.
                last = last == first ? second : first;
                Put(last);
            });
            bool saved = false;
            if (c.batch) {
                platform::IniWriteBatch batch(path_);
                saved = WriteIniValue(path_, "mine", "n", "1");
            } else {
                saved = WriteIniValue(path_, "mine", "n", "1");
            }
            platform::SetIniReadingHookForTests({});
            EXPECT_EQ(saved, c.saved);
            EXPECT_TRUE(SameBytes(c.saved ? (c.firstAfter ? first : second) + mine : last, OnDisk()));
            EXPECT_EQ(FolderNames(), kOnlyTheFile);
        }
    }
}

// Another program that takes no lock saves while a batch is open: when the batch ends,
// the file holds that program's change and the batch's, made again on its file. A file
// it removed stays without its old content; one it made where the batch found none
// keeps its keys.
TEST_F(IniTest, ABatchKeepsWhatAnotherProgramWroteMeanwhile)
{
    const std::string before = "[s]\r\nk=1\r\n";
    const std::string theirs = "[s]\r\nk=1\r\n[other]\r\nx=9\r\n";
    struct Case {
        const char* name;
        std::optional<std::string> before;  // none: no file when the batch starts
        enum { InPlace, NewFile, Removed } how;
        std::string theirs;  // what the other program writes
        std::string after;
    };
    const std::vector<Case> cases = {
        {"in_place", before, Case::InPlace, theirs, "[s]\r\nk=2\r\nmine=3\r\n[other]\r\nx=9\r\n"},
        {"new_file", before, Case::NewFile, theirs, "[s]\r\nk=2\r\nmine=3\r\n[other]\r\nx=9\r\n"},
        {"removed", "[s]\r\nk=1\r\nold=1\r\n[gone]\r\nx=9\r\n", Case::Removed, "", "[s]\r\nk=2\r\nmine=3\r\n"},
        {"made_in_place", std::nullopt, Case::InPlace, "[other]\r\nx=9\r\n",
         "[other]\r\nx=9\r\n[s]\r\nk=2\r\nmine=3\r\n"},
        {"made_by_a_rename", std::nullopt, Case::NewFile, "[other]\r\nx=9\r\n",
         "[other]\r\nx=9\r\n[s]\r\nk=2\r\nmine=3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(c.before);
        {
            platform::IniWriteBatch batch(path_);
            EXPECT_TRUE(WriteIniValue(path_, "s", "k", "2"));
            if (c.how == Case::InPlace) {
                Put(c.theirs);
            } else if (c.how == Case::NewFile) {
                const fs::path temp = dir_ / "config.ini.new";
                std::ofstream(temp, std::ios::binary) << c.theirs;
                fs::rename(temp, file_);
            } else {
                fs::remove(file_);
            }
            EXPECT_TRUE(WriteIniValue(path_, "s", "mine", "3"));
        }
        EXPECT_EQ(OnDisk(), c.after);
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

// A run as root saves a user's file: the file stays the user's, with its group and
// permission bits, so that the user's own runs can still save it.
TEST_F(IniTest, ARunAsRootKeepsTheFilesOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t mode;
    };
    // The set-group-ID and set-user-ID bits too, which a change of owner clears.
    for (const Case& c : {Case{1000, 1000, 0640}, Case{1000, 0, 0600}, Case{0, 1000, 0660}, Case{65534, 100, 0604},
                          Case{1000, 1000, 02770}, Case{1000, 100, 06750}, Case{0, 0, 02664}}) {
        std::ostringstream trace;
        trace << c.owner << ":" << c.group << " 0" << std::oct << c.mode;
        SCOPED_TRACE(trace.str());
        Reset("[s]\r\nk=1\r\n");
        ASSERT_EQ(::chown(file_.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(file_.c_str(), c.mode), 0);
        ASSERT_TRUE(WriteIniValue(path_, "s", "k", "2"));
        {
            platform::IniWriteBatch batch(path_);
            ASSERT_TRUE(WriteIniValue(path_, "s", "new", "3"));
        }
        struct stat st {};
        ASSERT_EQ(::stat(file_.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(OnDisk(), "[s]\r\nk=2\r\nnew=3\r\n");
    }
}

// A temporary file is never open to more users than the old file while it is written:
// it has no group or other bits until it has the old file's owner, and never a bit the
// old file lacks. (No umask takes bits away here.)
TEST_F(IniTest, TheTemporaryFileIsOpenToNoMoreUsersThanTheOldFile)
{
    for (const mode_t mode : {0664, 0644, 0640, 0606, 0620, 0600, 0200}) {
        std::ostringstream trace;
        trace << "0" << std::oct << mode;
        SCOPED_TRACE(trace.str());
        Reset("[s]\r\nk=1\r\n");
        ASSERT_EQ(::chmod(file_.c_str(), mode), 0);
        std::vector<mode_t> whileWritten;
        bool saved = false;
        {
            const TemporaryFileHook hook([&](const std::string& temp) {
                struct stat st {};
                if (::lstat(temp.c_str(), &st) == 0)
                    whileWritten.push_back(st.st_mode & 07777);
            });
            const mode_t mask = ::umask(0);
            saved = WriteIniValue(path_, "s", "k", "2");
            ::umask(mask);
        }
        ASSERT_TRUE(saved);
        ASSERT_EQ(whileWritten.size(), 1u);
        EXPECT_EQ(whileWritten[0] & 077, 0u);
        EXPECT_EQ(whileWritten[0] & ~mode, 0u);
        EXPECT_EQ(ModeOf(file_), mode);
    }
}

// A user who is not root saves a file of theirs: it keeps a group the user belongs to,
// or that the folder gives new files (set-group-ID); else it gets the user's group or
// the folder's (only root may give a file to a group it is not in), and no permission
// bits for that group, which the old file did not let in: those of the owner and of
// others stay. The temporary file has no group bits while it is written.
TEST_F(IniTest, ASaveByAUserWhoIsNotRootKeepsTheFilesGroupWhereItMay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file another user's and run as that user";
    constexpr gid_t kAdm = 4;
    constexpr gid_t kStaff = 50;
    struct Case {
        const char* name;
        gid_t folderGroup;  // of dir_, which is nobody's
        mode_t folderMode;
        gid_t group;  // of the file, which is nobody's
        mode_t mode;
        gid_t after;
        mode_t afterMode;
    };
    const std::vector<Case> cases = {
        {"a_group_of_the_user", kNobody, 0700, kUsers, 0660, kUsers, 0660},
        {"a_group_the_user_is_not_in", kNobody, 0700, 0, 0660, kNobody, 0600},
        {"set_group_id_folder_of_another_group", kAdm, 02700, kStaff, 0640, kAdm, 0600},
        {"set_group_id_folder_of_another_group_others_bits_stay", kAdm, 02700, kStaff, 0664, kAdm, 0604},
        {"set_group_id_folder_of_the_files_group", kStaff, 02700, kStaff, 0640, kStaff, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chown(dir_.c_str(), kNobody, c.folderGroup), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), c.folderMode), 0);
        Reset("[s]\r\nk=1\r\n");
        ASSERT_EQ(::chown(file_.c_str(), kNobody, c.group), 0);
        ASSERT_EQ(::chmod(file_.c_str(), c.mode), 0);
        OtherProcess user([&] {
            if (!BecomeNobody(kUsers))
                return 2;
            int groupBits = 0;
            const TemporaryFileHook hook([&](const std::string& temp) {
                struct stat st {};
                if (::lstat(temp.c_str(), &st) != 0 || (st.st_mode & 070) != 0)
                    groupBits = 4;
            });
            bool saved = WriteIniValue(path_, "s", "k", "2");
            {
                platform::IniWriteBatch batch(path_);
                saved = WriteIniValue(path_, "s", "n", "3") && saved;
            }
            return (saved ? 0 : 1) | groupBits;
        });
        EXPECT_EQ(user.ExitCode(), 0);
        struct stat st {};
        ASSERT_EQ(::stat(file_.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, c.after);
        EXPECT_EQ(st.st_mode & 07777, c.afterMode);
        EXPECT_EQ(OnDisk(), "[s]\r\nk=2\r\nn=3\r\n");
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

// Where no lock can be taken, saves go on unlocked and answer true: on a file system
// without locks, and in a folder that the process may not open for reading (0333, for a
// user who is not root).
TEST_F(IniTest, WhereNoLockCanBeTakenSavesGoOnUnlocked)
{
    struct Case {
        const char* name;
        int error;  // what every try at a lock fails with; 0: the folder is 0333
    };
    // The unreadable folder last: a run that is not root skips it.
    for (const Case& c : {Case{"no_locks", ENOLCK}, Case{"locks_not_supported", EOPNOTSUPP}, Case{"folder_0333", 0}}) {
        SCOPED_TRACE(c.name);
        Reset("[s]\r\nk=1\r\n");
        // Every change of a run: one key, a batch, a removal. Bit n: change n failed.
        auto save = [&] {
            int failed = WriteIniValue(path_, "s", "k", "2") ? 0 : 1;
            {
                platform::IniWriteBatch batch(path_);
                failed |= WriteIniValue(path_, "s", "n", "3") ? 0 : 2;
            }
            failed |= RemoveIniKey(path_, "s", "k") ? 0 : 4;
            return failed;
        };
        if (c.error != 0) {
            platform::SetIniLockErrorForTests(c.error);
            const int failed = save();
            platform::SetIniLockErrorForTests(0);
            EXPECT_EQ(failed, 0);
        } else {
            if (::geteuid() != 0)
                GTEST_SKIP() << "only root can run a save as another user";
            ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chown(file_.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chmod(dir_.c_str(), 0333), 0);
            OtherProcess user([&] { return BecomeNobody(kNobody) ? save() : 8; });
            EXPECT_EQ(user.ExitCode(), 0);
            ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
        }
        EXPECT_EQ(OnDisk(), "[s]\r\nn=3\r\n");
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

// A change waiting for another run's lock looks for it every few milliseconds at most,
// also after a long wait: between the other run freeing the lock and the change reading
// the file, a few milliseconds pass, not the tens that looking less often would give.
// The gaps are measured across processes on the system's clock.
TEST_F(IniTest, AWaitingChangeTakesTheLockSoonAfterItIsFreed)
{
    Reset("[s]\r\nk=0\r\n");
    const LockWait wait(std::chrono::milliseconds(10000));
    // The first rounds keep the change waiting 200 ms, the others 30 ms.
    constexpr int kRounds = 12;
    constexpr int kLongRounds = 2;
    Gate locked;
    Gate freed;
    Gate saved;
    OtherProcess other([&] {
        const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int round = 0; round < kRounds; ++round) {
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                return 1;
            locked.Open();
            std::this_thread::sleep_for(std::chrono::milliseconds(round < kLongRounds ? 200 : 30));
            freed.Send(std::chrono::steady_clock::now());
            ::flock(fd, LOCK_UN);
            saved.Wait();
        }
        return 0;
    });
    std::optional<std::chrono::steady_clock::time_point> reading;
    const ReadingHook hook([&] {
        if (!reading)
            reading = std::chrono::steady_clock::now();
    });
    std::vector<std::chrono::microseconds> gaps;
    for (int round = 0; round < kRounds; ++round) {
        locked.Wait();
        reading.reset();
        ASSERT_TRUE(WriteIniValue(path_, "s", "k", std::to_string(round + 1)));
        saved.Open();
        const auto release = freed.Receive();
        ASSERT_TRUE(reading.has_value());
        gaps.push_back(std::chrono::duration_cast<std::chrono::microseconds>(*reading - release));
    }
    EXPECT_EQ(other.ExitCode(), 0);
    std::chrono::microseconds total{0};
    std::ostringstream all;
    for (const auto gap : gaps) {
        total += gap;
        all << " " << gap.count();
    }
    SCOPED_TRACE("gaps in microseconds:" + all.str());
    EXPECT_LT(total, std::chrono::milliseconds(5) * kRounds);
    EXPECT_EQ(OnDisk(), "[s]\r\nk=" + std::to_string(kRounds) + "\r\n");
}

// A batch made while another lives joins it instead of waiting for the lock that one
// holds: of the same file (however it is spelt), its changes go into the first batch's
// copy, written once at that batch's end; of another file, they are written one by one,
// as without a batch. Nothing waits and every change is kept.
TEST_F(IniTest, ABatchMadeWhileAnotherLivesJoinsIt)
{
    ASSERT_TRUE(fs::create_directory(dir_ / "sub"));
    struct Case {
        const char* name;
        std::string inner;  // the file of the inner batch
        fs::path innerFile;
        bool sameFile;
    };
    const std::vector<Case> cases = {
        {"same_file", path_, file_, true},
        {"same_file_spelt_otherwise", dir_.string() + "/config.ini", file_, true},
        {"other_file_of_the_folder", dir_.string() + "\\other.ini", dir_ / "other.ini", false},
        {"file_of_another_folder", dir_.string() + "\\sub\\other.ini", dir_ / "sub" / "other.ini", false},
    };
    // A batch that waited for its own lock would show in the time taken.
    const LockWait wait(std::chrono::milliseconds(20000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = "[s]\r\nk=0\r\n";
        Reset(before);
        fs::remove(dir_ / "other.ini");
        fs::remove(dir_ / "sub" / "other.ini");
        const auto start = std::chrono::steady_clock::now();
        {
            platform::IniWriteBatch outer(path_);
            EXPECT_TRUE(WriteIniValue(path_, "s", "a", "1"));
            {
                platform::IniWriteBatch inner(c.inner);
                EXPECT_TRUE(WriteIniValue(c.inner, "t", "b", "2"));
                EXPECT_EQ(ReadIniValue(c.inner, "t", "b"), "2");
                EXPECT_EQ(ReadIniValue(path_, "s", "a"), "1");
            }
            EXPECT_TRUE(WriteIniValue(path_, "s", "c", "3"));
            EXPECT_EQ(OnDisk(), before) << "written when the first batch ends";
            if (!c.sameFile) {
                EXPECT_EQ(ReadIniValue(c.inner, "t", "b"), "2");
            }
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        if (c.sameFile) {
            EXPECT_EQ(OnDisk(), "[s]\r\nk=0\r\na=1\r\nc=3\r\n[t]\r\nb=2\r\n");
        } else {
            EXPECT_EQ(OnDisk(), "[s]\r\nk=0\r\na=1\r\nc=3\r\n");
            std::ifstream in(c.innerFile, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[t]\r\nb=2\r\n");
        }
    }
}

// Batches of two files that end in another order than they began: the first file is
// written when its own last batch ends, and its folder's lock is free then for another
// run, while the other file's batch still lives; that one's changes are written one by
// one all along. Two batches of the first file still write it once, when the later ends.
TEST_F(IniTest, AFilesBatchEndsWithItsLastBatchWhateverBatchesOfOtherFilesLive)
{
    ASSERT_TRUE(fs::create_directory(dir_ / "sub"));
    struct Case {
        const char* name;
        std::string other;  // the program path of the other file
        fs::path otherFile;
    };
    const std::vector<Case> cases = {
        {"other_file_of_the_folder", dir_.string() + "\\b.ini", dir_ / "b.ini"},
        {"file_of_another_folder", dir_.string() + "\\sub\\b.ini", dir_ / "sub" / "b.ini"},
    };
    auto otherOnDisk = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = "[s]\r\nk=0\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(before);
        fs::remove(c.otherFile);
        int writes = 0;  // of config.ini
        const TemporaryFileHook hook([&](const std::string& temp) {
            writes += fs::path(temp).filename().string().rfind(".config.ini.", 0) == 0;
        });
        std::optional<platform::IniWriteBatch> first(std::in_place, path_);
        EXPECT_TRUE(WriteIniValue(path_, "s", "k", "1"));
        std::optional<platform::IniWriteBatch> other(std::in_place, c.other);
        std::optional<platform::IniWriteBatch> second(std::in_place, path_);
        EXPECT_TRUE(WriteIniValue(c.other, "t", "x", "1"));
        EXPECT_EQ(otherOnDisk(c.otherFile), "[t]\r\nx=1\r\n");
        first.reset();
        EXPECT_EQ(OnDisk(), before) << "a batch of the file still lives";
        EXPECT_TRUE(WriteIniValue(path_, "s", "k", "2"));
        second.reset();
        EXPECT_EQ(OnDisk(), "[s]\r\nk=2\r\n");
        EXPECT_EQ(writes, 1);
        OtherProcess run([&] {
            const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
        });
        EXPECT_EQ(run.ExitCode(), 0) << "the folder's lock is free";
        EXPECT_TRUE(WriteIniValue(c.other, "t", "x", "2"));
        EXPECT_EQ(otherOnDisk(c.otherFile), "[t]\r\nx=2\r\n");
        other.reset();
        EXPECT_EQ(otherOnDisk(c.otherFile), "[t]\r\nx=2\r\n");
        EXPECT_EQ(OnDisk(), "[s]\r\nk=2\r\n");
        EXPECT_EQ(writes, 1);
    }
}

// A batch's file is the file its save replaces, however it is named: a change or lookup
// through another path of it (another spelling, a link to it or to its folder) goes to
// the batch's copy, so the last change stands, every name reads it in and after the
// batch, and the file is written once. Also for a file the batch makes, and for one that
// another program's save replaced meanwhile.
TEST_F(IniTest, EveryNameOfABatchsFileGoesToItsCopy)
{
    fs::create_symlink("config.ini", dir_ / "alias.ini");
    fs::create_symlink(dir_, dir_ / "folder");
    struct Case {
        const char* name;
        std::string other;  // another program path of config.ini
    };
    const std::vector<Case> cases = {
        {"dot_folder", dir_.string() + "\\.\\config.ini"},
        {"double_separator", dir_.string() + "//config.ini"},
        {"link_to_the_file", dir_.string() + "\\alias.ini"},
        {"link_to_the_folder", dir_.string() + "\\folder\\config.ini"},
    };
    struct File {
        const char* name;
        std::optional<std::string> before;
        std::optional<std::string> theirs;  // renamed over the file after the batch's first change
        std::string after;
        int writes;  // a write that finds the file replaced is made again on the new one
    };
    const std::vector<File> files = {
        {"existing_file", "[s]\r\nk=0\r\n[t]\r\nx=1\r\n", std::nullopt, "[s]\r\nk=2\r\n[t]\r\nx=1\r\n", 1},
        {"new_file", std::nullopt, std::nullopt, "[s]\r\nk=2\r\n", 1},
        {"file_replaced_meanwhile", "[s]\r\nk=0\r\n", "[s]\r\nk=0\r\n[u]\r\ny=1\r\n", "[s]\r\nk=2\r\n[u]\r\ny=1\r\n",
         2},
    };
    for (const Case& c : cases) {
        for (const File& f : files) {
            SCOPED_TRACE(std::string(c.name) + " / " + f.name);
            Reset(f.before);
            int writes = 0;
            const TemporaryFileHook hook([&](const std::string&) { ++writes; });
            {
                platform::IniWriteBatch batch(path_);
                EXPECT_TRUE(WriteIniValue(path_, "s", "k", "1"));
                if (f.theirs) {
                    std::ofstream(dir_ / "theirs.new", std::ios::binary) << *f.theirs;
                    fs::rename(dir_ / "theirs.new", file_);
                }
                EXPECT_TRUE(WriteIniValue(c.other, "s", "k", "2"));
                EXPECT_EQ(ReadIniValue(path_, "s", "k"), "2");
                EXPECT_EQ(ReadIniValue(c.other, "s", "k"), "2");
                EXPECT_EQ(OnDisk(), f.theirs ? f.theirs : f.before);
            }
            EXPECT_EQ(OnDisk(), f.after);
            EXPECT_EQ(ReadIniValue(path_, "s", "k"), "2");
            EXPECT_EQ(ReadIniValue(c.other, "s", "k"), "2");
            EXPECT_EQ(writes, f.writes);
        }
    }
}

// A settings file that is a symbolic link, or a chain of them, is saved through it: the
// file the chain ends at is replaced in its own folder, where its temporary file is
// made, and every link stays. A link to a missing file creates it; a chain that never
// ends, or ends in a missing folder, is not saved and nothing is made.
TEST_F(IniTest, ASaveGoesThroughASymbolicLink)
{
    const std::string before = "[s]\r\nk=1\r\n";
    const fs::path elsewhere = dir_ / "elsewhere";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // a link (from dir_) and what it names
        std::optional<std::string> target;  // the file the chain ends at (from dir_); none: not saved
    };
    const std::vector<Case> cases = {
        {"relative_in_the_same_folder", {{"config.ini", "real.ini"}}, "real.ini"},
        {"absolute_into_another_folder", {{"config.ini", (elsewhere / "real.ini").string()}}, "elsewhere/real.ini"},
        // The second link's name is found from its own folder.
        {"chain_through_another_folder",
         {{"config.ini", "elsewhere/hop.ini"}, {"elsewhere/hop.ini", "real.ini"}},
         "elsewhere/real.ini"},
        {"up_and_down_again", {{"config.ini", "elsewhere/../elsewhere/real.ini"}}, "elsewhere/real.ini"},
        {"to_a_missing_file", {{"config.ini", "elsewhere/new.ini"}}, "elsewhere/new.ini"},
        {"to_a_missing_folder", {{"config.ini", "missing/new.ini"}}, std::nullopt},
        {"loop", {{"config.ini", "a.ini"}, {"a.ini", "config.ini"}}, std::nullopt},
        {"to_itself", {{"config.ini", "config.ini"}}, std::nullopt},
    };
    auto read = [](const fs::path& p) -> std::optional<std::string> {
        if (!fs::exists(p))
            return std::nullopt;
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(elsewhere);
        std::ofstream(dir_ / "real.ini", std::ios::binary) << before;
        std::ofstream(elsewhere / "real.ini", std::ios::binary) << before;
        std::set<std::string> names = {"elsewhere", "elsewhere/real.ini", "real.ini"};
        for (const auto& [link, to] : c.links) {
            fs::create_symlink(to, dir_ / link);
            names.insert(link);
        }
        std::vector<fs::path> tempFolders;
        bool saved = false;
        bool batched = false;
        {
            const TemporaryFileHook hook(
                [&](const std::string& temp) { tempFolders.push_back(fs::path(temp).parent_path()); });
            saved = WriteIniValue(path_, "s", "k", "2");
            platform::IniWriteBatch batch(path_);
            batched = WriteIniValue(path_, "s", "n", "3");
        }
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
            EXPECT_EQ(fs::read_symlink(dir_ / link), to);
        }
        EXPECT_EQ(saved, c.target.has_value());
        EXPECT_EQ(batched, c.target.has_value());
        if (c.target) {
            names.insert(*c.target);
            EXPECT_EQ(read(dir_ / *c.target), "[s]\r\nk=2\r\nn=3\r\n");
            EXPECT_EQ(ReadIniValue(path_, "s", "n"), "3");
            ASSERT_EQ(tempFolders.size(), 2u);
            for (const fs::path& folder : tempFolders)
                EXPECT_TRUE(fs::equivalent(folder, (dir_ / *c.target).parent_path())) << folder;
        } else {
            EXPECT_TRUE(tempFolders.empty());
            EXPECT_EQ(ReadIniValue(path_, "s", "k"), "");
        }
        // The other files stay as they were, and no temporary file is left.
        for (const char* real : {"real.ini", "elsewhere/real.ini"}) {
            if (c.target != real) {
                EXPECT_EQ(read(dir_ / real), before) << real;
            }
        }
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            found.insert(entry.path().lexically_relative(dir_).string());
        EXPECT_EQ(found, names);
    }

    // The lock taken is that of the folder where the file is replaced, not the link's.
    fs::remove_all(dir_);
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "real.ini", std::ios::binary) << before;
    fs::create_symlink(elsewhere / "real.ini", file_);
    const LockWait wait(std::chrono::milliseconds(100));
    {
        const HeldLock held(elsewhere);
        EXPECT_FALSE(WriteIniValue(path_, "s", "k", "held"));
        platform::IniWriteBatch batch(path_);
        EXPECT_FALSE(WriteIniValue(path_, "s", "n", "held"));
    }
    EXPECT_EQ(read(elsewhere / "real.ini"), before);
    {
        const HeldLock held(dir_);
        EXPECT_TRUE(WriteIniValue(path_, "s", "k", "free"));
    }
    EXPECT_EQ(read(elsewhere / "real.ini"), "[s]\r\nk=free\r\n");
    EXPECT_TRUE(fs::is_symlink(file_));
    // A change of the file the link names is seen through the link.
    EXPECT_EQ(ReadIniValue(path_, "s", "k"), "free");
    std::ofstream(elsewhere / "real.ini", std::ios::binary) << "[s]\r\nk=22\r\n";
    EXPECT_EQ(ReadIniValue(path_, "s", "k"), "22");
}

// A batch answers as the same changes without a batch: what a save finds out before it
// writes, the batch finds out when it starts, and its changes answer false. Nothing is
// written, and no file is left beside the file.
TEST_F(IniTest, ABatchRefusesWhatASaveWithoutABatchRefuses)
{
    const std::string before = "[s]\r\nk=1\r\n";
    // 250 bytes: a name for a file, but too long (over 255) with the temporary file's "."
    // before it and its "." and process number after it.
    const std::string longName = std::string(246, 'n') + ".ini";
    struct Case {
        const char* name;
        std::string file;                   // in dir_
        std::optional<std::string> linkTo;  // the file is a link naming this
        std::optional<std::string> before;  // the file's content; none: no file
        bool asNobody;                      // saved by nobody, with dir_ root's 0755 and the file 0666
    };
    const std::vector<Case> cases = {
        {"link_into_a_missing_folder", "config.ini", "missing/new.ini", std::nullopt, false},
        {"name_too_long_for_the_temporary_file", longName, std::nullopt, before, false},
        {"new_file_of_a_name_too_long_for_the_temporary_file", longName, std::nullopt, std::nullopt, false},
        // The last: a run that is not root skips it.
        {"folder_the_user_may_not_write", "config.ini", std::nullopt, before, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : FolderNames())
            fs::remove_all(dir_ / name);
        const fs::path file = dir_ / c.file;
        const std::string path = dir_.string() + "\\" + c.file;
        if (c.linkTo)
            fs::create_symlink(*c.linkTo, file);
        if (c.before) {
            std::ofstream(file, std::ios::binary) << *c.before;
            ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
        }
        // Bit 1: the change without a batch answered true; 2 and 4: a change in a batch did.
        auto save = [&] {
            int answered = WriteIniValue(path, "s", "k", "2") ? 1 : 0;
            platform::IniWriteBatch batch(path);
            answered |= WriteIniValue(path, "s", "k", "3") ? 2 : 0;
            answered |= RemoveIniKey(path, "s", "k") ? 4 : 0;
            return answered;
        };
        if (c.asNobody) {
            if (::geteuid() != 0)
                GTEST_SKIP() << "only root can run a save as another user";
            ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
            OtherProcess user([&] { return BecomeNobody(kNobody) ? save() : 8; });
            EXPECT_EQ(user.ExitCode(), 0);
        } else {
            EXPECT_EQ(save(), 0);
        }
        EXPECT_EQ(FolderNames(), c.linkTo || c.before ? std::vector<std::string>{c.file} : std::vector<std::string>{});
        if (c.before) {
            std::ifstream in(file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), *c.before);
        }
    }
}

// In a sticky folder, as /tmp, only the file's owner, the folder's owner and root may
// replace a file: another user who may write the folder makes the temporary file, but
// its rename over the file fails, so the change answers false, and a batch finds that
// out at its start, so its changes answer false too and nothing is written. A new file
// there is made by any user who may write the folder.
TEST_F(IniTest, ABatchRefusesAFileASharedFolderKeepsFromBeingReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file another user's and run as another user";
    const std::string before = "[s]\r\nk=1\r\n";
    struct Case {
        const char* name;
        mode_t folderMode;  // of dir_, whose group is nogroup, nobody's
        uid_t folderOwner;
        std::optional<uid_t> fileOwner;  // of config.ini, 0666 and `before`; none: no file
        uid_t user;                      // who saves: nobody or root
        int answered;                    // see `save`
        std::string after;               // the file's content afterwards
    };
    const std::vector<Case> cases = {
        {"another_users_file_in_roots_shared_folder", 01777, 0, 1000, kNobody, 0, before},
        {"another_users_file_in_a_sticky_folder_the_users_group_may_write", 01770, 0, 1000, kNobody, 0, before},
        {"the_users_own_file_in_roots_shared_folder", 01777, 0, kNobody, kNobody, 3, "[s]\r\nk=2\r\nn=3\r\n"},
        {"another_users_file_in_the_users_shared_folder", 01777, kNobody, 1000, kNobody, 3, "[s]\r\nk=2\r\nn=3\r\n"},
        {"another_users_file_in_a_folder_writable_by_all_not_sticky", 0777, 0, 1000, kNobody, 3,
         "[s]\r\nk=2\r\nn=3\r\n"},
        {"another_users_file_in_another_users_shared_folder_saved_by_root", 01777, kNobody, 1000, 0, 3,
         "[s]\r\nk=2\r\nn=3\r\n"},
        // The batch makes the file, then the change without a batch finds it the user's.
        {"a_new_file_in_roots_shared_folder", 01777, 0, std::nullopt, kNobody, 3, "[s]\r\nn=3\r\nk=2\r\n"},
    };
    // Bit 2: the change in a batch answered true; bit 1: the change after it without one.
    auto save = [&] {
        int answered = 0;
        {
            platform::IniWriteBatch batch(path_);
            answered |= WriteIniValue(path_, "s", "n", "3") ? 2 : 0;
        }
        answered |= WriteIniValue(path_, "s", "k", "2") ? 1 : 0;
        return answered;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : FolderNames())
            fs::remove_all(dir_ / name);
        ASSERT_EQ(::chown(dir_.c_str(), c.folderOwner, kNobody), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), c.folderMode), 0);
        if (c.fileOwner) {
            Put(before);
            ASSERT_EQ(::chown(file_.c_str(), *c.fileOwner, *c.fileOwner), 0);
            ASSERT_EQ(::chmod(file_.c_str(), 0666), 0);
        }
        OtherProcess user([&] { return c.user == 0 || BecomeNobody(kNobody) ? save() : 8; });
        EXPECT_EQ(user.ExitCode(), c.answered);
        EXPECT_EQ(OnDisk(), c.after);
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

// In a folder that is sticky and writable by all, as /tmp, a link is followed only when
// it is this process's user's or the folder owner's, as the system's rule for such
// folders has it whatever this machine's setting: a run as root does not save through a
// link that another user planted there to a file only root may write. Elsewhere, and for
// those two users, links are saved through.
TEST_F(IniTest, ALinkOfAnotherUserInASharedFolderIsFollowedOnlyWhereTheSystemWould)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a link another user's";
    const fs::path shared = dir_ / "shared";
    const fs::path secret = dir_ / "secret";
    const std::string before = "[s]\r\nk=root only\r\n";
    struct Case {
        const char* name;
        mode_t folderMode;  // of the shared folder
        uid_t folderOwner;
        uid_t linkOwner;  // of shared/config.ini, a link to secret/real.ini
        bool chain;       // saved as dir_/config.ini, root's link to shared/config.ini
        bool saved;
    };
    const std::vector<Case> cases = {
        {"planted_by_another_user", 01777, 0, kNobody, false, false},
        {"planted_as_the_second_link_of_a_chain", 01777, 0, kNobody, true, false},
        {"of_this_processs_user", 01777, 0, 0, false, true},
        {"of_the_folders_owner", 01777, 1000, 1000, false, true},
        {"in_a_sticky_folder_not_writable_by_all", 01775, 0, kNobody, false, true},
        {"in_a_folder_writable_by_all_not_sticky", 0777, 0, kNobody, false, true},
    };
    auto names = [](const fs::path& folder) {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder))
            out.push_back(entry.path().filename());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(shared);
        fs::remove_all(secret);
        fs::remove(file_);
        ASSERT_TRUE(fs::create_directory(shared));
        ASSERT_TRUE(fs::create_directory(secret));
        ASSERT_EQ(::chmod(secret.c_str(), 0700), 0);
        std::ofstream(secret / "real.ini", std::ios::binary) << before;
        ASSERT_EQ(::chmod((secret / "real.ini").c_str(), 0600), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        fs::create_symlink(secret / "real.ini", shared / "config.ini");
        ASSERT_EQ(::lchown((shared / "config.ini").c_str(), c.linkOwner, c.linkOwner), 0);
        std::string path = dir_.string() + "\\shared\\config.ini";
        if (c.chain) {
            fs::create_symlink("shared/config.ini", file_);
            path = path_;
        }
        const bool saved = WriteIniValue(path, "s", "k", "2");
        bool batched = false;
        {
            platform::IniWriteBatch batch(path);
            batched = WriteIniValue(path, "s", "n", "3");
        }
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(batched, c.saved);
        std::ifstream in(secret / "real.ini", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.saved ? "[s]\r\nk=2\r\nn=3\r\n" : before);
        // The link stays, and no temporary file is left beside it or the file.
        struct stat st {};
        ASSERT_EQ(::lstat((shared / "config.ini").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(st.st_uid, c.linkOwner);
        EXPECT_EQ(names(shared), kOnlyTheFile);
        EXPECT_EQ(names(secret), std::vector<std::string>{"real.ini"});
    }
}

// A lookup in a file read in pieces (larger than a file kept whole) reads a section at
// its first need, checking that the file is still the one it split. When another program
// changed it, the lookup splits it anew; when it changes before every such read, one
// plain reading answers: the key is found, with its value in the file as it is then.
TEST_F(IniTest, ALookupInAFileReadInPiecesAnswersFromAPlainReadingWhenItKeepsChanging)
{
    // Two versions whose sections stand at other places; the key after the first piece.
    const std::string one = ForeignSection('a', 1u << 20) + "[mine]\r\nkey=one\r\n";
    const std::string two = ForeignSection('b', (1u << 20) + 4096) + "[mine]\r\nkey=two\r\n";
    struct Case {
        const char* name;
        int changes;  // section reads before which the other program rewrites the file
    };
    for (const Case& c : {Case{"before_the_first_read", 1}, Case{"before_every_read", 1000}}) {
        SCOPED_TRACE(c.name);
        Reset(one);
        int reads = 0;
        std::string last = one;
        const ReadingHook hook([&] {
            if (reads++ >= c.changes)
                return;
            last = last == one ? two : one;
            Put(last);
        });
        // The value of the version the last change left.
        const std::string value = ReadIniValue(path_, "mine", "key");
        EXPECT_EQ(value, last == one ? "one" : "two");
        EXPECT_TRUE(IniKeyExists(path_, "mine", "key"));
        const std::string again = ReadIniValue(path_, "mine", "key");
        EXPECT_EQ(again, last == one ? "one" : "two");
        EXPECT_GT(reads, 0) << "the section was read in its own reading";
    }
}

}  // namespace
