// The favourites-link generator: the favourites address from a loopback shop page, the
// button code on the clipboard, the picture preview and the click that opens the address.
#include "generators/favorite_link_window.h"
#include "generators/window_state.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "tests/support/loopback_server.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/picture_server.h"
#include "tests/support/run_directory.h"
#include "tests/support/template_figures.h"
#include "tests/windows/window_fixture.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

namespace fs = std::filesystem;

// The shop page of the worked example, a page without the favourites address and a
// UTF-8 page, beside the picture server's pictures (/pic.gif is a 41x17 GIF).
void ServeShop(httplib::Server& server)
{
    // Each page is served as the raw bytes of these literals. /shop.htm carries a
    // protocol-relative href with "&amp;" entities, which the worked example turns into
    // kExampleLink. /other.htm names the favourites host but not add_collection.htm, and the tests
    // expect it to raise the no-marker box.
    const std::map<std::string, std::string> pages = {
        {"/shop.htm",
         "<html><body><a class=\"fav\" "
         "href=\"//favorite.taobao.com/popup/add_collection.htm?id=12345678&amp;itemtype=0&amp;scjjc=1\">"
         "fav</a></body></html>"},
        {"/other.htm", "<html><body><a href=\"//favorite.taobao.com/popup/other.htm?id=1\">x</a></body></html>"},
        // A 3-byte character right before the marker and right before a ";".
        {"/utf8.htm", "<p>收藏本店：//favorite.taobao.com/popup/add_collection.htm?t=中;x=1\">"},
    };
    // Each handler captures its page by value, so the handlers stay usable after the map goes out
    // of scope when ServeShop returns.
    for (const auto& [path, page] : pages)
        server.Get(path,
                   [page](const httplib::Request&, httplib::Response& res) { res.set_content(page, "text/html"); });
}

// Adds the shop pages to the picture server's routes, so one server answers both the address and
// the picture requests and counts each of them.
class ShopServer : public test_support::PictureServer {
public:
    ShopServer() : PictureServer(ServeShop) {}
};

// The stored template, typed out from its two lines.
const std::string kTemplate =
    "<P style=\"text-align: center;\">\r\n<A href=\"收藏链接\" target=_blank><IMG src=\"图片地址\"></A> </P>";

// The /shop.htm href with "http:" put before its leading "//" and each ";" replaced by "&", so
// "&amp;itemtype" becomes "&amp&itemtype". That gives 5 + 85 = 90 bytes.
const std::string kExampleLink =
    "http://favorite.taobao.com/popup/add_collection.htm?id=12345678&amp&itemtype=0&amp&scjjc=1";
// 31 bytes long, which the clipboard length of the worked example depends on.
const std::string kExamplePicture = "http://img.example.test/fav.gif";
// The template with 收藏链接 replaced by kExampleLink and 图片地址 by kExamplePicture. The template's 95
// bytes, less 8 for each placeholder, plus 90 and 31, give the 200 bytes the worked example
// checks.
const std::string kExampleCode =
    "<P style=\"text-align: center;\">\r\n"
    "<A href=\"http://favorite.taobao.com/popup/add_collection.htm?id=12345678&amp&itemtype=0&amp&scjjc=1\" "
    "target=_blank><IMG src=\"http://img.example.test/fav.gif\"></A> </P>";

// The same text is expected for every failed generation, whatever made it fail: a page without the
// address, a missing page, a closed port or an empty address.
const std::string kNoMarker = "您输入的店铺地址不对，请输入淘宝天猫店铺地址或宝贝地址！";

class FavoriteLinkTest : public WindowTest {
protected:
    // The run directory and the HTTP limits are made after the base set-up and before the window
    // opens, so both exist by the time the window does.
    void SetUp() override
    {
        WindowTest::SetUp();
        runDirectory_.emplace("favorite_link");
        httpLimits_.emplace();
        Open(FavoriteLinkWindow);
    }
    // Drops the fixture's own members in the reverse order of SetUp, before the base tear-down
    // runs.
    void TearDown() override
    {
        httpLimits_.reset();
        runDirectory_.reset();
        WindowTest::TearDown();
    }

    // Preview is expected to create this folder inside the run directory and to write its download
    // to TempPicture, which the tests check is gone afterwards.
    fs::path Images() const { return runDirectory_->path() / "images"; }
    fs::path TempPicture() const { return Images() / "temp_image.jpg"; }

    void Address(const std::string& text) { ASSERT_TRUE(Type(FavoriteLinkWindow, "编辑框EX1", G(text))); }
    void Picture(const std::string& text) { ASSERT_TRUE(Type(FavoriteLinkWindow, "编辑框EX2", G(text))); }
    // Generate and Preview report only whether the click reached the button. Whether generation
    // worked is read from host, its boxes and Globals.
    bool Generate() { return Click(FavoriteLinkWindow, "按钮EX2"); }
    bool Preview() { return Click(FavoriteLinkWindow, "按钮EX1"); }
    std::string CodeBox() { return U(Text(FavoriteLinkWindow, "编辑框EX3")); }
    ByteSet ShownPicture() { return ReadUnitBytes(Unit(FavoriteLinkWindow, "图片框EX1"), PropertyPicture); }

    // The worked example: the clipboard, the box and LastFavoriteLink hold its results.
    void GenerateTheExample(const ShopServer& server)
    {
        Address(server.Url("/shop.htm"));
        Picture(kExamplePicture);
        ASSERT_TRUE(Generate());
        ASSERT_EQ(host.clipboardWrites.size(), 1u);
        ASSERT_TRUE(host.boxes.empty());
    }

    // Style 64 sets this box apart from the empty-picture box, which the tests expect with style
    // 0.
    void ExpectNoMarkerBox(const RecordedBox& box)
    {
        EXPECT_EQ(box.kind, MessageBoxKind::System);
        EXPECT_EQ(box.style, 64);
        EXPECT_EQ(U(box.title), "提示：");
        EXPECT_EQ(U(box.text), kNoMarker);
    }

    // Held in std::optional so that their construction and destruction can be placed between the
    // base fixture's SetUp and TearDown.
    std::optional<test_support::TemporaryRunDirectory> runDirectory_;
    std::optional<test_support::ShortHttpLimits> httpLimits_;
};

// ---- The template and the window at opening ----

using test_support::TemplateFigures;

// Checks the stored template's text on its own, with no window open.
class FavoriteLinkTemplate : public ::testing::TestWithParam<TemplateFigures> {};

TEST_P(FavoriteLinkTemplate, HasItsFigures) { test_support::ExpectFigures(GetParam()); }

// The figures count two bytes per Chinese character. Line one plus CRLF is 33 bytes, so line two
// starts at 34. 收藏链接 follows the 9 bytes of '<A href="' at 43 and ends at 50. After 26 more bytes,
// 图片地址 starts at 77, and its 8 bytes plus the 11-byte tail make 95.
INSTANTIATE_TEST_SUITE_P(All, FavoriteLinkTemplate,
                         ::testing::Values(TemplateFigures{.name = "Button",
                                                           .text = kTemplate,
                                                           .length = 95,
                                                           .lineStarts = {1, 34},
                                                           .placeholders = {{"收藏链接", {43}}, {"图片地址", {77}}}}),
                         test_support::FiguresName);

// At opening, the code box shows the template and the picture box is hidden. The address box is
// empty, and the picture-address box holds a data address of the bundled GIF.
TEST_F(FavoriteLinkTest, OpensWithTheTemplateAndOurStockPicture)
{
    EXPECT_EQ(Text(FavoriteLinkWindow, "编辑框EX3"), G(kTemplate));
    EXPECT_EQ(Globals.favoriteLink.FavoriteCodeTemplate, G(kTemplate));
    EXPECT_TRUE(Shown(FavoriteLinkWindow, "编辑框EX3"));
    EXPECT_FALSE(Shown(FavoriteLinkWindow, "图片框EX1"));
    EXPECT_EQ(Text(FavoriteLinkWindow, "编辑框EX1"), "");
    EXPECT_EQ(U(Text(FavoriteLinkWindow, "标签EX1", PropertyCaption)), "店铺地址：\r\n\r\n图片地址：");
    EXPECT_EQ(U(Text(FavoriteLinkWindow, "标签EX2", PropertyCaption)), "注：仅支持淘宝图片空间的链接地址");

    // A GIF of our own as a data address: "GIF8" is "R0lGO" in base64; 4 characters
    // for every 3 bytes begun, after the 22-byte prefix.
    const TextValue stock = Text(FavoriteLinkWindow, "编辑框EX2");
    EXPECT_EQ(stock.substr(0, 27), "data:image/gif;base64,R0lGO");
    const std::size_t bytes = ResourceBytes("pictures/favorite_link_button.gif").size();
    ASSERT_GT(bytes, 0u);
    // Worked number: a 100-byte GIF gives 22 + 4 * 34 = 158 characters. The (bytes + 2) / 3 rounds
    // up, so a partial last group still counts four characters.
    EXPECT_EQ(stock.size(), 22 + 4 * ((bytes + 2) / 3));
}

// ---- Generate ----

TEST_F(FavoriteLinkTest, WorkedExampleGivesTheCodeAndShowsTheBareAddress)
{
    // The clipboard gets the full code while the code box shows only the bare address. The shop
    // page is fetched once and the picture never.
    ShopServer server;
    GenerateTheExample(server);
    EXPECT_EQ(U(*host.clipboard), kExampleCode);
    EXPECT_EQ(host.clipboard->size(), 200u);
    EXPECT_EQ(CodeBox(), kExampleLink);
    EXPECT_EQ(kExampleLink.size(), 90u);
    EXPECT_EQ(U(Globals.favoriteLink.LastFavoriteLink), kExampleLink);
    EXPECT_TRUE(Shown(FavoriteLinkWindow, "编辑框EX3"));
    EXPECT_FALSE(Shown(FavoriteLinkWindow, "图片框EX1"));
    EXPECT_EQ(server.Requests("/shop.htm"), 1);
    EXPECT_EQ(server.Requests("/pic.gif"), 0) << "generating downloads no picture";
}

// An empty picture address is not an error when generating: the src stays empty and no box
// appears, unlike in preview.
TEST_F(FavoriteLinkTest, AnEmptyPictureAddressLeavesAnEmptySrc)
{
    ShopServer server;
    Address(server.Url("/shop.htm"));
    Picture("");
    ASSERT_TRUE(Generate());
    EXPECT_EQ(U(*host.clipboard), "<P style=\"text-align: center;\">\r\n<A href=\"" + kExampleLink +
                                      "\" target=_blank><IMG src=\"\"></A> </P>");
    EXPECT_TRUE(host.boxes.empty());
}

// A picture address holding a placeholder word stays as typed.
TEST_F(FavoriteLinkTest, EachValueKeepsItsOwnPlace)
{
    ShopServer server;
    Address(server.Url("/shop.htm"));
    Picture("http://img.example.test/收藏链接.gif");
    // If the values were filled in one after the other, 收藏链接 inside the src would be replaced by
    // the link in a second pass. The expected code shows it untouched.
    ASSERT_TRUE(Generate());
    EXPECT_EQ(U(*host.clipboard), "<P style=\"text-align: center;\">\r\n<A href=\"" + kExampleLink +
                                      "\" target=_blank><IMG src=\"http://img.example.test/收藏链接.gif\"></A> </P>");
}

// A fetched favourites address whose query holds a placeholder word: the address fills
// the href, the picture address the src, and neither word in a value is filled again.
struct WordCase {
    const char* name;
    const char* query;    // after "add_collection.htm?" in a GBK page (UTF-8 here)
    const char* picture;  // typed into the picture-address box
};

// Lets gtest print the case's name in failure messages instead of its raw bytes.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class FavoriteLinkWords : public FavoriteLinkTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(FavoriteLinkWords, StayInTheValueThatHoldsThem)
{
    const WordCase& c = GetParam();
    const std::string page =
        "<a href=\"//favorite.taobao.com/popup/add_collection.htm?" + std::string(c.query) + "\">收藏本店</a>";
    // The handler keeps its own copy of G(page), so the bytes it serves do not depend on the outer
    // lambda or its reference to page.
    test_support::LoopbackServer server([&page](httplib::Server& s) {
        s.Get("/shop.htm",
              [gbk = G(page)](const httplib::Request&, httplib::Response& res) { res.set_content(gbk, "text/html"); });
    });
    Address(server.Url("/shop.htm"));
    Picture(c.picture);
    ASSERT_TRUE(Generate());
    EXPECT_TRUE(host.boxes.empty());
    // The expected link is the page's href with "http:" put in front. These queries hold no ";",
    // so nothing else changes.
    const std::string link = "http://favorite.taobao.com/popup/add_collection.htm?" + std::string(c.query);
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(U(*host.clipboard), "<P style=\"text-align: center;\">\r\n<A href=\"" + link +
                                      "\" target=_blank><IMG src=\"" + c.picture + "\"></A> </P>");
    EXPECT_EQ(CodeBox(), link);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, FavoriteLinkWords,
    ::testing::Values(WordCase{"AddressHoldsThePictureWord", "id=7&title=图片地址", "http://img.example.test/fav.gif"},
                      WordCase{"AddressHoldsBothWords", "a=收藏链接&b=图片地址", "http://img.example.test/fav.gif"},
                      WordCase{"EachHoldsTheOthersWord", "title=图片地址", "http://img.example.test/收藏链接.gif"}),
    [](const auto& info) { return std::string(info.param.name); });

// /utf8.htm is served as plain UTF-8 and compared byte for byte without U, so the address is
// copied as the page's bytes. "t=中;x=1" becomes "t=中&x=1", and the address ends at the closing
// quote.
TEST_F(FavoriteLinkTest, AUtf8PageGivesItsAddressWithEverySemicolonReplaced)
{
    ShopServer server;
    Address(server.Url("/utf8.htm"));
    ASSERT_TRUE(Generate());
    EXPECT_TRUE(host.boxes.empty());
    // Bytes as the page has them (UTF-8), not read as GBK.
    EXPECT_EQ(Globals.favoriteLink.LastFavoriteLink, "http://favorite.taobao.com/popup/add_collection.htm?t=中&x=1");
}

// The code box is overwritten first, yet the clipboard still matches kExampleCode, so generation
// fills the stored FavoriteCodeTemplate rather than the box text.
TEST_F(FavoriteLinkTest, TheCodeComesFromTheStoredTemplateWhateverTheBoxShows)
{
    ShopServer server;
    ASSERT_TRUE(Type(FavoriteLinkWindow, "编辑框EX3", G("something else")));
    GenerateTheExample(server);
    EXPECT_EQ(U(*host.clipboard), kExampleCode);
}

// Selects how a failure case builds its address: a path on the shop server, a path on a port
// nothing listens on, or an empty string.
enum class Where { Server, DeadPort, Empty };

struct FailureCase {
    const char* name;
    Where where;
    const char* path;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FavoriteLinkFailures : public FavoriteLinkTest, public ::testing::WithParamInterface<FailureCase> {};

// The worked example runs first so that there is earlier output to keep. A failure must add
// exactly one box but leave the single clipboard write, the code box and LastFavoriteLink as the
// example set them.
TEST_P(FavoriteLinkFailures, ShowTheBoxAndKeepClipboardBoxAndLink)
{
    const auto& c = GetParam();
    ShopServer server;
    GenerateTheExample(server);

    const std::string address = c.where == Where::Server ? server.Url(c.path)
                                : c.where == Where::DeadPort
                                    ? "http://127.0.0.1:" + std::to_string(test_support::DeadPort()) + c.path
                                    : std::string();
    Address(address);
    Picture("http://img.example.test/other.gif");
    ASSERT_TRUE(Generate());
    ASSERT_EQ(host.boxes.size(), 1u);
    ExpectNoMarkerBox(host.boxes[0]);
    EXPECT_EQ(host.clipboardWrites.size(), 1u);
    EXPECT_EQ(U(*host.clipboard), kExampleCode);
    EXPECT_EQ(CodeBox(), kExampleLink);
    EXPECT_EQ(U(Globals.favoriteLink.LastFavoriteLink), kExampleLink);
}

// /missing.htm has no route, so httplib answers with a not-found status, and this leads to the
// same box as a page without the marker.
INSTANTIATE_TEST_SUITE_P(Pages, FavoriteLinkFailures,
                         ::testing::Values(FailureCase{"NoMarker", Where::Server, "/other.htm"},
                                           FailureCase{"NotFoundPage", Where::Server, "/missing.htm"},
                                           FailureCase{"DeadPort", Where::DeadPort, "/shop.htm"},
                                           FailureCase{"EmptyAddress", Where::Empty, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Preview ----

TEST_F(FavoriteLinkTest, PreviewGeneratesThenShowsThePicture)
{
    // Preview first generates the code, then fetches the picture into images/temp_image.jpg. It
    // shows the picture in place of the code box and deletes the file.
    ShopServer server;
    ASSERT_FALSE(fs::exists(Images())) << "the run directory starts without an images folder";
    Address(server.Url("/shop.htm"));
    Picture(server.Url("/pic.gif"));
    ASSERT_TRUE(Preview());

    EXPECT_TRUE(host.boxes.empty());
    ASSERT_EQ(host.clipboardWrites.size(), 1u);
    EXPECT_EQ(U(*host.clipboard), "<P style=\"text-align: center;\">\r\n<A href=\"" + kExampleLink +
                                      "\" target=_blank><IMG src=\"" + server.Url("/pic.gif") + "\"></A> </P>");
    EXPECT_EQ(ShownPicture(), test_support::Gif(41, 17));
    EXPECT_TRUE(Shown(FavoriteLinkWindow, "图片框EX1"));
    EXPECT_FALSE(Shown(FavoriteLinkWindow, "编辑框EX3"));
    EXPECT_TRUE(fs::is_directory(Images())) << "the missing images folder is made";
    EXPECT_FALSE(fs::exists(TempPicture())) << "the temporary picture is removed";
    EXPECT_EQ(server.Requests("/pic.gif"), 1);

    // Generating again brings the address back in place of the picture.
    ASSERT_TRUE(Generate());
    // Generating hides the picture box and shows the code box again.
    EXPECT_TRUE(Shown(FavoriteLinkWindow, "编辑框EX3"));
    EXPECT_FALSE(Shown(FavoriteLinkWindow, "图片框EX1"));
}

// With the picture address left at the stock data address, preview shows the bundled GIF's bytes
// and requests nothing but the shop page.
TEST_F(FavoriteLinkTest, PreviewOfTheStockPictureNeedsNoServer)
{
    ShopServer server;
    Address(server.Url("/shop.htm"));
    ASSERT_TRUE(Preview());
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(ShownPicture(), ResourceBytes("pictures/favorite_link_button.gif"));
    EXPECT_EQ(server.AllRequests(), 1) << "the shop page only";
}

// A failed generation does not stop preview: the box appears and the clipboard stays unwritten,
// but the picture is still fetched and shown.
TEST_F(FavoriteLinkTest, PreviewWithoutTheMarkerShowsItsBoxAndThePictureAllTheSame)
{
    ShopServer server;
    Address(server.Url("/other.htm"));
    Picture(server.Url("/pic.gif"));
    ASSERT_TRUE(Preview());
    ASSERT_EQ(host.boxes.size(), 1u);
    ExpectNoMarkerBox(host.boxes[0]);
    EXPECT_FALSE(host.clipboard.has_value());
    EXPECT_EQ(ShownPicture(), test_support::Gif(41, 17));
    EXPECT_TRUE(Shown(FavoriteLinkWindow, "图片框EX1"));
}

// The empty picture address is checked only after generation, so the clipboard is written first.
// The picture box is shown empty and no images folder is made.
TEST_F(FavoriteLinkTest, PreviewWithAnEmptyPictureAddressSaysSo)
{
    ShopServer server;
    Address(server.Url("/shop.htm"));
    Picture("");
    ASSERT_TRUE(Preview());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::System);
    EXPECT_EQ(host.boxes[0].style, 0);
    EXPECT_EQ(U(host.boxes[0].title), "提示：");
    EXPECT_EQ(U(host.boxes[0].text), "请输入空间图片地址！");
    EXPECT_EQ(host.clipboardWrites.size(), 1u) << "the code was generated first";
    EXPECT_TRUE(Shown(FavoriteLinkWindow, "图片框EX1"));
    EXPECT_TRUE(ShownPicture().empty());
    EXPECT_FALSE(fs::exists(Images())) << "nothing was written";
}

TEST_F(FavoriteLinkTest, PreviewOfAPictureThatCannotBeHadShowsNothingAndSaysNothing)
{
    ShopServer server;
    Address(server.Url("/shop.htm"));
    Picture(server.Url("/pic.gif"));
    ASSERT_TRUE(Preview());
    ASSERT_FALSE(ShownPicture().empty());

    // The second preview points at a closed port. The first preview's picture must be cleared
    // rather than kept, and no box appears.
    Picture("http://127.0.0.1:" + std::to_string(test_support::DeadPort()) + "/pic.gif");
    ASSERT_TRUE(Preview());
    EXPECT_TRUE(ShownPicture().empty()) << "the earlier picture does not stay";
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(fs::exists(TempPicture()));
}

// The temporary file cannot be written: the picture box stays empty, whatever an
// earlier preview wrote.
TEST_F(FavoriteLinkTest, PreviewWhenTheTemporaryFileCannotBeWrittenShowsNothing)
{
    ShopServer server;
    {
        // A regular file named images takes the folder's place, so the folder cannot be made and
        // the temporary picture cannot be written. The inner scope closes the stream before the
        // window runs.
        std::ofstream(Images()) << "not a folder";
    }
    Address(server.Url("/shop.htm"));
    Picture(server.Url("/pic.gif"));
    ASSERT_TRUE(Preview());
    EXPECT_TRUE(ShownPicture().empty());
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(fs::is_regular_file(Images())) << "the file in the way is left alone";
}

// ---- The picture click, help and reopening ----

TEST_F(FavoriteLinkTest, ThePictureOpensTheLastAddressAlsoAfterReopening)
{
    ShopServer server;
    Address(server.Url("/other.htm"));
    // This preview fails on /other.htm before anything was generated, so LastFavoriteLink is still
    // empty and the click opens nothing.
    ASSERT_TRUE(Preview());
    ASSERT_TRUE(LeftButtonDown(FavoriteLinkWindow, "图片框EX1"));
    EXPECT_TRUE(host.openedUrls.empty()) << "nothing generated yet: the empty address opens nothing";

    Address(server.Url("/shop.htm"));
    ASSERT_TRUE(Preview());
    ASSERT_TRUE(LeftButtonDown(FavoriteLinkWindow, "图片框EX1"));
    ASSERT_EQ(host.openedUrls.size(), 1u);
    EXPECT_EQ(U(host.openedUrls[0]), kExampleLink);

    // LastFavoriteLink is kept in Globals, so it outlives closing the window. The failed
    // generation after reopening leaves it, and the click opens kExampleLink again.
    CloseWindow(FavoriteLinkWindow);
    Open(FavoriteLinkWindow);
    EXPECT_EQ(Text(FavoriteLinkWindow, "编辑框EX3"), G(kTemplate)) << "the template is back";
    EXPECT_EQ(Text(FavoriteLinkWindow, "编辑框EX1"), "");
    Address(server.Url("/other.htm"));
    ASSERT_TRUE(Preview());
    ASSERT_TRUE(LeftButtonDown(FavoriteLinkWindow, "图片框EX1"));
    ASSERT_EQ(host.openedUrls.size(), 2u);
    EXPECT_EQ(U(host.openedUrls[1]), kExampleLink) << "a failed generation keeps the last address";
}

TEST_F(FavoriteLinkTest, ReopeningRestoresTheTemplateWhateverTheBoxShowed)
{
    // Whatever was typed into the code box is dropped on reopening, and the stored template is
    // shown again.
    ASSERT_TRUE(Type(FavoriteLinkWindow, "编辑框EX3", G("typed over")));
    CloseWindow(FavoriteLinkWindow);
    Open(FavoriteLinkWindow);
    EXPECT_EQ(Text(FavoriteLinkWindow, "编辑框EX3"), G(kTemplate));
    EXPECT_EQ(Globals.favoriteLink.FavoriteCodeTemplate, G(kTemplate));
    EXPECT_TRUE(Shown(FavoriteLinkWindow, "编辑框EX3"));
}

TEST_F(FavoriteLinkTest, HelpShowsTheTwoLinesInTheKitBox)
{
    ASSERT_TRUE(Click(FavoriteLinkWindow, "按钮EX3"));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::Kit);
    EXPECT_EQ(host.boxes[0].style, 0);
    EXPECT_EQ(U(host.boxes[0].title), "使用帮助");
    const std::string line1 =
        "    1、本工具可获取淘宝天猫店铺的收藏链接，如店铺地址输入淘宝宝贝地址，也可获取收藏宝贝链接；";
    const std::string line2 =
        "    2、注意点击生成并复制代码后，代码已复制到剪辑板，直接粘贴到自定义内容区的代码中即可，"
        "下面方框中的代码仅为收藏链接地址。";
    EXPECT_EQ(U(host.boxes[0].text), line1 + "\r\n" + line2);
    EXPECT_EQ(GetTextLength(G(line1)), 93);
    EXPECT_EQ(GetTextLength(G(line2)), 123);
    // 93 bytes, plus 2 for the CRLF, plus 123 bytes make the 218 checked here.
    EXPECT_EQ(host.boxes[0].text.size(), 218u);
}

}  // namespace
