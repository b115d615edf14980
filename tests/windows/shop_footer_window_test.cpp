// The shop footer generator: its 24 fields kept in config.ini (real files in a temporary
// run directory), the mock footer's preview and the footer code with the favourites
// address fetched from a loopback shop page.
#include "generators/shop_footer_window.h"
#include "generators/templates/shop_footer_templates.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "tests/support/loopback_server.h"
#include "tests/support/run_directory.h"
#include "tests/support/template_figures.h"
#include "tests/windows/window_fixture.h"

#include <httplib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

namespace fs = std::filesystem;

// ---- The fields and the mock footer as the window lays them out ----

struct FieldInfo {
    // Tag by which GetComponentByTag finds the control; for kFields it runs 101 to 124 in array
    // order, so index i always holds tag 101 + i.
    int tag;
    const char* name;
    const char* initial;  // the layout's text (UTF-8)
};

// Index i is tag 101 + i. As FooterCode reads them, 0-4 are the five names, 5-9 their links, 10-11
// the working-time title and text, 12-19 four title/text pairs, 20-21 the two nicknames and 22-23
// the two accounts. The control names do not follow tag order (tag 107 is EX8, 108 is EX7), so
// look a field up by tag, never by name suffix.
const FieldInfo kFields[24] = {
    {101, "编辑框EX1", "返回首页"},
    {102, "编辑框EX2", "所有宝贝"},
    {103, "编辑框EX3", "热销爆款"},
    {104, "编辑框EX4", "我的订单"},
    {105, "编辑框EX5", "我的购物车"},
    {106, "编辑框EX6", ""},
    {107, "编辑框EX8", ""},
    {108, "编辑框EX7", ""},
    {109, "编辑框EX9", "http://buyer.trade.taobao.com/trade/itemlist/list_bought_items.htm?spm"},
    {110, "编辑框EX10", "http://cart.taobao.com/cart.htm?spm"},
    {111, "编辑框EX20", "工作时间"},
    {112, "编辑框EX15", "9:00-23:00 节假不休息"},
    {113, "编辑框EX19", "温馨提示"},
    {114, "编辑框EX14",
     "本店商品100％实物拍摄.所有商品均有详细的尺寸、材质、标牌及商品的描述说明,请仔细阅读，如有不明问题请及时联系客服..."},
    {115, "编辑框EX18", "关于快递"},
    {116, "编辑框EX13",
     "我们每天统一下午5点准时发货,超过时间次日发货,本店默认韵达快递，港澳台发送顺丰快递，如有发送不到的地方一律EMS!"},
    {117, "编辑框EX17", "关于色差"},
    {118, "编辑框EX12",
     "因显示器还原度不同而造成商品色差，不同显示屏，色彩会有所不同，不在可控范围内，商品以实物为准，"
     "对色差很在意的亲们请仔细考虑后再决定购买！"},
    {119, "编辑框EX16", "退换须知"},
    {120, "编辑框EX11",
     "我们提供七天无理由退换服务，收货七日内可办理退换货（保证货物吊牌完整，不影响第二次销售），"
     "质量问题邮费全免 非质量问题邮费由顾客朋友承担。"},
    {121, "编辑框EX22", ""},
    {122, "编辑框EX21", ""},
    {123, "编辑框EX24", ""},
    {124, "编辑框EX23", ""},
};

// The mock footer's labels 11 to 22 and their layout captions.
const FieldInfo kMockLabels[12] = {
    {11, "标签EX_分组3", "工作时间："}, {12, "标签EX_工作时间", "9:00-23:00 节假不休息"},
    {13, "标签EX5", "温馨提示"},        {14, "标签EX1", ""},
    {15, "标签EX6", "关于快递"},        {16, "标签EX2", ""},
    {17, "标签EX7", "关于色差"},        {18, "标签EX3", ""},
    {19, "标签EX8", "退换须知"},        {20, "标签EX4", ""},
    {21, "标签EX_旺旺1", ""},           {22, "标签EX_旺旺2", ""},
};

// The five transparent labels of the mock footer that show the five names (fields 101 to 105).
const char* const kNameLabels[5] = {"透明标签1", "透明标签2", "透明标签3", "透明标签4", "透明标签5"};

using Fields = std::array<std::string, 24>;  // fields 101 to 124, UTF-8

// The 24 layout texts in tag order, the baseline that most tests change a few entries of.
Fields Initial()
{
    Fields f;
    for (std::size_t i = 0; i < 24; ++i)
        f[i] = kFields[i].initial;
    return f;
}

// ---- The footer code, typed out again from the template's 35 lines ----

std::string FooterCode(const Fields& f, const std::string& favorite)
{
    // Shared opening of each nav link; only the href and the link text vary.
    const std::string nav = "        <a style=\"padding:0 10px;color:#FFF\" target=\"_blank\" href=\"";
    std::string s =
        "<div style=\" clear:both; overflow:hidden; color:#000; font-size:12px;\">\r\n"
        "    <div style=\"height:28px; line-height:28px; background:#000; text-align:center;\">\r\n";
    // Link i pairs href f[5 + i] with text f[i], so tag 106 is the address of tag 101's name; the
    // fifth line also closes the black bar's div.
    for (std::size_t i = 0; i < 5; ++i)
        s += nav + f[5 + i] + "\">" + f[i] + "</a>" + (i == 4 ? "  </div>" : "") + "\r\n";
    s += "    <div style=\"width:950px; height:auto;clear:both; overflow:hidden; padding:10px 0 5px; "
         "text-align:center; background:#FFF; color:#333;\">\r\n";
    // Row captions: index 0 is the pre-sale row, index 1 the after-sale row.
    const char* const who[2] = {"售前客服", "售后客服"};
    // Row i takes account f[22 + i] and nickname f[20 + i], so the pre-sale row uses tags 123 and
    // 121. The two rows end differently ("&nbsp" versus "&nbsp;"), and some lines end in \r\r\n;
    // these bytes are spelled out because the whole string is compared with the clipboard.
    for (std::size_t i = 0; i < 2; ++i) {
        // Each account appears twice per row, in the chat link and in the status picture address,
        // which is why its length counts twice in the size checks below.
        const std::string& account = f[22 + i];
        s += std::string(who[i]) +
             ":&nbsp;<a target=\"_blank\" href=\"http://www.taobao.com/webww/ww.php?ver=3&amp;touid=" + account +
             "&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8\"><img border=\"0\" \r\r\n"
             "src=\"http://amos.alicdn.com/online.aw?v=2&amp;uid=" +
             account + "&amp;site=cntaobao&amp;s=2&amp;charset=utf-8\" alt=\"点击这里给我发消息\"></a>" +
             (i == 0 ? "&nbsp" : "&nbsp;") + f[20 + i] +
             "\r\r\n"
             "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\r\n";
    }
    // Working-time title f[10], then a full-width colon that the code adds, then the text f[11].
    s += f[10] + "：&nbsp;&nbsp;" + f[11] + "  </div>\r\n";
    s += "    <div style=\"clear:both; overflow:hidden; text-align:left;background:#FFF;zoom:1;border-bottom:1px "
         "solid #E7E7E7;padding:0 0 10px;\">        \t                        \r\r\n";
    // Four columns: column i has title f[12 + 2i] and text f[13 + 2i], so i = 3 takes tags 119 and
    // 120.
    for (std::size_t i = 0; i < 4; ++i) {
        s += "         <dl style=\" width:190px;float:left; overflow:hidden; border-right:1px dashed #E7E7E7\">\r\n"
             "             <dt style=\"color:#000;padding:10px 0 10px 15px;\"><b>" +
             f[12 + 2 * i] +
             "</b></dt>\r\n"
             "                 <dd style=\"padding:0 15px 10px 15px; line-height:18px; color:#999\">" +
             f[13 + 2 * i] + "</dd> </dl>\r\n";
    }
    // Last block: the favourites href, then both stock pictures inlined as data addresses, and a
    // fixed link to the shop site.
    s += "         <dl style=\"padding-bottom: 0px; padding-left: 12px; padding-right: 0px; float: left; "
         "padding-top: 10px\">\r\n"
         "\t   <dd style=\"float: left; margin-right: 10px\">\r\n"
         "\t\t<a style=\"width: 75px; display: block; height: 75px\" target=\"_blank\" href=\"" +
         favorite + "\"><img border=\"0\" width=\"75\" height=\"76\" src=\"" +
         ResourceDataAddress("pictures/footer_favorite.gif") +
         "\" /></a></dd>\r\n"
         "\t  <dd style=\"float: left\">\r\n"
         "\t\t<a style=\"width: 75px; display: block; background: #000; height: 75px\" href=\"http://www.taobao.com/\">"
         "<img border=\"0\" width=\"75\" height=\"75\" src=\"" +
         ResourceDataAddress("pictures/footer_top.gif") +
         "\" /></a></dd></dl>\r\n"
         "\t</div>\r\n"
         "</div>";
    // The expected code, in UTF-8; tests compare it after converting the clipboard with U.
    return s;
}

// The two stock pictures as data addresses: 22 prefix bytes and 4 characters for every
// 3 bytes begun. The figures below are counted from these file sizes.
constexpr std::size_t kFavoriteGifBytes = 532, kTopGifBytes = 259;
// 532 bytes need 178 groups of three (177 × 3 = 531 leaves one byte), so 22 + 712 = 734.
constexpr std::size_t kFavoriteAddress = 22 + 4 * 178;  // 734
// 259 bytes need 87 groups (86 × 3 = 258 leaves one), so 22 + 348 = 370.
constexpr std::size_t kTopAddress = 22 + 4 * 87;        // 370

// ---- A shop page on the loopback interface ----

const std::string kShopPage =
    "<html><body><a class=\"fav\" "
    "href=\"//favorite.taobao.com/popup/add_collection.htm?id=12345678&amp;itemtype=0&amp;scjjc=1\">"
    "fav</a></body></html>";
// The page's protocol-relative href with "http:" put in front and its &amp; entities kept as
// written; 90 bytes long.
const std::string kFavoriteLink =
    "http://favorite.taobao.com/popup/add_collection.htm?id=12345678&amp;itemtype=0&amp;scjjc=1";

// Two routes: /shop.htm carries the favourites anchor and /plain.htm has none, for the found and
// not-found cases.
void ServeShop(httplib::Server& server)
{
    server.Get("/shop.htm",
               [](const httplib::Request&, httplib::Response& res) { res.set_content(kShopPage, "text/html"); });
    server.Get("/plain.htm", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>no favourites here</body></html>", "text/html");
    });
}

// Binds ServeShop's routes on loopback; tests take addresses from Url and count hits with
// Requests.
class ShopServer : public test_support::LoopbackServer {
public:
    ShopServer() : LoopbackServer(ServeShop) {}
};

// ---- The fixture: a run directory of its own, so config.ini is a real file there ----

class ShopFooterTest : public WindowTest {
protected:
    // The base window setup runs first, then each test gets its own run directory, so config.ini
    // starts absent unless a test writes it.
    void SetUp() override
    {
        WindowTest::SetUp();
        runDirectory_.emplace("shop_footer");
        httpLimits_.emplace();
    }
    // Teardown runs in the reverse order of SetUp, so the run directory goes before the base
    // window teardown.
    void TearDown() override
    {
        httpLimits_.reset();
        runDirectory_.reset();
        WindowTest::TearDown();
    }

    // config.ini sits directly in the run directory made in SetUp, so it is valid only between
    // SetUp and TearDown.
    fs::path Config() const { return runDirectory_->path() / "config.ini"; }
    // The file's bytes (GBK), written from UTF-8 text.
    void WriteConfig(const std::string& utf8) const { std::ofstream(Config(), std::ios::binary) << G(utf8); }
    // Binary mode keeps the \r\n pairs and the GBK bytes as the window wrote them.
    std::string ReadConfig() const
    {
        std::ifstream in(Config(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // The control's content converted from GBK to UTF-8 with U; FieldBytes below gives the raw
    // bytes for byte-exact checks.
    std::string Field(int tag) { return U(ReadUnitText(GetComponentByTag(ShopFooterWindow, tag), PropertyContent)); }
    TextValue FieldBytes(int tag) { return ReadUnitText(GetComponentByTag(ShopFooterWindow, tag), PropertyContent); }
    // Converts the UTF-8 text to GBK with G before typing it.
    void Set(int tag, const std::string& utf8) { SetBytes(tag, G(utf8)); }
    // Types the bytes into the control named in kFields, so the tag must be in 101 to 124.
    void SetBytes(int tag, const TextValue& gbk)
    {
        // ASSERT in a void helper ends only this helper on failure; the tag is streamed to show
        // which field failed.
        ASSERT_TRUE(Type(ShopFooterWindow, kFields[tag - 101].name, gbk)) << tag;
    }
    // Types all 24 fields in tag order, f[0] into 101.
    void SetAll(const Fields& f)
    {
        for (int tag = 101; tag <= 124; ++tag)
            Set(tag, f[static_cast<std::size_t>(tag - 101)]);
    }
    Fields AllFields()
    {
        Fields f;
        for (int tag = 101; tag <= 124; ++tag)
            f[static_cast<std::size_t>(tag - 101)] = Field(tag);
        return f;
    }
    // Reads a label's caption as UTF-8.
    std::string Caption(const char* name) { return U(Text(ShopFooterWindow, name, PropertyCaption)); }

    // What the mock footer shows: the five names, then labels 11 to 22.
    std::vector<std::string> Mock()
    {
        // Always 17 entries: five names, then the captions of labels 11 to 22.
        std::vector<std::string> shown;
        for (const char* name : kNameLabels)
            shown.push_back(Caption(name));
        for (const auto& label : kMockLabels)
            shown.push_back(Caption(label.name));
        return shown;
    }
    // The mock as the preview leaves it for these fields.
    static std::vector<std::string> MockOf(const Fields& f)
    {
        // Names f[0..4], then f[10..21] for labels 11 to 22: label 11 shows f[10] and label 22
        // shows f[21]. Links and accounts are not shown.
        std::vector<std::string> shown(f.begin(), f.begin() + 5);
        shown.insert(shown.end(), f.begin() + 10, f.begin() + 22);
        return shown;
    }
    // The mock before any preview. It differs from MockOf(Initial()): label 11's caption "工作时间："
    // carries a colon that field 111's text lacks, and labels 14 to 22 are empty.
    static std::vector<std::string> LayoutMock()
    {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < 5; ++i)
            shown.push_back(kFields[i].initial);
        for (const auto& label : kMockLabels)
            shown.push_back(label.initial);
        return shown;
    }

    // Both helpers return Click's result, which the tests assert before looking at the outcome.
    bool Preview() { return Click(ShopFooterWindow, "按钮EX_效果"); }
    bool Generate() { return Click(ShopFooterWindow, "按钮EX_代码"); }

    // Optional so that both are built only in SetUp, after the base setup, and destroyed in
    // TearDown.
    std::optional<test_support::TemporaryRunDirectory> runDirectory_;
    std::optional<test_support::ShortHttpLimits> httpLimits_;
};

// ---- The template ----

TEST(ShopFooterTemplate, StockPicturesAreDataAddressesOfOurOwnGifs)
{
    // The size figures below are derived from these file sizes, so check them first.
    ASSERT_EQ(ResourceBytes(kShopFooterFavoritePicture).size(), kFavoriteGifBytes) << "the figures below count on it";
    ASSERT_EQ(ResourceBytes(kShopFooterTopPicture).size(), kTopGifBytes) << "the figures below count on it";
    // Both data addresses must have the lengths worked out from the file sizes and begin with the
    // same 27 characters.
    const TextValue favorite = ResourceDataAddress(kShopFooterFavoritePicture);
    const TextValue top = ResourceDataAddress(kShopFooterTopPicture);
    EXPECT_EQ(favorite.size(), kFavoriteAddress);
    EXPECT_EQ(top.size(), kTopAddress);
    EXPECT_EQ(favorite.substr(0, 27), "data:image/gif;base64,R0lGO");
    EXPECT_EQ(top.substr(0, 27), "data:image/gif;base64,R0lGO");
}

// The template as the code takes it: its three parts around the two stock pictures.
TextValue FooterTemplate()
{
    // Converts the three UTF-8 parts to GBK and places the two data addresses between them, in the
    // order the figures' offsets assume.
    return Utf8ToGbk(kShopFooterTemplateHead) + ResourceDataAddress(kShopFooterFavoritePicture) +
           Utf8ToGbk(kShopFooterTemplateMiddle) + ResourceDataAddress(kShopFooterTopPicture) +
           Utf8ToGbk(kShopFooterTemplateTail);
}

using test_support::TemplateFigures;

// One instance per template; ExpectFigures checks the template against the figures given in its
// parameter.
class ShopFooterTemplates : public ::testing::TestWithParam<TemplateFigures> {};

TEST_P(ShopFooterTemplates, HaveTheirFigures) { test_support::ExpectFigures(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    All, ShopFooterTemplates,
    ::testing::Values(TemplateFigures{
        .name = "Footer",
        .text = FooterTemplate,
        // 3,499 bytes with stand-ins of 87, 94 and 87 bytes; ours are the two data
        // addresses and the 22-byte "http://www.taobao.com/": 3,253 + 734 + 370.
        .length = 4357,
        // Lines 1 to 31 start where they always did; after the first picture everything
        // moves by 734 - 87, after the shop address and the second picture by
        // 734 + 22 + 370 - 87 - 94 - 87 = 858.
        .lineStarts = {1,    74,   160,  243,  326,  409,  492,  583,  724,  891,  1032, 1070,
                       1237, 1379, 1417, 1449, 1620, 1717, 1797, 1898, 1995, 2075, 2176, 2273,
                       2353, 2454, 2551, 2631, 2732, 2847, 2897, 3777, 3806, 4343, 4352},
        .doubleReturnLines = {9, 10, 12, 13, 16},
        .placeholders = {{"名称", {233, 316, 399, 482, 565}},
                         {"链接", {227, 310, 393, 476, 559, 2978}},
                         {"内容", {1417, 1435, 1782, 1881, 2060, 2159, 2338, 2437, 2616, 2715}},
                         {"昵称", {1025, 1372}},
                         {"旺旺", {815, 941, 1161, 1287}},
                         {"收藏链接", {2974}}},
        // The bracketed hosts of the Wangwang lines, and the shop address.
        .texts = {{"www.taobao.com", 724 + 47}, {"amos.alicdn.com", 891 + 12}, {"http://www.taobao.com/", 3806 + 79}}}),
    test_support::FiguresName);

// ---- Opening, closing and the settings file ----

TEST_F(ShopFooterTest, FirstOpeningKeepsTheLayoutTextsAndWritesNothing)
{
    // Opening with no config.ini must leave every field and label at its layout text.
    Open(ShopFooterWindow);
    for (const auto& f : kFields) {
        SCOPED_TRACE(f.tag);
        // Tag and name lookups must resolve to the same unit, which ties kFields' tags to its
        // names.
        EXPECT_EQ(GetComponentByTag(ShopFooterWindow, f.tag), Unit(ShopFooterWindow, f.name));
        EXPECT_EQ(Field(f.tag), f.initial);
    }
    for (const auto& label : kMockLabels)
        EXPECT_EQ(GetComponentByTag(ShopFooterWindow, label.tag), Unit(ShopFooterWindow, label.name)) << label.tag;
    EXPECT_EQ(Mock(), LayoutMock());
    // Opening alone does not create config.ini.
    EXPECT_FALSE(fs::exists(Config()));
    // No message box appears on opening.
    EXPECT_TRUE(host.boxes.empty());
}

// Closing writes section [店铺尾页] with keys 类目1 to 类目24 in tag order, CRLF line ends, in GBK (read
// back through U).
TEST_F(ShopFooterTest, ClosingWritesThe24KeysOfItsSection)
{
    Open(ShopFooterWindow);
    CloseWindow(ShopFooterWindow);
    EXPECT_EQ(U(ReadConfig()),
              "[店铺尾页]\r\n"
              "类目1=返回首页\r\n"
              "类目2=所有宝贝\r\n"
              "类目3=热销爆款\r\n"
              "类目4=我的订单\r\n"
              "类目5=我的购物车\r\n"
              "类目6=\r\n"
              "类目7=\r\n"
              "类目8=\r\n"
              "类目9=http://buyer.trade.taobao.com/trade/itemlist/list_bought_items.htm?spm\r\n"
              "类目10=http://cart.taobao.com/cart.htm?spm\r\n"
              "类目11=工作时间\r\n"
              "类目12=9:00-23:00 节假不休息\r\n"
              "类目13=温馨提示\r\n"
              "类目14=本店商品100％实物拍摄.所有商品均有详细的尺寸、材质、标牌及商品的描述说明,请仔细阅读，"
              "如有不明问题请及时联系客服...\r\n"
              "类目15=关于快递\r\n"
              "类目16=我们每天统一下午5点准时发货,超过时间次日发货,本店默认韵达快递，港澳台发送顺丰快递，"
              "如有发送不到的地方一律EMS!\r\n"
              "类目17=关于色差\r\n"
              "类目18=因显示器还原度不同而造成商品色差，不同显示屏，色彩会有所不同，不在可控范围内，商品以实物为准，"
              "对色差很在意的亲们请仔细考虑后再决定购买！\r\n"
              "类目19=退换须知\r\n"
              "类目20=我们提供七天无理由退换服务，收货七日内可办理退换货（保证货物吊牌完整，不影响第二次销售），"
              "质量问题邮费全免 非质量问题邮费由顾客朋友承担。\r\n"
              "类目21=\r\n"
              "类目22=\r\n"
              "类目23=\r\n"
              "类目24=\r\n");
}

// Edits span names, links, a title, a text, a nickname and an account, so each group is checked to
// round-trip through config.ini.
TEST_F(ShopFooterTest, ReopeningShowsTheSavedTextsAndPreviewsThem)
{
    Open(ShopFooterWindow);
    Fields f = Initial();
    f[0] = "首页";
    f[5] = "http://shop.example.test/";
    f[10] = "营业时间";
    f[13] = "第二段";
    f[20] = "小美";
    f[22] = "shop_pre";
    SetAll(f);
    CloseWindow(ShopFooterWindow);

    Open(ShopFooterWindow);
    EXPECT_EQ(AllFields(), f);
    EXPECT_EQ(Mock(), MockOf(f)) << "the loaded texts are previewed";
    EXPECT_EQ(Caption("透明标签1"), "首页");
    // Label 11's layout caption ends in "：", while the loaded title "营业时间" is shown without it.
    EXPECT_EQ(Caption("标签EX_分组3"), "营业时间") << "the preview shows the title without its colon";
}

// Values that an INI file could bend: spaces at both ends, quotes, "=", ";", "[" and
// characters outside GBK (kept as GB18030), in our section between two of others.
TEST_F(ShopFooterTest, SettingsComeBackByteExactAndOtherSectionsStayUntouched)
{
    // Neighbouring content an INI rewrite could disturb: a comment line, another section and a
    // blank line before ours, and spaces around "=" after.
    const std::string before = "; written by hand\r\n[刷流量工具]\r\n网址1=http://a.test/\r\n次数=5\r\n\r\n";
    const std::string after = "\r\n[其他]\r\nkey = value \r\n";
    // Our section has only 类目1, so on opening 102 to 124 must come out empty.
    WriteConfig(before + "[店铺尾页]\r\n类目1=旧名\r\n" + after);
    Open(ShopFooterWindow);
    EXPECT_EQ(Field(101), "旧名");
    EXPECT_EQ(Field(102), "") << "a missing key empties its field";

    Fields f;
    const char* const tricky[] = {
        "  two spaces each side  ",
        "\"quoted\" and 'single'",
        "a=b=c",
        "a;b; c",
        "[not a section]",
        "emoji 😀 and 𠀀",
        "类目1=x",
        "#hash",
        "tab\tinside",
        " ",
        "=",
        ";",
    };
    // Cycles the 12 tricky values; the second dozen get " 2" so every field differs, for example
    // field 113 (i = 12) gets "  two spaces each side   2".
    for (std::size_t i = 0; i < 24; ++i)
        f[i] = std::string(tricky[i % 12]) + (i < 12 ? "" : " 2");
    SetAll(f);
    CloseWindow(ShopFooterWindow);

    // Compares raw bytes, not text converted with U.
    const std::string file = ReadConfig();
    EXPECT_EQ(file.substr(0, G(before).size()), G(before)) << "the section before ours is byte-identical";
    EXPECT_EQ(file.substr(file.size() - G(after).size()), G(after)) << "the section after ours is byte-identical";

    Open(ShopFooterWindow);
    // Raw bytes must equal G of what was typed, leading and trailing spaces included.
    for (int tag = 101; tag <= 124; ++tag)
        EXPECT_EQ(FieldBytes(tag), G(f[static_cast<std::size_t>(tag - 101)])) << tag;
}

// An emptied first name still counts as saved: the other 23 texts come back and are
// previewed instead of the layout's texts overwriting them at the next closing.
TEST_F(ShopFooterTest, AnEmptyFirstNameStillLoadsTheOtherTexts)
{
    // Tag 101 emptied while 102 and 124 change.
    Open(ShopFooterWindow);
    Fields f = Initial();
    f[0] = "";
    f[1] = "全部商品";
    f[23] = "shop_after";
    SetAll(f);
    CloseWindow(ShopFooterWindow);
    // The emptied first key is still written, as "类目1=" with an empty value.
    ASSERT_NE(ReadConfig().find(G("类目1=\r\n")), std::string::npos);

    Open(ShopFooterWindow);
    EXPECT_EQ(AllFields(), f);
    EXPECT_EQ(Mock(), MockOf(f));
    // A second close and open checks that the loaded texts are written back rather than replaced
    // by the layout's.
    CloseWindow(ShopFooterWindow);
    Open(ShopFooterWindow);
    EXPECT_EQ(Field(102), "全部商品") << "the saved texts survive another closing";
}

// One config.ini content and the fields it must load.
struct SectionCase {
    const char* name;
    const char* config;               // UTF-8, written before the window opens
    // 24 strings when given; std::copy needs no more than 24.
    std::vector<std::string> fields;  // 101 to 124 after opening; empty: the layout's
    // Whether the mock shows MockOf of the loaded fields or stays at LayoutMock.
    bool previewed;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class ShopFooterSections : public ShopFooterTest, public ::testing::WithParamInterface<SectionCase> {};

// Whether 类目1 exists in our section decides if any keys are loaded and previewed.
TEST_P(ShopFooterSections, LoadAsTheFirstKeyDecides)
{
    const auto& c = GetParam();
    WriteConfig(c.config);
    Open(ShopFooterWindow);
    Fields expected = Initial();
    // Replaces all 24 expected fields when the case gives them; otherwise the layout texts stay
    // expected.
    if (!c.fields.empty())
        std::copy(c.fields.begin(), c.fields.end(), expected.begin());
    EXPECT_EQ(AllFields(), expected);
    EXPECT_EQ(Mock(), c.previewed ? MockOf(expected) : LayoutMock());
}

// 24 strings with only 0 and 2 set, so the other 22 fields are expected empty.
std::vector<std::string> OnlyFirstAndThird()
{
    std::vector<std::string> f(24);
    f[0] = "首页";
    f[2] = "爆款";
    return f;
}

// With 类目1 present every key loads and missing ones empty their fields; without it (another
// section's 类目1, an empty file) the layout stays. The last case shows LF line ends and spaces
// around section and key names are accepted.
INSTANTIATE_TEST_SUITE_P(
    Configs, ShopFooterSections,
    ::testing::Values(SectionCase{"LaterKeysMissingAreEmptied", "[店铺尾页]\r\n类目1=首页\r\n类目3=爆款\r\n",
                                  OnlyFirstAndThird(), true},
                      SectionCase{"NoFirstKeyKeepsTheLayoutTexts", "[店铺尾页]\r\n类目2=x\r\n类目3=y\r\n", {}, false},
                      SectionCase{"FirstKeyOfAnotherSectionDoesNotCount", "[刷流量工具]\r\n类目1=x\r\n", {}, false},
                      SectionCase{"EmptyFile", "", {}, false},
                      SectionCase{"LineFeedsOnlyAndSpacesAroundNames", "[ 店铺尾页 ]\n 类目1 =首页\n类目3=爆款\n",
                                  OnlyFirstAndThird(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Owner write permission is removed before opening, so closing cannot write config.ini.
TEST_F(ShopFooterTest, AReadOnlySettingsFileIsLeftAlone)
{
    const std::string config = "[店铺尾页]\r\n类目1=首页\r\n";
    WriteConfig(config);
    fs::permissions(Config(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Open(ShopFooterWindow);
    Set(101, "改过");
    CloseWindow(ShopFooterWindow);
    // The file keeps its bytes although field 101 was changed.
    EXPECT_EQ(ReadConfig(), G(config));
    // Failure to write shows no message box.
    EXPECT_TRUE(host.boxes.empty()) << "a failed write is not reported";
}

// ---- Preview ----

TEST_F(ShopFooterTest, PreviewShowsTheFieldsInTheMockFooter)
{
    // Distinct values "值101" to "值124", one per tag, so a swapped field shows up.
    Open(ShopFooterWindow);
    Fields f = Initial();
    for (std::size_t i = 0; i < 24; ++i)
        f[i] = "值" + std::to_string(101 + i);
    SetAll(f);
    // The mock changes only on Preview or Generate.
    EXPECT_EQ(Mock(), LayoutMock()) << "typing alone changes nothing";
    ASSERT_TRUE(Preview());
    EXPECT_EQ(Mock(), MockOf(f));
    // Preview does not touch the clipboard.
    EXPECT_FALSE(host.clipboard.has_value());
}

// ---- Generate ----

TEST_F(ShopFooterTest, AllDefaultsAndNoShopAddressGiveEmptyLinksAndNames)
{
    // With empty links, nicknames and accounts, and no shop page to fetch, the favourites href is
    // empty.
    Open(ShopFooterWindow);
    ASSERT_TRUE(Generate());
    ASSERT_TRUE(host.clipboard.has_value());
    // FooterCode with empty favourites gives the expected text.
    EXPECT_EQ(U(*host.clipboard), FooterCode(Initial(), ""));
    // 4,091 bytes with the stand-ins of 87, 94 and 87 bytes; 3,845 with our shop address.
    EXPECT_EQ(host.clipboard->size(), 3845 + kFavoriteAddress + kTopAddress);
    // Empty fields raise no message box.
    EXPECT_TRUE(host.boxes.empty());
    // After Generate the mock equals MockOf of the fields, as a Preview would leave it.
    EXPECT_EQ(Mock(), MockOf(Initial())) << "generating previews first";
}

TEST_F(ShopFooterTest, ServiceRowsAndTheFavouritesAddressOfTheShopPage)
{
    // The server lives for the whole test, so the fetch during Generate reaches it.
    ShopServer server;
    Open(ShopFooterWindow);
    // Url includes the loopback port, so its length goes into the size figure directly.
    const std::string shop = server.Url("/shop.htm");
    Fields f = Initial();
    // Field 106, the first name's link, is the shop page fetched for the favourites address.
    f[5] = shop;
    f[20] = "小美";
    f[21] = "阿杰";
    f[22] = "shop_pre";
    f[23] = "shop_after";
    SetAll(f);
    ASSERT_TRUE(Generate());
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(U(*host.clipboard), FooterCode(f, kFavoriteLink));
    // Nicknames 4 + 4, accounts twice 8 and twice 10, the 90-byte favourites address.
    EXPECT_EQ(host.clipboard->size(), 3845 + kFavoriteAddress + kTopAddress + shop.size() + 134);
    // The page is fetched exactly once per Generate.
    EXPECT_EQ(server.Requests("/shop.htm"), 1);
    // Generate also previews, so labels 21 and 22 show the nicknames.
    EXPECT_EQ(Caption("标签EX_旺旺1"), "小美");
    EXPECT_EQ(Caption("标签EX_旺旺2"), "阿杰");
}

TEST_F(ShopFooterTest, AShopPageWithoutTheFavouritesAddressLeavesItsHrefEmpty)
{
    // The plain page serves but has no favourites anchor.
    ShopServer server;
    Open(ShopFooterWindow);
    Fields f = Initial();
    f[5] = server.Url("/plain.htm");
    SetAll(f);
    ASSERT_TRUE(Generate());
    // With no anchor found the href is empty and no box is shown.
    EXPECT_EQ(U(*host.clipboard), FooterCode(f, ""));
    EXPECT_TRUE(host.boxes.empty());
}

// A value holding a placeholder word stays where it was put; the later fills take the
// template's own places.
struct WordCase {
    // Test name, the one tag to change and the placeholder-like value put there.
    const char* name;
    int tag;
    const char* value;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class ShopFooterWords : public ShopFooterTest, public ::testing::WithParamInterface<WordCase> {};

// FooterCode just concatenates, so a match means no value is filled again by a later placeholder.
TEST_P(ShopFooterWords, EachValueKeepsItsOwnPlace)
{
    const auto& c = GetParam();
    Open(ShopFooterWindow);
    Fields f = Initial();
    // Field 106 points at a port with no server, so no favourites address is fetched and the href
    // stays empty.
    f[5] = "http://127.0.0.1:" + std::to_string(test_support::DeadPort()) + "/";  // no favourites address
    f[22] = "pre";
    f[23] = "after";
    // Tag to index: tag 107 is f[6], the second link.
    f[static_cast<std::size_t>(c.tag - 101)] = c.value;
    SetAll(f);
    ASSERT_TRUE(Generate());
    EXPECT_EQ(U(*host.clipboard), FooterCode(f, ""));
}

// Each case puts a placeholder word into a field filled before that word's own places, for example
// "收藏链接" in name 105 or text 120.
INSTANTIATE_TEST_SUITE_P(Values, ShopFooterWords,
                         ::testing::Values(WordCase{"NameHoldingLink", 101, "链接名称"},
                                           WordCase{"LinkHoldingName", 107, "http://x.test/?q=名称"},
                                           WordCase{"TitleHoldingContent", 111, "内容"},
                                           WordCase{"TextHoldingContent", 114, "内容内容"},
                                           WordCase{"PreSaleNicknameHoldingWangwang", 121, "旺旺"},
                                           WordCase{"PreSaleAccountHoldingWangwang", 123, "旺旺"},
                                           WordCase{"AfterSaleNicknameHoldingNickname", 122, "昵称"},
                                           WordCase{"NameHoldingTheFavouritesWord", 105, "收藏链接"},
                                           WordCase{"TextHoldingTheFavouritesWord", 120, "收藏链接"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
