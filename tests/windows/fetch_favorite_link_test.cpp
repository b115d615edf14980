// The favourites address of a shop page, fetched from a loopback server.
#include "generators/fetch_favorite_link.h"
#include "platform/http.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_host.h"

#include <httplib.h>

#include <stdexcept>
#include <string>
#include <string_view>

using namespace platform;
using testing_host::G;

namespace {

// Where a case's address points.
enum class Where { Server, DeadPort, Empty };

struct FetchCase {
    const char* name;
    std::string page;  // the body served at /<name>
    int status;
    std::string expected;
    Where where = Where::Server;
};

void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.name; }

// Typed out once; each case writes the rest of its page and its expected address by hand.
const std::string kMarker = "//favorite.taobao.com/popup/add_collection.htm?";

const FetchCase kFetchCases[] = {
    {"QuoteEnded",
     "<a class=\"fav\" href=\"//favorite.taobao.com/popup/add_collection.htm?id=12345678&itemtype=0\">fav</a>", 200,
     "http://favorite.taobao.com/popup/add_collection.htm?id=12345678&itemtype=0"},
    // 47 marker bytes, "id=" and 150 of the 250 "a": 200 bytes, 205 with "http:".
    {"NoQuoteWithin200Bytes", "<a href=\"" + kMarker + "id=" + std::string(250, 'a') + "\">", 200,
     "http://favorite.taobao.com/popup/add_collection.htm?id=" + std::string(150, 'a')},
    // The marker, 30 bytes and the end of the page: 82 bytes.
    {"MarkerNearTheEnd", "<p>" + kMarker + "id=123456789012345678901234567", 200,
     "http://favorite.taobao.com/popup/add_collection.htm?id=123456789012345678901234567"},
    {"SingleQuotesKept", "<a href='//favorite.taobao.com/popup/add_collection.htm?id=7'>fav</a><b class=\"x\">", 200,
     "http://favorite.taobao.com/popup/add_collection.htm?id=7'>fav</a><b class="},
    {"AmpKept", "<a href=\"//favorite.taobao.com/popup/add_collection.htm?id=5&amp;itemtype=1\">", 200,
     "http://favorite.taobao.com/popup/add_collection.htm?id=5&amp;itemtype=1"},
    {"NoMarker",
     "<a href=\"//favorite.taobao.com/popup/other.htm?id=1\"></a>"
     "<a href=\"//FAVORITE.taobao.com/popup/add_collection.htm?id=2\"></a>"
     "<a href=\"//favorite.taobao.com/popup/add_collection.htm\"></a>",
     200, ""},
    {"EmptyBody", "", 200, ""},
    {"NotFoundPageHoldingTheMarker", "<h1>Not Found</h1><a href=\"" + kMarker + "id=404\">", 404,
     "http://favorite.taobao.com/popup/add_collection.htm?id=404"},
    {"ZeroByteBeforeTheMarker", std::string("<p>x", 4) + '\0' + "<a href=\"" + kMarker + "id=1\">", 200, ""},
    // GBK: the Chinese before the marker and before the quote pair up evenly.
    {"GbkPage", G("<p>收藏本店：") + kMarker + "id=8&t=" + G("店") + "\">" + G("收藏") + "</a><i class=\"x\">", 200,
     "http://favorite.taobao.com/popup/add_collection.htm?id=8&t=" + G("店")},
    // UTF-8: five 3-byte characters right before the marker, so a pair-wise search
    // would take its first "/" as the second byte of a pair.
    {"Utf8MarkerRightAfterChinese", "<p>收藏本店：//favorite.taobao.com/popup/add_collection.htm?id=9&shop=1\">", 200,
     "http://favorite.taobao.com/popup/add_collection.htm?id=9&shop=1"},
    // UTF-8: a 3-byte character right before the closing quote, so a pair-wise search
    // would step over the quote and let page text run into the address.
    {"Utf8ChineseBeforeTheQuote",
     "<a href=\"//favorite.taobao.com/popup/add_collection.htm?id=3&t=中\">收藏</a><i class=\"x\">", 200,
     "http://favorite.taobao.com/popup/add_collection.htm?id=3&t=中"},
    {"DeadPort", "", 200, "", Where::DeadPort},
    {"EmptyAddress", "", 200, "", Where::Empty},
};

class FetchFavoriteLinkTest : public ::testing::TestWithParam<FetchCase> {};

TEST_P(FetchFavoriteLinkTest, FindsTheAddressUpToTheFirstDoubleQuote)
{
    const FetchCase& c = GetParam();
    test_support::LoopbackServer server([&c](httplib::Server& s) {
        s.Get("/" + std::string(c.name), [&c](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.page, "text/html");
        });
    });
    ASSERT_NE(server.port(), 0);
    const std::string address = c.where == Where::Server ? server.Url("/" + std::string(c.name))
                                : c.where == Where::DeadPort
                                    ? "http://127.0.0.1:" + std::to_string(test_support::DeadPort()) + "/"
                                    : std::string();

    EXPECT_EQ(FetchFavoriteLink(address), c.expected);
    if (c.where == Where::Server) {
        EXPECT_EQ(server.Requests("/" + std::string(c.name)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, FetchFavoriteLinkTest, ::testing::ValuesIn(kFetchCases),
                         [](const auto& info) { return std::string(info.param.name); });

const FetchCase& CaseNamed(std::string_view name)
{
    for (const FetchCase& c : kFetchCases)
        if (c.name == name)
            return c;
    throw std::logic_error("no such case");
}

// The figures of the cut, counted by hand: "http:" and 200 bytes from the marker; "http:",
// the 47-byte marker and the 30 bytes before the end of the page.
TEST(FetchFavoriteLinkFigures, CutLengths)
{
    EXPECT_EQ(kMarker.size(), 47u);
    EXPECT_EQ(CaseNamed("NoQuoteWithin200Bytes").expected.size(), 205u);
    EXPECT_EQ(CaseNamed("MarkerNearTheEnd").expected.size(), 82u);
}

}  // namespace
