#include "utilities/image_address_replacer_window.h"
#include "tests/windows/window_fixture.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

using namespace platform;
using namespace testing_host;

namespace {

class ImageAddressReplacerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Open(ImageAddressReplacerWindow);
    }
    void Fill(const TextValue& table, const TextValue& addresses)
    {
        Type(ImageAddressReplacerWindow, "编辑框EX1", table);
        Type(ImageAddressReplacerWindow, "编辑框EX2", addresses);
    }
    void Convert() { Click(ImageAddressReplacerWindow, "按钮EX2"); }
    TextValue TableBox() { return Text(ImageAddressReplacerWindow, "编辑框EX1"); }
    TextValue AddressBox() { return Text(ImageAddressReplacerWindow, "编辑框EX2"); }
};

struct ReplaceCase {
    const char* name;
    const char* table;      // UTF-8
    const char* addresses;  // UTF-8
    const char* expected;   // UTF-8: the clipboard text
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceCases : public ImageAddressReplacerTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceCases, PutsTheRewrittenTableOnTheClipboardOnce)
{
    const auto& c = GetParam();
    Fill(G(c.table), G(c.addresses));
    Convert();
    ASSERT_EQ(host.clipboardWrites.size(), 1u);
    EXPECT_EQ(U(host.clipboardWrites[0]), c.expected);
    EXPECT_TRUE(host.boxes.empty()) << "converting shows no message";
    EXPECT_EQ(TableBox(), G(c.table)) << "the boxes stay as typed";
    EXPECT_EQ(AddressBox(), G(c.addresses));
}

// A two-slice table with short values, used by several cases below.
#define TWO_SLICES(first, second)                                                                 \
    "<table border=\"0\"><tr><td><img src=\"" first "\" width=\"10\"></td><td><img src=\"" second \
    "\" width=\"20\"></td></tr></table>"

INSTANTIATE_TEST_SUITE_P(
    WellFormed, ReplaceCases,
    ::testing::Values(
        ReplaceCase{
            "TwoSlicesAddressesOnLines",
            "<table id=\"__01\" width=\"750\" height=\"400\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
            "\t<tr>\r\n"
            "\t\t<td>\r\n"
            "\t\t\t<img src=\"images/index_01.gif\" width=\"750\" height=\"200\" alt=\"\"></td>\r\n"
            "\t</tr>\r\n"
            "\t<tr>\r\n"
            "\t\t<td>\r\n"
            "\t\t\t<img src=\"images/index_02.gif\" width=\"750\" height=\"200\" alt=\"\"></td>\r\n"
            "\t</tr>\r\n"
            "</table>",
            "http://img03.taobaocdn.com/imgextra/i3/1010/T1aX.gif\r\n"
            "http://img04.taobaocdn.com/imgextra/i4/1010/T2bY.gif\r\n",
            "<table id=\"__01\" width=\"750\" height=\"400\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
            "\t<tr>\r\n"
            "\t\t<td>\r\n"
            "\t\t\t<img src=\"http://img03.taobaocdn.com/imgextra/i3/1010/T1aX.gif\" width=\"750\" height=\"200\" "
            "alt=\"\"></td>\r\n"
            "\t</tr>\r\n"
            "\t<tr>\r\n"
            "\t\t<td>\r\n"
            "\t\t\t<img src=\"http://img04.taobaocdn.com/imgextra/i4/1010/T2bY.gif\" width=\"750\" height=\"200\" "
            "alt=\"\"></td>\r\n"
            "\t</tr>\r\n"
            "</table>"},
        ReplaceCase{"AddressesSeparatedByCommas", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "http://x.cn/1.gif,http://x.cn/2.gif",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/1.gif\" width=\"10\"></td><td><img "
                    "src=\"http://x.cn/2.gif\" width=\"20\"></td></tr></table>"},
        ReplaceCase{"AddressesSeparatedByNothing", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "http://x.cn/1.gifhttp://x.cn/2.gif",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/1.gif\" width=\"10\"></td><td><img "
                    "src=\"http://x.cn/2.gif\" width=\"20\"></td></tr></table>"},
        ReplaceCase{"AddressesAmongOtherText", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "图一：http://x.cn/1.gif 图二： http://x.cn/2.gif 完",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/1.gif\" width=\"10\"></td><td><img "
                    "src=\"http://x.cn/2.gif\" width=\"20\"></td></tr></table>"},
        ReplaceCase{"ChineseTextCountsInBytes",
                    "<table border=\"0\"><tr><td><img src=\"切片/首页_01.gif\" alt=\"首页\"></td>"
                    "<td><img src=\"切片/首页_02.gif\" alt=\"店招\"></td></tr></table>",
                    "http://x.cn/店招一.gif\r\nhttp://x.cn/店招二.gif",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/店招一.gif\" alt=\"首页\"></td>"
                    "<td><img src=\"http://x.cn/店招二.gif\" alt=\"店招\"></td></tr></table>"},
        ReplaceCase{"ImgBeforeTheTableKeepsItsValue",
                    "<img src=\"images/logo.gif\">\r\n<table width=\"750\"><tr><td><img "
                    "src=\"images/a_01.gif\"></td></tr></table>",
                    "http://x.cn/1.gif",
                    "<img src=\"images/logo.gif\">\r\n<table width=\"750\"><tr><td><img "
                    "src=\"http://x.cn/1.gif\"></td></tr></table>"},
        ReplaceCase{"WithoutTableEveryImgCounts",
                    "<p><img src=\"images/a_01.gif\"></p><p><img src=\"images/a_02.gif\"></p>",
                    "http://x.cn/1.gif\r\nhttp://x.cn/2.gif",
                    "<p><img src=\"http://x.cn/1.gif\"></p><p><img src=\"http://x.cn/2.gif\"></p>"},
        ReplaceCase{"TableWordWithoutSpaceIsNoTable",
                    "<img src=\"images/logo.gif\"><table><tr><td><img src=\"images/a_01.gif\"></td></tr></table>",
                    "http://x.cn/1.gif",
                    "<img src=\"http://x.cn/1.gif\"><table><tr><td><img src=\"images/a_01.gif\"></td></tr></table>"},
        ReplaceCase{"UnquotedValueKeepsItsFirstByte",
                    "<table border=0><tr><td><img src=images/a_01.gif width=10></td></tr></table>", "http://x.cn/1.gif",
                    "<table border=0><tr><td><img src=ihttp://x.cn/1.gif width=10></td></tr></table>"},
        ReplaceCase{"FewerAddressesThanElements", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "http://x.cn/1.gif\r\n",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/1.gif\" width=\"10\"></td><td><img "
                    "src=\"images/a_02.gif\" width=\"20\"></td></tr></table>"},
        ReplaceCase{"UpperCaseImgSrcIsNoElement",
                    "<table border=\"0\"><tr><td><IMG SRC=\"images/a_01.gif\"></td><td><img "
                    "src=\"images/a_02.gif\"></td></tr></table>",
                    "http://x.cn/1.gif",
                    "<table border=\"0\"><tr><td><IMG SRC=\"images/a_01.gif\"></td><td><img "
                    "src=\"http://x.cn/1.gif\"></td></tr></table>"},
        ReplaceCase{"UpperCaseHttpIsNoAddress", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "HTTP://x.cn/0.gif\r\nhttp://x.cn/1.gif",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/1.gif\" width=\"10\"></td><td><img "
                    "src=\"images/a_02.gif\" width=\"20\"></td></tr></table>"},
        ReplaceCase{"BothBoxesEmpty", "", "", ""},
        ReplaceCase{"NoAddressLeavesTheTable", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "images/a_01.gif\r\nftp://x.cn/2.gif",
                    "<table border=\"0\"><tr><td><img src=\"images/a_01.gif\" width=\"10\"></td><td><img "
                    "src=\"images/a_02.gif\" width=\"20\"></td></tr></table>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Input outside the expected form: the text is never cut or doubled and no local path
// gives way to nothing.
INSTANTIATE_TEST_SUITE_P(
    Irregular, ReplaceCases,
    ::testing::Values(
        // Surplus addresses are ignored.
        ReplaceCase{"SurplusAddressesChangeNothingMore", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "http://x.cn/1.gif\r\nhttp://x.cn/2.gif\r\nhttp://x.cn/3.gif\r\nhttp://x.cn/4.gif",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/1.gif\" width=\"10\"></td><td><img "
                    "src=\"http://x.cn/2.gif\" width=\"20\"></td></tr></table>"},
        ReplaceCase{"AddressesButNoElement", "<table border=\"0\"><tr><td>文字</td></tr></table>", "http://x.cn/1.gif",
                    "<table border=\"0\"><tr><td>文字</td></tr></table>"},
        ReplaceCase{"AddressesButEmptyTable", "", "http://x.cn/1.gif\r\nhttp://x.cn/2.gif", ""},
        // An address runs from its own "http://" to the first ".gif" after it.
        ReplaceCase{"AddressWithoutGifLosesNoPath", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "http://x.cn/1.gif\r\nhttp://x.cn/2.jpg",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/1.gif\" width=\"10\"></td><td><img "
                    "src=\"images/a_02.gif\" width=\"20\"></td></tr></table>"},
        ReplaceCase{"GifBeforeTheFirstAddressIsSkipped", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "切片.gif\r\nhttp://x.cn/1.gif\r\nhttp://x.cn/2.gif",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/1.gif\" width=\"10\"></td><td><img "
                    "src=\"http://x.cn/2.gif\" width=\"20\"></td></tr></table>"},
        ReplaceCase{"EachHttpTakesTheFirstGifAfterIt", TWO_SLICES("images/a_01.gif", "images/a_02.gif"),
                    "http://x.cn/1.jpg\r\nhttp://x.cn/2.gif",
                    "<table border=\"0\"><tr><td><img src=\"http://x.cn/1.jpg\r\nhttp://x.cn/2.gif\" "
                    "width=\"10\"></td><td><img src=\"http://x.cn/2.gif\" width=\"20\"></td></tr></table>"},
        // A value is replaced only when ".gif" follows the byte after "img src=" before the
        // first ">" from there; otherwise the element is left and the address goes on.
        ReplaceCase{"ValueWithoutGifIsPassedOver", TWO_SLICES("images/a_01.jpg", "images/a_02.gif"),
                    "http://x.cn/1.gif\r\nhttp://x.cn/2.gif",
                    "<table border=\"0\"><tr><td><img src=\"images/a_01.jpg\" width=\"10\"></td><td><img "
                    "src=\"http://x.cn/1.gif\" width=\"20\"></td></tr></table>"},
        ReplaceCase{"GifOnlyInTextAfterTheTag",
                    "<table border=\"0\"><tr><td><img src=\"images/a_01.png\"></td></tr></table><p>见 a.gif</p>",
                    "http://x.cn/1.gif",
                    "<table border=\"0\"><tr><td><img src=\"images/a_01.png\"></td></tr></table><p>见 a.gif</p>"},
        ReplaceCase{"NoGifAnywhereAfter", "<table border=\"0\"><tr><td><img src=\"images/a_01.png\"></td></tr></table>",
                    "http://x.cn/1.gif", "<table border=\"0\"><tr><td><img src=\"images/a_01.png\"></td></tr></table>"},
        ReplaceCase{"ImgSrcAtTheVeryEnd", "<table border=\"0\"><img src=", "http://x.cn/1.gif",
                    "<table border=\"0\"><img src="},
        ReplaceCase{"UnclosedLastTagRunsToTheEnd", "<table border=\"0\"><img src=\"images/a_01.gif\"",
                    "http://x.cn/1.gif", "<table border=\"0\"><img src=\"http://x.cn/1.gif\""},
        ReplaceCase{"EmptyQuotedValue", "<table border=\"0\"><img src=\".gif\">", "http://x.cn/1.gif",
                    "<table border=\"0\"><img src=\"http://x.cn/1.gif\">"},
        ReplaceCase{"UnquotedValueThatIsOnlyGif", "<table border=0><img src=.gif><img src=images/a_02.gif></table>",
                    "http://x.cn/1.gif", "<table border=0><img src=.gif><img src=ihttp://x.cn/1.gif></table>"},
        ReplaceCase{"EmptyValueClosedAtOnce", "<table border=0><img src=><img src=\"a_02.gif\"></table>",
                    "http://x.cn/1.gif", "<table border=0><img src=><img src=\"http://x.cn/1.gif\"></table>"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef TWO_SLICES

TEST_F(ImageAddressReplacerTest, ClearEmptiesBothBoxesAndLeavesTheClipboard)
{
    Fill(G("<table border=\"0\"><img src=\"images/a_01.gif\"></table>"), G("http://x.cn/1.gif\r\n第二行"));
    Convert();
    ASSERT_EQ(host.clipboardWrites.size(), 1u);
    const TextValue copied = *host.clipboard;

    Click(ImageAddressReplacerWindow, "按钮EX1");
    EXPECT_EQ(TableBox(), "");
    EXPECT_EQ(AddressBox(), "");
    EXPECT_EQ(host.clipboardWrites.size(), 1u) << "clearing does not touch the clipboard";
    EXPECT_EQ(*host.clipboard, copied);
    EXPECT_TRUE(host.boxes.empty());

    // Converting the cleared boxes now gives the empty text.
    Convert();
    ASSERT_EQ(host.clipboardWrites.size(), 2u);
    EXPECT_EQ(host.clipboardWrites[1], "");
}

TEST_F(ImageAddressReplacerTest, ClearBeforeAnyConversionSetsNoClipboard)
{
    Fill(G("<table "), G("http://"));
    Click(ImageAddressReplacerWindow, "按钮EX1");
    EXPECT_EQ(TableBox(), "");
    EXPECT_EQ(AddressBox(), "");
    EXPECT_FALSE(host.clipboard.has_value());
}

// A sliced design of many rows, far beyond what a 16-bit byte position reaches.
class LargeTableTest : public ImageAddressReplacerTest {
protected:
    static std::string Format(const char* pattern, int n)
    {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, pattern, n);
        return buffer;
    }
    static std::string LocalPath(int n) { return Format("images/首页切片_%03d", n); }
    static std::string Address(int n)
    {
        return Format("http://img01.taobaocdn.com/imgextra/i1/2012345678/TB2_%03d_XXXXXXXXXXXXXXXXXXXX_!!2012345678",
                      n);
    }
    static std::string Table(int slices)
    {
        std::string html =
            "<html>\r\n<head><title>首页</title></head>\r\n<body>\r\n"
            "<table id=\"__01\" width=\"750\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
        for (int n = 1; n <= slices; ++n)
            html += "\t<tr>\r\n\t\t<td>\r\n\t\t\t<img src=\"" + LocalPath(n) +
                    ".gif\" width=\"750\" height=\"120\" alt=\"切片\"></td>\r\n\t</tr>\r\n";
        return html + "</table>\r\n</body>\r\n</html>";
    }
};

TEST_F(LargeTableTest, EveryAddressOfFourHundredSlicesGoesIn)
{
    constexpr int kSlices = 400;
    const std::string table = Table(kSlices);
    std::string addresses;
    for (int n = 1; n <= kSlices; ++n)
        addresses += Address(n) + ".gif\r\n";

    // The reference: each slice's local path replaced by its address, by plain search.
    std::string expected = table;
    for (int n = 1; n <= kSlices; ++n) {
        const std::string from = "\"" + LocalPath(n) + ".gif\"";
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << n;
        expected.replace(at, from.size(), "\"" + Address(n) + ".gif\"");
    }

    const TextValue gbkTable = G(table);
    const TextValue gbkAddresses = G(addresses);
    ASSERT_GT(gbkTable.size(), 32767u);
    ASSERT_GT(gbkAddresses.size(), 32767u);
    Fill(gbkTable, gbkAddresses);
    Convert();
    ASSERT_EQ(host.clipboardWrites.size(), 1u);
    const std::string got = U(*host.clipboard);
    EXPECT_GT(host.clipboard->size(), 65535u);
    EXPECT_TRUE(got == expected) << "lengths " << got.size() << " and " << expected.size()
                                 << ", first difference at byte "
                                 << std::mismatch(expected.begin(), expected.end(), got.begin(), got.end()).first -
                                        expected.begin();
    EXPECT_EQ(got.find("images/"), std::string::npos) << "no local path is left";
}

}  // namespace
