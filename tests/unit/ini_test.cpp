// The settings file on real files in a temporary folder: values byte-exact, every
// other byte of the file kept, safe replacement, and files that must be left alone.
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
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

class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lq-ini-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = dir_ / "config.ini";
        path_ = dir_.string() + "\\config.ini";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The file as it is on disk; none when it is missing.
    std::optional<std::string> OnDisk() const {
        if (!fs::exists(file_)) return std::nullopt;
        std::ifstream in(file_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Put(std::string_view content) const { std::ofstream(file_, std::ios::binary) << content; }
    // Sets the file to `content`, or removes it for none.
    void Reset(const std::optional<std::string>& content) const {
        fs::remove(file_);
        if (content) Put(*content);
    }
    // Every name in the folder: a temporary file left behind shows here.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
        return names;
    }
    mode_t ModeOf(const fs::path& p) const {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }

    fs::path dir_;
    fs::path file_;
    std::string path_;  // the program path of config.ini
};

// The GB18030 forms of characters outside GBK: 𠀀 (U+20000) 95 32 82 36, 😀 (U+1F600) 94 39 FC 36.
TEST_F(IniTest, ValuesComeBackByteExact) {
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

TEST_F(IniTest, LineBreaksInAValueAreWrittenAsOneSpaceEach) {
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

TEST_F(IniTest, ReadFindsTheFirstSectionAndKeyOfThatName) {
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

TEST_F(IniTest, WriteChangesOnlyItsLine) {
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
TEST_F(IniTest, TwentyFourWritesKeepEveryOtherByte) {
    for (std::string eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol == "\n" ? "lf" : "crlf");
        auto lines = [&](std::initializer_list<const char*> utf8) {
            std::string out;
            for (const char* line : utf8) out += platform::Utf8ToGbk(line) + eol;
            return out;
        };
        const std::string head = lines({"; 澜雀装修助手", "", "[刷流量工具]", "网址1=http://a.example/?x=1;y=2",
                                        "网址2=", "", "[店铺尾页]"});
        const std::string tail = lines({"# 注释", "", "", "[客服中心]", "QQ号码=10001"});
        Reset(head + "类目1=旧"_gbk + eol + tail);

        for (int n = 1; n <= 24; ++n) {
            ASSERT_TRUE(WriteIniValue(path_, "店铺尾页"_gbk, "类目"_gbk + std::to_string(n),
                                      "值"_gbk + std::to_string(n)));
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
            ASSERT_TRUE(WriteIniValue(path_, "店铺尾页"_gbk, "类目"_gbk + std::to_string(n),
                                      "值"_gbk + std::to_string(n)));
        }
        EXPECT_EQ(OnDisk(), head + keys + tail);
        EXPECT_EQ(FolderNames(), kOnlyTheFile);
    }
}

TEST_F(IniTest, NamesThatWouldNotReadBackAreRefused) {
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

TEST_F(IniTest, FilesThatMustStayAreLeftAlone) {
    const std::string content = "[s]\r\nk=1\r\n";
    struct Case {
        const char* name;
        mode_t mode;
    };
    // The mode bits decide even for root, who passes the system's permission checks.
    const std::vector<Case> readOnly = {{"read_only_for_all", 0444}, {"read_only_for_the_owner", 0400},
                                        {"no_permissions", 0000}};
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

TEST_F(IniTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    // Files may grow to 64 bytes only: writing the temporary file fails part-way.
    const std::string content = "[s]\r\nk=1\r\nz=" + std::string(40, 'z') + "\r\n";  // 56 bytes
    Reset(content);
    rlimit saved {};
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

TEST_F(IniTest, PermissionBitsAreKeptAndNewFilesFollowTheUmask) {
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

TEST_F(IniTest, RemoveIniKeyTakesTheKeysLinesOutOfItsSection) {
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
TEST_F(IniTest, ABatchWritesTheFileOnceWithTheSameResult) {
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
    { platform::IniWriteBatch batch(path_); }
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

}  // namespace
