// The customer-service centre generator: its templates, the service rows and their
// tags, the mock preview with its pictures from a loopback server, the module code, the
// settings it keeps, the favourites address and the help.
#include "generators/service_center_module_window.h"
#include "generators/templates/service_center_module_templates.h"
#include "generators/window_state.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/ini.h"
#include "platform/layout.h"
#include "platform/resources.h"
#include "tests/support/loopback_server.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/run_directory.h"
#include "tests/support/template_figures.h"
#include "tests/windows/window_fixture.h"

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

namespace fs = std::filesystem;

// The window class that every test here opens and queries.
const WindowClass& W = ServiceCenterModuleWindow;

// Parameterised cases print as their name.
template <typename Case>
requires requires(const Case& c) { c.name; }
// Constrained to types with a name member, so gtest prints each parameter struct of this file by
// its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// base64 of the bytes, written out here so that the data addresses the code must hold
// are not taken from the program itself.
std::string Base64(const ByteSet& bytes)
{
    // The standard base64 alphabet; each 3-byte group becomes four digits of 6 bits each.
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // n is 3 for a full group and 1 or 2 for the tail; missing bytes count as zero in v.
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (n > 1)
            v |= std::uint32_t(bytes[i + 1]) << 8;
        if (n > 2)
            v |= bytes[i + 2];
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        // A short tail is padded with '=': two bytes give three digits and one '=', and one byte
        // gives two digits and two '='. So 95 bytes give 32 groups, or 128 digits.
        out += n > 1 ? kDigits[(v >> 6) & 63] : '=';
        out += n > 2 ? kDigits[v & 63] : '=';
    }
    return out;
}

// The prefix is 22 bytes, so a GIF of k bytes gives 22 + 4 * ceil(k / 3) bytes.
std::string GifAddress(std::string_view resource) { return "data:image/gif;base64," + Base64(ResourceBytes(resource)); }
std::string JpegAddress(std::string_view resource)
{
    // The JPEG prefix is one byte longer, at 23 bytes.
    return "data:image/jpeg;base64," + Base64(ResourceBytes(resource));
}

// ---- The module code as the template gives it, typed out again from its 22 lines ----

struct Module {
    std::string favoriteLink;     // line 2, the href
    std::string favoritePicture;  // line 2
    std::string titlePicture;     // line 11
    std::string rows;             // before line 15, each row with its own line break
    std::string phoneIcon;        // line 16
    std::string phone;            // line 17
    std::string qqIcon;           // line 19
    std::string qq;               // line 20
    std::string hours;            // line 22
};

std::string ModuleCode(const Module& m)
{
    // Builds the expected code field by field. The rows go right after the inner table's body tag
    // and are followed by one more line break, which leaves an empty line before the phone row.
    return "<P style=\"text-align: center;\">\r\n"
           "<A href=\"" +
           m.favoriteLink + "\" target=_blank><IMG src=\"" + m.favoritePicture +
           "\"></A> </P>\r\n"
           "<TABLE border=0 cellSpacing=0 cellPadding=0 width=180 height=190>\r\n"
           "<TBODY>\r\n"
           "<TR>\r\n"
           "<TD style=\"BORDER-BOTTOM: #d7d7d7 1px solid; BORDER-LEFT: #d7d7d7 1px solid; LINE-HEIGHT: 170%; "
           "PADDING-LEFT: 10px; BORDER-TOP: #d7d7d7 1px solid; BORDER-RIGHT: #d7d7d7 1px solid\" bgColor=#ffffff>\r\n"
           "<DIV style=\"BACKGROUND-COLOR: #fff\" align=center>\r\n"
           "<TABLE border=0 cellSpacing=0 cellPadding=0>\r\n"
           "<TBODY>\r\n"
           "<TR>\r\n"
           "<TD><IMG alt=\"\" src=\"" +
           m.titlePicture +
           "\"></TD></TR></TBODY></TABLE><FONT style=\"COLOR: #111\">\r\n"
           "<TABLE border=0 cellSpacing=0 cellPadding=0>\r\n"
           "<TBODY>\r\n" +
           m.rows +
           "\r\n"
           "<TR>\r\n"
           "<TD height=35 width=70 align=right><IMG src=\"" +
           m.phoneIcon +
           "\"><FONT style=\"COLOR: #111\">  手机：</FONT></TD>\r\n"
           "<TD width=94 align=left>" +
           m.phone +
           "</TD></TR>\r\n"
           "<TR>\r\n"
           "<TD height=35 width=70 align=right><IMG src=\"" +
           m.qqIcon +
           "\"> QQ ：</TD>\r\n"
           "<TD width=94 align=left>" +
           m.qq +
           "</TD></TR></TBODY></TABLE></FONT>\r\n"
           "<STRONG><FONT style=\"LINE-HEIGHT: 32px; DISPLAY: block; COLOR: #ff0000; FONT-SIZE: 14px\">"
           "营业时间：</FONT></STRONG>\r\n"
           "<FONT style=\"LINE-HEIGHT: 32px; COLOR: #111\">" +
           m.hours + "</FONT> </DIV></TD></TR></TBODY></TABLE>";
}

// One row's line as the row template gives it, with its line break.
std::string RowLine(const std::string& nickname, const std::string& account)
{
    // The account appears twice, in the message link and in the status picture's address, at the
    // places of the row template's two account placeholders.
    return "<TR><TD height=28 colSpan=2 align=middle>" + nickname +
           " ：<A href=\"http://www.taobao.com/webww/ww.php?ver=3&amp;touid=" + account +
           "&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8\" target=_blank><IMG border=0 alt=点击这里给我发消息 "
           "src=\"http://amos.alicdn.com/online.aw?v=2&amp;uid=" +
           account + "&amp;site=cntaobao&amp;s=1&amp;charset=utf-8\"></A></TD></TR>\r\n";
}

// The module with our icons and the given fields (UTF-8).
Module OurModule()
{
    // Only the icons are set; each test fills in the fields it needs and leaves the rest empty.
    Module m;
    m.phoneIcon = GifAddress("pictures/service_phone.gif");
    m.qqIcon = GifAddress("pictures/service_qq.gif");
    return m;
}

// ---- The templates ----

TEST(ServiceCenterTemplate, OurIconsAreDataAddressesOfOurOwnGifs)
{
    // The icons are data addresses of a 95-byte and a 127-byte GIF:
    // 22 + 4 * ceil(95 / 3) = 150 and 22 + 4 * ceil(127 / 3) = 194 bytes.
    ASSERT_EQ(ResourceBytes("pictures/service_phone.gif").size(), 95u);
    ASSERT_EQ(ResourceBytes("pictures/service_qq.gif").size(), 127u);
    // ResourceDataAddress must give the same text that Base64 builds here, which the last two
    // checks compare.
    const TextValue phoneIcon = ResourceDataAddress(kServicePhoneIcon);
    const TextValue qqIcon = ResourceDataAddress(kServiceQqIcon);
    EXPECT_EQ(GetTextLength(phoneIcon), 150);
    EXPECT_EQ(GetTextLength(qqIcon), 194);
    EXPECT_EQ(phoneIcon, GifAddress("pictures/service_phone.gif"));
    EXPECT_EQ(qqIcon, GifAddress("pictures/service_qq.gif"));
}

using test_support::TemplateFigures;

// Each case names a template, the function or constant that gives its text, and the figures
// ExpectFigures checks against it.
class ServiceCenterTemplates : public ::testing::TestWithParam<TemplateFigures> {};

TEST_P(ServiceCenterTemplates, HaveTheirFigures) { test_support::ExpectFigures(GetParam()); }

// Three templates: the module with 92-byte dummy icons, the module with the real icons, and the
// row. Offsets are in bytes and start at 1; the dummy icons make the shift to the real ones easy
// to work out.
INSTANTIATE_TEST_SUITE_P(
    All, ServiceCenterTemplates,
    ::testing::Values(
        TemplateFigures{.name = "WithIconsOf92Bytes",
                        .text = [] { return ServiceCenterTemplate(std::string(92, 'i'), std::string(92, 'q')); },
                        .length = 1315,
                        .lineStarts = {1,   34,  100, 167, 176, 182, 380, 431, 477,  486,  492,
                                       581, 627, 636, 646, 652, 839, 883, 889, 1041, 1106, 1223},
                        .placeholders = {{"收藏链接", {43}},
                                         {"收藏栏图片", {77}},
                                         {"客服中心图片", {513}},
                                         {"和我联系", {636}},
                                         {"手机号码", {863}},
                                         {"QQ号码", {1065}},
                                         {"上班时间", {1268}}},
                        // Fixed words that must not be taken for placeholders.
                        .wordCounts = {{"营业时间：", 1}, {"手机：", 1}},
                        // The icons stand in the src attributes of lines 16 and 19.
                        .texts = {{std::string(92, 'i'), 652 + 45}, {std::string(92, 'q'), 889 + 45}},
                        .ending = "</TABLE>"},
        // With our icons, 1315 - 2 * 92 + 150 + 194 = 1475 bytes; after line 16's icon
        // everything moves by 150 - 92 = 58, after line 19's by 58 + 194 - 92 = 160.
        TemplateFigures{.name = "WithOurIcons",
                        .text =
                            [] {
                                // Placeholders before the phone icon keep their offsets: the
                                // favourites link, both pictures and the rows word stand at the
                                // same places in both module cases.
                                return ServiceCenterTemplate(ResourceDataAddress(kServicePhoneIcon),
                                                             ResourceDataAddress(kServiceQqIcon));
                            },
                        .length = 1475,
                        .lineStarts = {1,   34,  100, 167, 176, 182, 380, 431, 477,  486,  492,
                                       581, 627, 636, 646, 652, 897, 941, 947, 1201, 1266, 1383},
                        .placeholders = {{"收藏链接", {43}},
                                         {"收藏栏图片", {77}},
                                         {"客服中心图片", {513}},
                                         {"和我联系", {636}},
                                         {"手机号码", {921}},
                                         {"QQ号码", {1225}},
                                         {"上班时间", {1428}}}},
        // One line; its two hosts, 14 and 15 bytes.
        TemplateFigures{.name = "Row",
                        .text = kServiceRowTemplate,
                        .length = 342,
                        .lineStarts = {1},
                        .placeholders = {{"客服昵称", {42}}, {"旺旺账号", {113, 275}}},
                        .hosts = {"www.taobao.com", "amos.alicdn.com"}}),
    test_support::FiguresName);

TEST(ServiceCenterTemplate, StockPicturesAreDataAddressesOfOurOwnPictures)
{
    // A 2565-byte GIF and a 1962-byte JPEG: 22 + 4 * 855 = 3442 and 23 + 4 * 654 = 2639.
    ASSERT_EQ(ResourceBytes("pictures/service_favorite.gif").size(), 2565u);
    ASSERT_EQ(ResourceBytes("pictures/service_title.jpg").size(), 1962u);
    // Both lengths follow from the resource sizes, so they fail as soon as a picture resource
    // changes size.
    EXPECT_EQ(GetTextLength(ResourceDataAddress(kServiceFavoritePicture)), 3442);
    EXPECT_EQ(GetTextLength(ResourceDataAddress(kServiceTitlePicture)), 2639);
}

// ---- The window ----

class ServiceCenterTest : public WindowTest {
protected:
    // The temporary run directory is in place before the window opens, so the opening finds no
    // settings file and starts with its layout's five rows.
    void SetUp() override
    {
        WindowTest::SetUp();
        runDirectory_.emplace("service_center");
        httpLimits_.emplace();
        Open(W);
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp, before the base fixture's teardown.
        httpLimits_.reset();
        runDirectory_.reset();
        WindowTest::TearDown();
    }

    // The folder under the run directory where the preview writes its temporary pictures.
    fs::path Images() const { return runDirectory_->path() / "images"; }

    // GetComponentByTag is fatal on a tag that no control bears, so checks for a missing tag go
    // through TagCensus instead.
    static ComponentRef ByTag(std::int64_t tag) { return GetComponentByTag(W, tag); }
    static std::string Content(std::int64_t tag) { return U(ReadUnitText(ByTag(tag), PropertyContent)); }
    static std::string Caption(std::int64_t tag) { return U(ReadUnitText(ByTag(tag), PropertyCaption)); }
    // Types into the box with that tag, as the user does (copies share their source's name).
    static void TypeInto(std::int64_t tag, std::string_view utf8) { UserEditedContent(ByTag(tag), G(utf8)); }
    // Row n's nickname box bears tag 2n - 1 and its account box 2n, so row 6 is tags 11 and 12.
    static void Nickname(std::int64_t row, std::string_view utf8) { TypeInto(2 * row - 1, utf8); }
    static void Account(std::int64_t row, std::string_view utf8) { TypeInto(2 * row, utf8); }

    // ASSERT inside a void helper returns only from the helper; a failed click still marks the
    // test failed.
    void Add(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(Click(W, "按钮EX_添加"));
    }
    void Delete(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(Click(W, "按钮EX_删除"));
    }
    void Preview() { ASSERT_TRUE(Click(W, "按钮EX_预览")); }
    void Generate() { ASSERT_TRUE(Click(W, "按钮EX_生成代码")); }

    // How many controls of the open window bear each tag (controls without one left out).
    static std::map<std::int64_t, int> TagCensus()
    {
        std::map<std::int64_t, int> census;
        for (const auto& c : FindOpenWindow(W)->controls)
            if (!c->Text(PropertyTag).empty())
                ++census[ConvertToInt(c->Text(PropertyTag))];
        return census;
    }

    std::optional<test_support::TemporaryRunDirectory> runDirectory_;
    std::optional<test_support::ShortHttpLimits> httpLimits_;
};

TEST_F(ServiceCenterTest, OpensAt50And50WithItsTitleGroupBoxesAndTags)
{
    const WindowDefinition& layout = LayoutOf(W);
    EXPECT_EQ(layout.width, 420);
    EXPECT_EQ(layout.height, 580);
    ASSERT_TRUE(layout.position.has_value());
    EXPECT_EQ(*layout.position, (std::pair<std::int64_t, std::int64_t>{50, 50}));
    EXPECT_EQ(U(Text(W, "窗口EX1", PropertyCaption)), "客服中心模块工具（侧边）");

    struct Place {
        const char* control;
        std::int64_t left, top, width, height;
    };
    const Place places[] = {
        {"分组框EX2", 193, 168, 220, 372},        {"分组框EX1", 8, 216, 180, 356},
        {"编辑框EX_客服1", 218, 213, 60, 20},     {"编辑框EX_旺旺5", 292, 313, 100, 20},
        {"编辑框EX_营业时间", 272, 511, 120, 24}, {"标签EX5", 18, 392, 72, 28},
        {"图片框EX_客服中心", 8, 216, 180, 45},   {"按钮EX_生成代码", 315, 542, 98, 30},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.control);
        EXPECT_EQ(Int(W, p.control, PropertyLeft), p.left);
        EXPECT_EQ(Int(W, p.control, PropertyTop), p.top);
        EXPECT_EQ(Int(W, p.control, PropertyWidth), p.width);
        EXPECT_EQ(Int(W, p.control, PropertyHeight), p.height);
    }
    EXPECT_EQ(U(Text(W, "分组框EX2", PropertyCaption)), "设置");

    const std::map<std::string, std::int64_t> tags = {
        {"编辑框EX_客服1", 1},     {"编辑框EX_旺旺1", 2},   {"编辑框EX_客服5", 9},     {"编辑框EX_旺旺5", 10},
        {"编辑框EX_营业时间", -1}, {"编辑框EX_QQ号码", -3}, {"编辑框EX_手机号码", -5}, {"编辑框EX2", -7},
        {"编辑框EX1", -9},         {"标签EX_手机", 98},     {"标签EX_手机1", 99},      {"标签EX7", 100},
        {"标签EX1", 101},          {"标签EX5", 105},
    };
    for (const auto& [control, tag] : tags) {
        SCOPED_TRACE(control);
        EXPECT_EQ(ConvertToInt(Text(W, control, PropertyTag)), tag);
    }
    // Every tag once: the ten row boxes, five fields and eight mock labels.
    const auto census = TagCensus();
    // Ten row boxes (tags 1 to 10), five fields (-1, -3, -5, -7, -9) and labels 98 to 105 make 23.
    EXPECT_EQ(census.size(), 23u);
    for (const auto& [tag, count] : census)
        EXPECT_EQ(count, 1) << "tag " << tag;

    EXPECT_EQ(Globals.serviceCenterModule.ServiceRowCount, 5);
}

TEST_F(ServiceCenterTest, EachOpeningPutsAFreshListOfTheFiveKeyNames)
{
    // The five names in the order the opening puts them.
    const std::vector<TextValue> keys = {G("上班时间"), G("QQ号码"), G("手机号码"), G("客服中心图片"), G("收藏栏图片")};
    EXPECT_EQ(std::vector<TextValue>(Globals.serviceCenterModule.ServiceKeyNames.begin(),
                                     Globals.serviceCenterModule.ServiceKeyNames.end()),
              keys);
    // Two added rows and a close; the list must be rebuilt at the next opening, not grown.
    Add(2);
    CloseWindow(W);
    Open(W);
    EXPECT_EQ(std::vector<TextValue>(Globals.serviceCenterModule.ServiceKeyNames.begin(),
                                     Globals.serviceCenterModule.ServiceKeyNames.end()),
              keys)
        << "replaced, not appended";
    EXPECT_EQ(Globals.serviceCenterModule.ServiceRowCount, 5);
    // The row count is back to five, and the copies of the two added rows left no tags behind.
    EXPECT_EQ(TagCensus().size(), 23u) << "the copies went with the old window";
}

// ---- Rows ----

struct RowCase {
    const char* name;
    std::string clicks;      // '+' adds a row, '-' deletes one
    std::int64_t rows;       // rows afterwards
    std::int64_t firstCopy;  // the first row that is a copy (rows before it: the layout's)
    std::size_t warnings;    // "最后一组不可删除！" boxes
};

class ServiceRows : public ServiceCenterTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ServiceRows, KeepEveryRowAtItsPlaceWithUniqueTags)
{
    const RowCase& c = GetParam();
    // '+' clicks the add button, and anything else clicks the delete button.
    for (char click : c.clicks)
        ASSERT_TRUE(Click(W, click == '+' ? "按钮EX_添加" : "按钮EX_删除"));
    ASSERT_EQ(Globals.serviceCenterModule.ServiceRowCount, c.rows);
    // One warning box for each delete pressed with a single row left.
    ASSERT_EQ(host.boxes.size(), c.warnings);
    for (const auto& box : host.boxes) {
        EXPECT_EQ(box.kind, MessageBoxKind::Kit);
        EXPECT_EQ(box.style, 48);
        EXPECT_EQ(U(box.title), "告警 :");
        EXPECT_EQ(U(box.text), "最后一组不可删除！");
    }

    // The layout's row N stands at top 188 + 25N, a copied row 2 pixels lower.
    for (std::int64_t n = 1; n <= c.rows; ++n) {
        SCOPED_TRACE("row " + std::to_string(n));
        // Row 5 of the layout stands at 188 + 125 = 313, and a copied sixth row at 190 + 150 =
        // 340.
        const std::int64_t top = n < c.firstCopy ? 188 + 25 * n : 190 + 25 * n;
        const ComponentRef nickname = ByTag(2 * n - 1);
        const ComponentRef account = ByTag(2 * n);
        EXPECT_EQ(KindOf(nickname), ControlKind::EditBox);
        EXPECT_EQ(KindOf(account), ControlKind::EditBox);
        EXPECT_EQ(ReadUnitInt(nickname, PropertyLeft), 218);
        EXPECT_EQ(ReadUnitInt(account, PropertyLeft), 292);
        EXPECT_EQ(ReadUnitInt(nickname, PropertyTop), top);
        EXPECT_EQ(ReadUnitInt(account, PropertyTop), top);
        EXPECT_EQ(ReadUnitInt(nickname, PropertyVisible), 1);
        EXPECT_EQ(ReadUnitInt(account, PropertyVisible), 1);
        // A copy starts with the nickname text of its source box and an empty account.
        if (n >= c.firstCopy) {
            EXPECT_EQ(U(ReadUnitText(nickname, PropertyContent)), "客服");
            EXPECT_EQ(ReadUnitText(account, PropertyContent), "");
        }
        // Each row past five brings a copy of the label with tag 101, hidden at 18, 270, with tag
        // 100 + n.
        if (n > 5) {
            const ComponentRef label = ByTag(100 + n);
            EXPECT_EQ(KindOf(label), ControlKind::Label);
            EXPECT_EQ(ReadUnitInt(label, PropertyVisible), 0);
            EXPECT_EQ(ReadUnitInt(label, PropertyLeft), 18) << "the place of 标签EX1";
            EXPECT_EQ(ReadUnitInt(label, PropertyTop), 270);
        }
    }

    // Exactly the tags of the rows there are, each once: rows 1 to 2 * rows, fields
    // -1 to -9, mock labels 98 to 105 and a hidden label for every row above five.
    std::map<std::int64_t, int> expected;
    // The expected census: both boxes of every row, the five fields, labels 98 to 105 and the
    // hidden labels from 106 up.
    for (std::int64_t tag = 1; tag <= 2 * c.rows; ++tag)
        expected[tag] = 1;
    for (std::int64_t tag : {-1, -3, -5, -7, -9, 98, 99, 100, 101, 102, 103, 104, 105})
        expected[tag] = 1;
    for (std::int64_t n = 6; n <= c.rows; ++n)
        expected[100 + n] = 1;
    EXPECT_EQ(TagCensus(), expected);
}

// Deleting takes rows from the end: '--+' leaves three layout rows and adds a copy as row 4, and
// '----++++' keeps only row 1, so rows 2 to 5 are copies at the copied offset. Six deletes from
// five rows warn twice; 43 adds reach the cap of 48, and two more change nothing.
INSTANTIATE_TEST_SUITE_P(Clicks, ServiceRows,
                         ::testing::Values(RowCase{"SixthRow", "+", 6, 6, 0},
                                           RowCase{"SixthRowDeletedAgain", "+-", 5, 6, 0},
                                           RowCase{"SeventhRow", "++", 7, 6, 0},
                                           RowCase{"DownToOneRow", "----", 1, 6, 0},
                                           RowCase{"DeleteAtOneRowWarns", "------", 1, 6, 2},
                                           RowCase{"RowAddedAfterDeletingLayoutRows", "--+", 4, 4, 0},
                                           RowCase{"LayoutRowsReplacedByCopies", "----++++", 5, 2, 0},
                                           RowCase{"FortyEightRows", std::string(43, '+'), 48, 6, 0},
                                           RowCase{"NoRowPastTheFortyEighth", std::string(45, '+'), 48, 6, 0},
                                           RowCase{"DeleteFromFortyEight", std::string(43, '+') + "---", 45, 6, 0}),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(ServiceCenterTest, SixthRowIsANicknameCopyReadingKefuAndAnEmptyAccountAtTop340)
{
    Add();
    const ComponentRef nickname = ByTag(11);
    const ComponentRef account = ByTag(12);
    // The copies share the names of row 1's boxes, so they are found by tag, never by name.
    EXPECT_EQ(ControlOf(nickname).def.name, "编辑框EX_客服1");
    EXPECT_EQ(ControlOf(account).def.name, "编辑框EX_旺旺1");
    EXPECT_EQ(ReadUnitInt(nickname, PropertyTop), 340);
    EXPECT_EQ(ReadUnitInt(account, PropertyTop), 340);
    EXPECT_EQ(U(ReadUnitText(nickname, PropertyContent)), "客服");
    EXPECT_EQ(ControlOf(ByTag(106)).def.name, "标签EX1");
    EXPECT_EQ(U(ReadUnitText(ByTag(106), PropertyCaption)), "掌柜") << "the copy keeps its source's caption";

    // Deleting the sixth row removes both its boxes and its hidden label, with no warning because
    // rows remain.
    Delete();
    EXPECT_FALSE(TagCensus().contains(11));
    EXPECT_FALSE(TagCensus().contains(12));
    EXPECT_FALSE(TagCensus().contains(106));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ServiceCenterTest, AtFortyEightRowsTheAddButtonDoesNothingAndEveryButtonStillWorks)
{
    // 43 adds bring five rows to 48; the census taken before the 44th add must be unchanged after
    // it.
    Add(43);
    const auto before = TagCensus();
    Add();
    EXPECT_EQ(Globals.serviceCenterModule.ServiceRowCount, 48);
    EXPECT_EQ(TagCensus(), before);

    Nickname(48, "末位");
    Account(48, "last48");
    Preview();
    // The preview writes each row's nickname to label 100 + n, which is 148 for row 48.
    EXPECT_EQ(Caption(148), "末位");
    EXPECT_EQ(Caption(98), "") << "label 98 keeps the mobile number";
    EXPECT_TRUE(host.fatalErrors.empty());

    Generate();
    ASSERT_TRUE(host.clipboard.has_value());
    const std::string code = U(*host.clipboard);
    // Row 47, a copy, gives its default nickname and an empty account, and row 48 the typed
    // values, followed by the empty line before the phone row.
    EXPECT_NE(code.find(RowLine("客服", "") + RowLine("末位", "last48") + "\r\n<TR>"), std::string::npos);

    // Saving 48 rows raises no fatal error either.
    ASSERT_TRUE(Click(W, "按钮EX_保存"));
    EXPECT_TRUE(host.fatalErrors.empty());
}

// ---- Preview ----

TEST_F(ServiceCenterTest, MockKeepsTheLayoutCaptionsUntilThePreview)
{
    // Typed into the mobile field but not previewed, so every mock label keeps its caption from
    // the layout.
    TypeInto(-5, "13800138000");
    const std::map<std::int64_t, std::string> layoutCaptions = {
        {98, "138****6688"}, {99, "800012345"}, {100, "周一至周六：8:00—23:00"},
        {101, "掌柜"},       {102, "售前"},     {103, "售前"},
        {104, "售后"},       {105, "投诉"},
    };
    for (const auto& [tag, caption] : layoutCaptions)
        EXPECT_EQ(Caption(tag), caption) << tag;
}

TEST_F(ServiceCenterTest, PreviewWithSevenRowsWritesEveryLabelTheHiddenOnesIncluded)
{
    // Seven rows: five from the layout and two copies.
    Add(2);
    const char* nicknames[] = {"一号", "二号", "三号", "四号", "五号", "六号", "七号"};
    for (std::int64_t n = 1; n <= 7; ++n)
        Nickname(n, nicknames[n - 1]);
    TypeInto(-5, "13800138000");
    TypeInto(-3, "10001");
    TypeInto(-1, "全天");
    Preview();

    // Labels 98, 99 and 100 take the mobile number, QQ and hours; labels 101 to 107 take the seven
    // nicknames.
    EXPECT_EQ(Caption(98), "13800138000");
    EXPECT_EQ(Caption(99), "10001");
    EXPECT_EQ(Caption(100), "全天");
    for (std::int64_t n = 1; n <= 7; ++n)
        EXPECT_EQ(Caption(100 + n), nicknames[n - 1]) << n;
    EXPECT_EQ(Int(W, "标签EX5", PropertyVisible), 1);
    // Labels 106 and 107 get their captions but stay hidden.
    EXPECT_EQ(ReadUnitInt(ByTag(106), PropertyVisible), 0) << "the mock shows five rows at most";
    EXPECT_EQ(ReadUnitInt(ByTag(107), PropertyVisible), 0);
}

// Pictures and pages on the loopback interface.
const ByteSet& FavoriteGif()
{
    // Built once per process and shared by the server and the expected results.
    static const ByteSet gif = test_support::Gif(190, 212);
    return gif;
}
const ByteSet& TitleJpeg()
{
    static const ByteSet jpeg = test_support::Jpeg(175, 43);
    return jpeg;
}
// Bytes that are no picture of any kind.
const ByteSet& Noise()
{
    static const ByteSet noise = [] {
        ByteSet b;
        // A fixed-seed xorshift generator, so the same 777 bytes come out in every run.
        std::uint32_t x = 2463534242u;
        for (int i = 0; i < 777; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b.push_back(static_cast<std::uint8_t>(x));
        }
        return b;
    }();
    return noise;
}

class PictureServer : public test_support::LoopbackServer {
public:
    PictureServer()
        : LoopbackServer([](httplib::Server& server) {
              // Three paths are served as raw bytes; any other path gets a 404 with no body.
              const std::map<std::string, std::string> files = {
                  {"/fav.gif", test_support::AsString(FavoriteGif())},
                  {"/title.jpg", test_support::AsString(TitleJpeg())},
                  {"/noise", test_support::AsString(Noise())},
              };
              // files is captured by value, so the handler owns its copy for the whole life of the
              // server.
              server.Get(".*", [files](const httplib::Request& req, httplib::Response& res) {
                  const auto file = files.find(req.path);
                  if (file == files.end()) {
                      res.status = 404;
                      return;
                  }
                  res.set_content(file->second, "application/octet-stream");
              });
          })
    {
    }
};

struct PictureCase {
    const char* name;
    const char* favoritePath;  // empty: a loopback port where nothing listens
    const char* titlePath;
    const ByteSet* favorite;  // what the file and the mock picture then hold
    const ByteSet* title;
};

class ServicePreviewPictures : public ServiceCenterTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ServicePreviewPictures, GoThroughTheirTemporaryFilesIntoTheMockPictures)
{
    const PictureCase& c = GetParam();
    PictureServer server;
    // A loopback address on a port where nothing listens, so the download fails.
    const std::string dead = "http://127.0.0.1:" + std::to_string(test_support::DeadPort()) + "/x.gif";
    // An empty path stands for the dead address.
    auto address = [&](const char* path) { return *path ? server.Url(path) : dead; };
    Type(W, "编辑框EX1", address(c.favoritePath));
    Type(W, "编辑框EX2", address(c.titlePath));
    Preview();

    const ByteSet empty;
    const ByteSet& favorite = c.favorite ? *c.favorite : empty;
    const ByteSet& title = c.title ? *c.title : empty;
    // The favourite picture always goes to temp_image1.gif and the title picture to
    // temp_image2.gif, the JPEG included; a failed download compares equal to the empty set.
    EXPECT_EQ(ReadFileBytes((Images() / "temp_image1.gif").string()), favorite);
    EXPECT_EQ(ReadFileBytes((Images() / "temp_image2.gif").string()), title);
    EXPECT_TRUE(fs::exists(Images() / "temp_image1.gif")) << "a failed download leaves an empty file";
    EXPECT_TRUE(fs::exists(Images() / "temp_image2.gif"));
    // The mock pictures get the same bytes as the files, noise included, and bytes that are no
    // picture bring neither a message box nor a fatal error.
    EXPECT_EQ(ReadUnitBytes(Unit(W, "图片框EX_店铺收藏"), PropertyPicture), favorite);
    EXPECT_EQ(ReadUnitBytes(Unit(W, "图片框EX_客服中心"), PropertyPicture), title);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.fatalErrors.empty());
}

// A dead address gives an empty file, a 404 gives an empty file and picture, and noise passes
// through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Downloads, ServicePreviewPictures,
    ::testing::Values(PictureCase{"BothPictures", "/fav.gif", "/title.jpg", &FavoriteGif(), &TitleJpeg()},
                      PictureCase{"DeadAddressGivesAnEmptyFile", "", "/title.jpg", nullptr, &TitleJpeg()},
                      PictureCase{"MissingPictureGivesNothing", "/fav.gif", "/none.jpg", &FavoriteGif(), nullptr},
                      PictureCase{"RandomBytesGoThroughUnchanged", "/noise", "/noise", &Noise(), &Noise()}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST_F(ServiceCenterTest, ClosingTheWindowRemovesBothTemporaryPictures)
{
    PictureServer server;
    Type(W, "编辑框EX1", server.Url("/fav.gif"));
    Type(W, "编辑框EX2", server.Url("/title.jpg"));
    Preview();
    ASSERT_TRUE(fs::exists(Images() / "temp_image1.gif"));
    ASSERT_TRUE(fs::exists(Images() / "temp_image2.gif"));
    // A file belonging to another window in the same folder, which the close must leave alone.
    fs::path other = Images() / "temp_image.jpg";
    std::ofstream(other) << "another window's";

    CloseWindow(W);
    EXPECT_FALSE(fs::exists(Images() / "temp_image1.gif"));
    EXPECT_FALSE(fs::exists(Images() / "temp_image2.gif"));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_FALSE(Globals.serviceCenterModule.ServiceKeyNames.Empty()) << "the list lives on after the window";
}

TEST_F(ServiceCenterTest, ASecondPreviewDownloadsAgainAndReplacesThePictures)
{
    PictureServer server;
    Type(W, "编辑框EX1", server.Url("/fav.gif"));
    Type(W, "编辑框EX2", server.Url("/title.jpg"));
    Preview();
    // Only the favourite address is cleared: the second preview downloads the title again and
    // leaves the favourite with an empty file and picture.
    Type(W, "编辑框EX1", "");
    Preview();
    EXPECT_EQ(server.Requests("/fav.gif"), 1);
    EXPECT_EQ(server.Requests("/title.jpg"), 2);
    EXPECT_EQ(ReadUnitBytes(Unit(W, "图片框EX_店铺收藏"), PropertyPicture), ByteSet{});
    EXPECT_EQ(fs::file_size(Images() / "temp_image1.gif"), 0u);
}

// ---- Generating ----

// Sends HTTP for every outside host to a loopback port where nothing listens (curl
// honours the proxy variables; loopback servers stay direct), so that the worked
// example's addresses reach no network.
class NoOutsideHosts {
public:
    NoOutsideHosts()
    {
        // Every proxy variable points to the same dead port.
        const std::string proxy = "http://127.0.0.1:" + std::to_string(test_support::DeadPort());
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // An unset variable is saved as nullopt, so the destructor unsets it again instead of
            // leaving it set to an empty value.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            ::setenv(name, proxy.c_str(), 1);
        }
    }
    ~NoOutsideHosts()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

private:
    // The three variable names that are set and restored.
    static constexpr const char* kNames[] = {"http_proxy", "https_proxy", "HTTPS_PROXY"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct Fields {
    // In the order Fill types them; the shop address is the page that the favourites address is
    // taken from.
    std::string shop, favorite, title, phone, qq, hours;
};

class ServiceGenerate : public ServiceCenterTest {
protected:
    // Rows (nickname, account) in place of the five: extra layout rows deleted.
    void Rows(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        // Keeps the first rows.size() layout rows: for two rows, three deletes remove rows 5, 4
        // and 3.
        ASSERT_LE(rows.size(), 5u);
        Delete(static_cast<int>(5 - rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Nickname(static_cast<std::int64_t>(i) + 1, rows[i].first);
            Account(static_cast<std::int64_t>(i) + 1, rows[i].second);
        }
    }
    void Fill(const Fields& f)
    {
        // The three address boxes are set by name with text turned into the program's text; the
        // three fields go through TypeInto, which converts on its own.
        Type(W, "编辑框EX3", G(f.shop));
        Type(W, "编辑框EX1", G(f.favorite));
        Type(W, "编辑框EX2", G(f.title));
        TypeInto(-5, f.phone);
        TypeInto(-3, f.qq);
        TypeInto(-1, f.hours);
    }
    // Shows a marker instead of dereferencing when no code reached the clipboard.
    std::string Code() const { return host.clipboard ? U(*host.clipboard) : "(no clipboard)"; }

    // As a member, the proxies are set from construction, before SetUp opens the window, until
    // after TearDown.
    NoOutsideHosts noOutsideHosts_;
};

// No shop address, so the favourites href stays empty; the picture addresses are on a host that
// NoOutsideHosts turns away.
const Fields kWorkedExample = {
    "",      "http://img.example.test/fav.gif", "http://img.example.test/title.jpg", "13800138000",
    "10001", "周一至周六：8:00—23:00"};

TEST_F(ServiceGenerate, WorkedExampleGivesTheWholeModuleByteForByte)
{
    Rows({{"掌柜", "boss01"}, {"售前", "pre01"}});
    Fill(kWorkedExample);
    bool checked = false;
    // Called when the box shows; by then the clipboard must already hold the code.
    host.onBox = [&](const RecordedBox& box) {
        checked = true;
        EXPECT_EQ(host.clipboardWrites.size(), 1u) << "the clipboard is set before the message shows";
        EXPECT_EQ(box.kind, MessageBoxKind::Kit);
    };
    Generate();
    EXPECT_TRUE(checked);

    Module m = OurModule();
    m.favoritePicture = "http://img.example.test/fav.gif";
    m.titlePicture = "http://img.example.test/title.jpg";
    m.rows = RowLine("掌柜", "boss01") + RowLine("售前", "pre01");
    m.phone = "13800138000";
    m.qq = "10001";
    m.hours = "周一至周六：8:00—23:00";
    // Compared as a whole, so any byte out of place fails.
    EXPECT_EQ(Code(), ModuleCode(m));
    // 2,028 bytes with icons of 92 bytes; ours are 150 and 194.
    EXPECT_EQ(GetTextLength(*host.clipboard), 2028 - 184 + 150 + 194);
    // After line 13 the two rows, each on its own line, then an empty line.
    EXPECT_NE(Code().find("<TBODY>\r\n" + RowLine("掌柜", "boss01") + RowLine("售前", "pre01") + "\r\n<TR>\r\n"),
              std::string::npos);

    // One box only: the success message, with style 64.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].style, 64);
    EXPECT_EQ(U(host.boxes[0].title), "提示 :");
    EXPECT_EQ(U(host.boxes[0].text),
              "恭喜亲！客服中心模块代码已经生成并复制至剪切板，亲可借助侧边模块工具调整模块位置哦！");
    // 84 bytes in the program's text.
    EXPECT_EQ(GetTextLength(host.boxes[0].text), 84);

    // It ran the preview first: the mock took the texts, and both pictures were asked
    // for (through the dead proxy: empty files).
    EXPECT_EQ(Caption(98), "13800138000");
    EXPECT_EQ(Caption(102), "售前");
    // Both downloads went through the dead proxy and left empty files.
    EXPECT_EQ(fs::file_size(Images() / "temp_image1.gif"), 0u);
    EXPECT_EQ(fs::file_size(Images() / "temp_image2.gif"), 0u);
}

// Values that hold placeholder words stay as typed: no later fill matches inside them.
struct ProtectedCase {
    const char* name;
    std::string nickname, account, title, hours;
    std::string rows;  // the expected rows
};

class ServiceFillProtection : public ServiceGenerate, public ::testing::WithParamInterface<ProtectedCase> {};

// The first row, the title address or the hours hold a placeholder word, and the generated code
// must still equal the module with those values exactly as typed.
TEST_P(ServiceFillProtection, KeepsTheWordsOfEarlierValues)
{
    const ProtectedCase& c = GetParam();
    Rows({{c.nickname, c.account}, {"售前", "pre01"}});
    Fill({"", "", c.title, "1", "2", c.hours});
    Generate();
    Module m = OurModule();
    m.titlePicture = c.title;
    m.rows = c.rows;
    m.phone = "1";
    m.qq = "2";
    m.hours = c.hours;
    EXPECT_EQ(Code(), ModuleCode(m));
}

// The cases put the account word inside a nickname, the account word inside an account, the rows
// word inside a nickname and inside the title address, and the favourites word inside the hours.
INSTANTIATE_TEST_SUITE_P(
    Values, ServiceFillProtection,
    ::testing::Values(ProtectedCase{"NicknameHoldingTheAccountWord", "甲旺旺账号乙", "acc", "t", "h",
                                    RowLine("甲旺旺账号乙", "acc") + RowLine("售前", "pre01")},
                      ProtectedCase{"AccountHoldingItsOwnWord", "掌柜", "x旺旺账号", "t", "h",
                                    RowLine("掌柜", "x旺旺账号") + RowLine("售前", "pre01")},
                      ProtectedCase{"NicknameHoldingTheRowsWord", "和我联系", "a1", "t", "h",
                                    RowLine("和我联系", "a1") + RowLine("售前", "pre01")},
                      ProtectedCase{"TitleAddressHoldingTheRowsWord", "掌柜", "a1", "http://t/和我联系.jpg", "h",
                                    RowLine("掌柜", "a1") + RowLine("售前", "pre01")},
                      ProtectedCase{"HoursHoldingTheFavouritesWord", "掌柜", "a1", "t", "收藏链接 全天",
                                    RowLine("掌柜", "a1") + RowLine("售前", "pre01")}),
    [](const ::testing::TestParamInfo<ProtectedCase>& info) { return std::string(info.param.name); });

// A shop page on the loopback server, with the favourites marker or without it.
class ShopServer : public test_support::LoopbackServer {
public:
    // /shop serves a link with no scheme, which the generator turns into the favourites address
    // with http: in front; /plain serves a page without that link.
    ShopServer()
        : LoopbackServer([](httplib::Server& server) {
              server.Get("/shop", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content(
                      "<html><a href=\"//favorite.taobao.com/popup/add_collection.htm?id=77&itemtype=0\""
                      " class=\"fav\">收藏</a></html>",
                      "text/html");
              });
              server.Get("/plain", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content("<html>no favourites here</html>", "text/html");
              });
          })
    {
    }
};

TEST_F(ServiceGenerate, ShopPageGivesTheFavouritesAddressOfLineTwoAndThePictureOpensIt)
{
    ShopServer server;
    Rows({{"掌柜", "boss01"}});
    Fill({server.Url("/shop"), "", "", "", "", ""});
    Generate();
    // The page's link with http: put in front of its two slashes.
    const std::string link = "http://favorite.taobao.com/popup/add_collection.htm?id=77&itemtype=0";
    Module m = OurModule();
    m.favoriteLink = link;
    m.rows = RowLine("掌柜", "boss01");
    EXPECT_EQ(Code(), ModuleCode(m));
    // Generating fetched the shop page once.
    EXPECT_EQ(server.Requests("/shop"), 1);

    // Each press on the favourite picture downloads the page again and opens the address it finds
    // there.
    ASSERT_TRUE(LeftButtonDown(W, "图片框EX_店铺收藏"));
    ASSERT_TRUE(LeftButtonDown(W, "图片框EX_店铺收藏"));
    EXPECT_EQ(host.openedUrls, (std::vector<TextValue>{link, link}));
    EXPECT_EQ(server.Requests("/shop"), 3) << "a new download per click";
}

TEST_F(ServiceGenerate, NoFavouritesAddressLeavesTheHrefEmptyAndThePictureOpensNothing)
{
    ShopServer server;
    const std::string dead = "http://127.0.0.1:" + std::to_string(test_support::DeadPort()) + "/shop";
    // A page without the link, a dead port and an empty address all give an empty href.
    for (const std::string& shop : {server.Url("/plain"), dead, std::string()}) {
        SCOPED_TRACE(shop);
        // Reset on each pass, so the checks see only this pass's code and opened addresses.
        host.clipboard.reset();
        host.openedUrls.clear();
        Type(W, "编辑框EX3", shop);
        Generate();
        EXPECT_NE(Code().find("<A href=\"\" target=_blank>"), std::string::npos);
        ASSERT_TRUE(LeftButtonDown(W, "图片框EX_店铺收藏"));
        EXPECT_TRUE(host.openedUrls.empty());
    }
}

// ---- Settings ----

class ServiceSettings : public ServiceGenerate {
protected:
    // config.ini in the temporary run directory: the file the window reads on opening and writes
    // on saving.
    fs::path ConfigFile() const { return runDirectory_->path() / "config.ini"; }
    std::string ConfigText() const
    {
        std::ifstream in(ConfigFile(), std::ios::binary);
        // Raw bytes turned into UTF-8 for comparison with the expected text.
        return U(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    void WriteConfig(std::string_view utf8) const { std::ofstream(ConfigFile(), std::ios::binary) << G(utf8); }
    static bool HasKey(std::string_view utf8)
    {
        // Looks up one key in the 客服中心 section through the program's own INI reader.
        return IniKeyExists(GetRunDirectory() + "\\config.ini", G("客服中心"), G(utf8));
    }
    void Save() { ASSERT_TRUE(Click(W, "按钮EX_保存")); }
    void Reopen()
    {
        CloseWindow(W);
        Open(W);
    }
};

TEST_F(ServiceSettings, FirstOpeningShowsFiveEmptyRowsAndGeneratesFiveEmptyRowLines)
{
    // With no settings file, all ten row boxes and all five fields start empty.
    for (std::int64_t tag : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -3, -5, -7, -9})
        EXPECT_EQ(Content(tag), "") << "box " << tag;
    EXPECT_EQ(Caption(100), "周一至周六：8:00—23:00") << "the mock waits for the preview";
    EXPECT_EQ(Caption(101), "掌柜");
    EXPECT_FALSE(fs::exists(ConfigFile())) << "opening writes nothing";

    Generate();
    Module m = OurModule();
    // Each empty row line is 320 bytes: the row template's 342, minus three placeholder words of 8
    // bytes each, plus the line break.
    m.rows = RowLine("", "") + RowLine("", "") + RowLine("", "") + RowLine("", "") + RowLine("", "");
    EXPECT_EQ(Code(), ModuleCode(m));
    // 1,315 - 60 + 5 x 320 = 2,855 with icons of 92 bytes; ours are 150 and 194.
    EXPECT_EQ(GetTextLength(*host.clipboard), 2855 - 184 + 150 + 194);
}

// The section a save writes for the rows 掌柜/boss01 and 售前/pre01 and the fields the
// two save tests below fill in, in the order the save writes them.
const std::string kTwoRowsSaved =
    "[客服中心]\r\n"
    "客服昵称1=掌柜\r\n"
    "旺旺账号1=boss01\r\n"
    "客服昵称2=售前\r\n"
    "旺旺账号2=pre01\r\n"
    "上班时间=全天\r\n"
    "QQ号码=10001\r\n"
    "手机号码=13800138000\r\n"
    "客服中心图片=http://img.example.test/title.jpg\r\n"
    "收藏栏图片=http://img.example.test/fav.gif\r\n";

TEST_F(ServiceSettings, SaveWritesTheRowsAndTheFiveFieldsIntoItsOwnSection)
{
    // The shop address is typed but is not among the saved keys.
    Rows({{"掌柜", "boss01"}, {"售前", "pre01"}});
    Fill({"http://shop.example.test/", "http://img.example.test/fav.gif", "http://img.example.test/title.jpg",
          "13800138000", "10001", "全天"});
    Save();
    // The file holds exactly the section, with the rows first and then the five fields.
    EXPECT_EQ(ConfigText(), kTwoRowsSaved);
    EXPECT_TRUE(host.boxes.empty()) << "no message follows";
}

// A read-only settings file refuses the save's writes; the attribute change that ends
// the save comes after them and gives the file its write permission back, so the next
// save keeps the rows.
TEST_F(ServiceSettings, SaveOnAReadOnlyFileIsRefusedButLeavesItWritableForTheNext)
{
    const std::string before = "[客服中心]\r\n客服昵称1=旧昵称\r\n";
    WriteConfig(before);
    // Read-only for everybody, so the writes of the first save fail.
    fs::permissions(ConfigFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Rows({{"掌柜", "boss01"}, {"售前", "pre01"}});
    Fill({"", "http://img.example.test/fav.gif", "http://img.example.test/title.jpg", "13800138000", "10001", "全天"});

    Save();
    EXPECT_EQ(ConfigText(), before) << "the rows were refused";
    // The save ends by giving the file back its owner write bit.
    EXPECT_EQ(fs::status(ConfigFile()).permissions() & fs::perms::owner_write, fs::perms::owner_write);

    Save();
    EXPECT_EQ(ConfigText(), kTwoRowsSaved);
    EXPECT_TRUE(host.boxes.empty()) << "neither save says anything";
}

TEST_F(ServiceSettings, OtherSectionsAndOtherLinesKeepEveryByte)
{
    const std::string before =
        "[店铺尾页]\r\n店铺地址=http://shop.example.test/\r\n\r\n"
        "[客服中心]\r\n"
        "; kept by hand\r\n"
        "客服昵称1=掌柜\r\n旺旺账号1=boss01\r\n客服昵称2=售前\r\n旺旺账号2=pre01\r\n"
        "客服昵称3=售后\r\n旺旺账号3=after01\r\n客服昵称4=投诉\r\n旺旺账号4=\r\n"
        "客服昵称5=客服\r\n旺旺账号5=svc05\r\n"
        "上班时间=9:00-18:00\r\nQQ号码=10001\r\n手机号码=13800138000\r\n"
        "客服中心图片=http://img.example.test/t.jpg\r\n收藏栏图片=http://img.example.test/f.gif\r\n"
        "\r\n[刷流量工具]\r\n网址1=http://a.example.test/\r\n";
    // Another section before and after, a comment line and a blank line inside the section.
    WriteConfig(before);
    Reopen();
    // Five nickname keys in a row give five rows.
    EXPECT_EQ(Globals.serviceCenterModule.ServiceRowCount, 5);
    const std::map<std::int64_t, std::string> shown = {
        {1, "掌柜"},
        {2, "boss01"},
        {5, "售后"},
        {8, ""},
        {10, "svc05"},
        {-1, "9:00-18:00"},
        {-5, "13800138000"},
        {-7, "http://img.example.test/t.jpg"},
        {-9, "http://img.example.test/f.gif"},
    };
    for (const auto& [tag, text] : shown)
        EXPECT_EQ(Content(tag), text) << "box " << tag;

    TypeInto(-3, "20002");
    Save();
    std::string after = before;
    // Only the QQ value changes: 14 is the UTF-8 length of the old entry (two letters, two 3-byte
    // characters, the equals sign and five digits). Every other byte stays as it was, the comment
    // and the other sections included.
    after.replace(after.find("QQ号码=10001"), 14, "QQ号码=20002");
    EXPECT_EQ(ConfigText(), after);
}

struct SettingsCase {
    const char* name;
    std::string firstClicks;   // row clicks before the first save
    std::string secondClicks;  // row clicks before a second save; empty: one save
    std::int64_t rowsBack;
    std::int64_t keysLeft;  // the highest row whose keys the file then holds
};

class ServiceSavedRows : public ServiceSettings, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ServiceSavedRows, ComeBackAsSaved)
{
    const SettingsCase& c = GetParam();
    for (char click : c.firstClicks)
        ASSERT_TRUE(Click(W, click == '+' ? "按钮EX_添加" : "按钮EX_删除"));
    // Values as typed, spaces, "=" and ";" included.
    const std::int64_t typed = Globals.serviceCenterModule.ServiceRowCount;
    for (std::int64_t n = 1; n <= typed; ++n) {
        Nickname(n, "昵称" + std::to_string(n));
        // A leading space, '=' and ';' test that values come back exactly as typed.
        Account(n, " acc=" + std::to_string(n) + ";");
    }
    Save();
    if (!c.secondClicks.empty()) {
        for (char click : c.secondClicks)
            ASSERT_TRUE(Click(W, click == '+' ? "按钮EX_添加" : "按钮EX_删除"));
        Save();
    }
    Reopen();

    // The reopening builds as many rows as the saved file has nickname keys.
    ASSERT_EQ(Globals.serviceCenterModule.ServiceRowCount, c.rowsBack);
    for (std::int64_t n = 1; n <= c.rowsBack; ++n) {
        SCOPED_TRACE(n);
        // Rows added after the typing were saved as the add button made them.
        EXPECT_EQ(Content(2 * n - 1), n <= typed ? "昵称" + std::to_string(n) : "客服");
        EXPECT_EQ(Content(2 * n), n <= typed ? " acc=" + std::to_string(n) + ";" : "");
    }
    // The rows' tags, each once, and a hidden label for every row above five.
    const auto census = TagCensus();
    for (std::int64_t tag = 1; tag <= 2 * c.rowsBack; ++tag)
        EXPECT_EQ(census.count(tag) ? census.at(tag) : 0, 1) << "tag " << tag;
    // No box exists beyond the last row.
    EXPECT_FALSE(census.contains(2 * c.rowsBack + 1));
    for (std::int64_t n = 6; n <= c.rowsBack; ++n)
        EXPECT_EQ(ReadUnitInt(ByTag(100 + n), PropertyVisible), 0);
    // No label past 100 + max(rows, 5): tag 106 must be absent for three rows and tag 109 for
    // eight.
    EXPECT_FALSE(census.contains(101 + std::max<std::int64_t>(c.rowsBack, 5)));

    // Keys for rows beyond keysLeft are gone, so a save with fewer rows removes the higher rows'
    // keys; two rows past the last are checked.
    for (std::int64_t n = 1; n <= c.keysLeft + 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(HasKey("客服昵称" + std::to_string(n)), n <= c.keysLeft);
        EXPECT_EQ(HasKey("旺旺账号" + std::to_string(n)), n <= c.keysLeft);
    }
}

// For instance, three rows are typed and saved, then four adds and a second save follow: seven
// rows come back, with rows 4 to 7 holding the default nickname and an empty account.
INSTANTIATE_TEST_SUITE_P(
    Saves, ServiceSavedRows,
    ::testing::Values(SettingsCase{"FiveRows", "", "", 5, 5}, SettingsCase{"EightRows", "+++", "", 8, 8},
                      SettingsCase{"FiveSavedThenThree", "", "--", 3, 3},
                      SettingsCase{"EightSavedThenSix", "+++", "--", 6, 6}, SettingsCase{"OneRow", "----", "", 1, 1},
                      SettingsCase{"ThreeSavedThenSeven", "--", "++++", 7, 7},
                      SettingsCase{"FortyEightRows", std::string(43, '+'), "", 48, 48}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST_F(ServiceSettings, RowsAddedAfterAReopeningKeepTheirNewValuesAndTheOthersTheSaved)
{
    // Eight rows with only row 8 typed, whose nickname is tag 15.
    Add(3);
    Nickname(8, "八号");
    Save();
    Reopen();
    EXPECT_EQ(Content(15), "八号");
    EXPECT_EQ(Content(11), "客服") << "saved as the add button made it";
    Add();
    EXPECT_EQ(Content(17), "客服");
    // A row added after reopening is placed as a copy: 25 * 9 + 190 = 415.
    EXPECT_EQ(ReadUnitInt(ByTag(17), PropertyTop), 25 * 9 + 190);
}

struct FileCase {
    const char* name;
    std::string section;  // the section's lines (UTF-8)
    std::int64_t rows;    // rows at the opening
};

class ServiceSettingsFile : public ServiceSettings, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ServiceSettingsFile, DecidesTheRowsOfTheOpening)
{
    // The section holds only these lines, with no other keys.
    WriteConfig("[客服中心]\r\n" + GetParam().section);
    Reopen();
    EXPECT_EQ(Globals.serviceCenterModule.ServiceRowCount, GetParam().rows);
    EXPECT_TRUE(host.fatalErrors.empty());
}

std::string NicknameLines(int first, int last)
{
    std::string lines;
    // Lines of the form 客服昵称n=nn for n from first to last.
    for (int n = first; n <= last; ++n)
        lines += "客服昵称" + std::to_string(n) + "=n" + std::to_string(n) + "\r\n";
    return lines;
}

// The row count is the run of nickname keys from 1 onward. Account keys alone count for nothing,
// an empty nickname still counts, and the first gap ends the run; with no first key the layout's
// five rows stay, and fifty keys are cut to 48.
INSTANTIATE_TEST_SUITE_P(
    Files, ServiceSettingsFile,
    ::testing::Values(FileCase{"NoRowKeys", "上班时间=全天\r\n", 5},
                      FileCase{"AccountsWithoutNicknames", "旺旺账号1=a\r\n旺旺账号2=b\r\n", 5},
                      FileCase{"TwoRows", NicknameLines(1, 2), 2}, FileCase{"EmptyFirstNickname", "客服昵称1=\r\n", 1},
                      FileCase{"GapAfterTheSecondRow", NicknameLines(1, 2) + NicknameLines(4, 6), 2},
                      FileCase{"NoFirstRow", NicknameLines(2, 9), 5},
                      FileCase{"FiftyRowsGiveTheCap", NicknameLines(1, 50), 48}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(ServiceSettings, ClosingSavesNothing)
{
    Nickname(1, "掌柜");
    Add();
    // Closing writes no settings file, so the next opening starts again from the layout with
    // nickname 1 empty.
    CloseWindow(W);
    EXPECT_FALSE(fs::exists(ConfigFile()));
    Open(W);
    EXPECT_EQ(Globals.serviceCenterModule.ServiceRowCount, 5);
    EXPECT_EQ(Content(1), "");
}

// ---- Stock pictures, help, selecting ----

TEST_F(ServiceCenterTest, StockPicturesFillTheTwoPictureAddressesAndNothingElse)
{
    Type(W, "编辑框EX3", "http://shop.example.test/");
    // Fills the two picture boxes with the stock data addresses; the shop box, the mock and the
    // images folder stay as they were.
    ASSERT_TRUE(Click(W, "按钮EX_使用使用左图"));
    EXPECT_EQ(Text(W, "编辑框EX1"), GifAddress("pictures/service_favorite.gif"));
    EXPECT_EQ(Text(W, "编辑框EX2"), JpegAddress("pictures/service_title.jpg"));
    EXPECT_EQ(U(Text(W, "编辑框EX3")), "http://shop.example.test/");
    EXPECT_FALSE(fs::exists(Images())) << "the preview is not refreshed";
    EXPECT_EQ(Caption(101), "掌柜");
    EXPECT_TRUE(host.boxes.empty());

    // The next preview shows them from their data addresses, with no download.
    Preview();
    // The preview decodes the data addresses into the mock pictures, byte for byte the resources.
    EXPECT_EQ(ReadUnitBytes(Unit(W, "图片框EX_店铺收藏"), PropertyPicture),
              ResourceBytes("pictures/service_favorite.gif"));
    EXPECT_EQ(ReadUnitBytes(Unit(W, "图片框EX_客服中心"), PropertyPicture),
              ResourceBytes("pictures/service_title.jpg"));
}

TEST_F(ServiceCenterTest, HelpShowsTheFiveLinesInTheKitBox)
{
    ASSERT_TRUE(Click(W, "按钮EX_使用说明"));
    ASSERT_EQ(host.boxes.size(), 1u);
    const RecordedBox& box = host.boxes[0];
    EXPECT_EQ(box.kind, MessageBoxKind::Kit);
    // Style 0, unlike the 48 of the warning and the 64 of the success message.
    EXPECT_EQ(box.style, 0);
    EXPECT_EQ(U(box.title), "使用帮助 :");
    EXPECT_EQ(GetTextLength(box.text), 476);
    // The help text splits into five parts at its line breaks; the second and fourth parts are not
    // checked.
    const auto lines = SplitText(box.text, "\r\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(U(lines[0]),
              "本工具用于自定义客服中心模块，模块宽度为190PX，高度不限，可放置侧边，"
              "结合侧边模块使用效果很不错哟！操作简单如下：");
    EXPECT_EQ(U(lines[2]), "    2、填写好昵称、旺旺账号等，点击生成并复制代码即可；");
    EXPECT_EQ(U(lines[4]), "    4、本工具获取的代码还可以粘贴到侧边模块工具中，让它放置侧边效果更加显著哦！");
    // Help writes nothing to the clipboard.
    EXPECT_FALSE(host.clipboard.has_value());
}

TEST_F(ServiceCenterTest, PressingIntoEitherPictureAddressSelectsAllItsText)
{
    for (const char* box : {"编辑框EX1", "编辑框EX2"}) {
        SCOPED_TRACE(box);
        host.selections.clear();
        Type(W, box, G("http://img.example.test/一.gif"));
        ASSERT_TRUE(LeftButtonDown(W, box));
        ASSERT_EQ(host.selections.size(), 1u);
        EXPECT_EQ(host.selections[0].control, box);
        EXPECT_EQ(host.selections[0].start, 0);
        // The typed text is 29 characters and more than that in bytes, so an end of at least 29
        // passes whichever way it is counted.
        EXPECT_GE(host.selections[0].end, 29);
    }
    host.selections.clear();
    // A press into the shop address box selects nothing.
    LeftButtonDown(W, "编辑框EX3");
    EXPECT_TRUE(host.selections.empty());
}

}  // namespace
