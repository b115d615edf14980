// The carousel window: slide pictures read over HTTP from a loopback server into their
// temporary files and the preview, the style pages and switches, and the carousel code
// with its checks, fills and navigation blocks.
#include "generators/carousel_window.h"
#include "generators/templates/carousel_templates.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/image_size.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "tests/support/loopback_server.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/picture_server.h"
#include "tests/support/run_directory.h"
#include "tests/support/template_figures.h"
#include "tests/windows/window_fixture.h"

#include <httplib.h>

#include <chrono>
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
using Clock = std::chrono::steady_clock;

// The loopback picture server, with an endless body besides its pictures.
class PictureServer : public test_support::PictureServer {
public:
    // Adds an /endless route to the base picture server: its chunked provider writes 16384 bytes
    // of 'c' on every call and returns the write's result, so the body only ends when a write
    // fails, and the capped-body test relies on the reader giving up first.
    PictureServer()
        : test_support::PictureServer([](httplib::Server& server) {
              server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
                  res.set_chunked_content_provider("image/jpeg", [](std::size_t, httplib::DataSink& sink) {
                      const std::string chunk(16384, 'c');
                      return sink.write(chunk.data(), chunk.size());
                  });
              });
          })
    {
    }
};

using test_support::AsString;
using test_support::DeadPort;
using test_support::kNotFoundPage;

// Parameterised cases print as their name.
template <typename Case>
requires requires(const Case& c) { c.name; }
// Found by argument-dependent lookup, because the case structs live in this same namespace; the
// requires clause limits it to structs with a name, so gtest prints a failing parameter as that
// name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

template <typename Info>
std::string CaseName(const Info& info)
{
    // Used as the name generator of the suites below; gtest accepts only letters, digits and
    // underscores there, which is why names such as Two_Handles contain no spaces.
    return info.param.name;
}

// ---- The code as the templates give it, typed out again from their lines ----

struct Frame {
    // Height less gap: the defaults 500 and 10 give 490, the size cases give 500 - (-15) = 515,
    // and an empty height counts as 0, giving -10.
    std::string outerHeight = "490";       // line 1
    std::string effect = "scrollx";        // line 2
    std::string easing = "easeOutStrong";  // line 2
    std::string interval = "5";            // line 2
    // Follows the edition item: 950 for item 1, 550 for item 2, 990 for item 3.
    std::string versionWidth = "950";      // line 2
    std::string height = "500";            // lines 2 and 3
    std::string width = "1920";            // line 3
    // Half of the version width less the frame width: (950 - 1920) / 2 = -485, (950 - 1921) / 2 =
    // -485.5, (950 - 750) / 2 = 100 with no sign added, and an equal width gives "-0".
    std::string left = "-485";             // line 3, what stands after "left:"
    // Filled from Slides or Slide, and navigation from one of HandleBlock, ArrowBlock or
    // ThumbnailBlock.
    std::string slides;                    // line 5, between its four and two spaces
    std::string navigation;                // line 8, between its two spaces and one space
};

std::string CarouselCode(const Frame& f)
{
    // Typed out from the template's lines with their CRLF endings and exact runs of spaces, so any
    // change in spacing or line ends fails the byte-for-byte comparisons; only the Frame fields
    // vary between tests.
    return "<div style=\"height:" + f.outerHeight +
           "px;border: none;\">\r\n"
           "    <div class=\"J_TWidget footer-more-trigger sn-simple-logo\" data-widget-config=\"{'navCls':'lumaro_nav',"
           "'contentCls':'lumaro_content','effect':'" +
           f.effect + "','easing':'" + f.easing + "','interval':" + f.interval +
           ",'circular': true,'prevBtnCls':'mall-prev','nextBtnCls':'mall-next','disableBtnCls':'disable',"
           "'duration':0.5,'autoplay':true,'delay':0.1,'activeTriggerCls':'hidden'}\" data-widget-type=\"Carousel\" "
           "style=\"z-index:99;margin:0;padding:0;border:none;left:auto;top:auto;right:auto;width:" +
           f.versionWidth + "px;height:" + f.height +
           "px;\">\r\n"
           "       <div class=\"lumaro_kuang clearfix footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:" +
           f.width + "px;height:" + f.height + "px;margin:0;padding:0;border:0;left:" + f.left +
           "px;top:0px;right:auto;overflow:hidden;border: none;\">\r\n"
           "   <ul class=\"lumaro_content\" style=\"border: none;z-index:30;\">\r\n"
           "    " +
           f.slides +
           "  \r\n"
           "</ul>     \r\n"
           "\r\n"
           "  " +
           f.navigation +
           " \r\n"
           "\r\n"
           "        </div>\r\n"
           "    </div>\r\n"
           "</div>";
}

std::string Slide(const std::string& width, const std::string& height, const std::string& link,
                  const std::string& picture)
{
    // With all four values empty this is 98 bytes, the shortest item there is, which the
    // short-items test asserts.
    return "  <li style=\"width:" + width + "px;height:" + height + "px;display:block;\"><a href=\"" + link +
           "\" target=\"_blank\"><img src=\"" + picture + "\" /></a></li>";
}

std::string HandleBlock(const std::string& url, int slides)
{
    std::string active, normal;
    // Both lists get one item per slide and share one sprite address; only the background offset
    // differs between them.
    for (int k = 0; k < slides; ++k) {
        // The first list's offset "no-repeat  0 -20px" has two spaces and shows the lower 20 px of
        // the 40 px high sprite, the look the stock-picture test puts below the normal one.
        active +=
            "  <li style=\"display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;"
            "background:url(" +
            url + ") no-repeat  0 -20px\" /></li>";
        // The lumaro_nav list's items show the sprite from its top, "no-repeat 0px 0px".
        normal +=
            "  <li style=\"display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;"
            "background:url(" +
            url + ") no-repeat 0px 0px\" /></li>";
    }
    return "  <div class=\"footer-more-trigger sn-simple-logo\" style=\"width:100%;height:auto;margin:0;padding:0px;"
           "border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;\">\r\n"
           "            <ul class=\"\" style=\"text-align:center;padding:5px;width:100%;\">\r\n" +
           active +
           "\r\n"
           "</ul>\r\n"
           "  </div> \r\n"
           " <div class=\"footer-more-trigger sn-simple-logo\" style=\"width:100%;height:auto;margin:0;padding:0px;"
           "border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:36;\">\r\n"
           "            <ul class=\"lumaro_nav\" style=\"text-align:center;padding:5px;width:100%;\">\r\n" +
           normal +
           "\r\n"
           "</ul></div> ";
}

std::string ArrowBlock(const std::string& spacing, const std::string& left, const std::string& right)
{
    // spacing sets the width of the div that holds the two arrow links; left and right go into the
    // img src attributes unchanged, so data addresses and typed text are handled alike.
    return "<div class=\"J_TWidget\" data-widget-config=\"{'trigger':'.lumaro_content', 'align':{'node':'.lumaro_kuang', "
           "'offset':[0,-50], 'points':['cc','cc']}}\" data-widget-type=\"Popup\">\r\n"
           "  <div style=\"width:" +
           spacing +
           "px;height:1px;\">\r\n"
           "    <a class=\"mall-prev footer-more-trigger sn-simple-logo\" style=\"min-width:0;width:auto;margin:0;"
           "padding:0;border: none;left:10px;top:auto;right:auto;cursor:pointer;\">\r\n"
           "  <img src=\"" +
           left +
           "\" />\r\n"
           "  </a>\r\n"
           "  <a class=\"mall-next footer-more-trigger sn-simple-logo\" style=\"min-width:0;width:auto;margin:0;"
           "padding:0;border: none;left:auto;top:auto;right:10px;cursor:pointer;\">\r\n"
           "  <img src=\"" +
           right +
           "\" />\r\n"
           "  </a>\r\n"
           "    </div>\r\n"
           "</div>";
}

std::string Thumbnail(const std::string& height, const std::string& colour, const std::string& border,
                      const std::string& address)
{
    // One border text serves all four sides, for example "#00FFFF 2px solid;"; the break after the
    // style attribute is "\r\r\n", as the ThumbnailItem figures' doubleReturnLines record.
    const std::string side = colour + " " + border + "px solid;";
    return "  <img style=\"height:" + height + "px;display:inline-block;border-bottom:" + side + "border-left:" + side +
           "border-top:" + side + "border-right:" + side +
           "cursor:pointer;margin:0 5px 0 5px;\" \r\r\n"
           "src=\"" +
           address + "\" >";
}

std::string ThumbnailBlock(const std::string& thumbnails)
{
    // The same thumbnail run goes in twice, first in a plain div and then in the lumaro_nav div;
    // its two "\r\r\n" breaks match doubleReturnLines {2, 7} of the ThumbnailBlock figures.
    return "   <div class=\"footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:100%;height:auto;margin:0;"
           "padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;border: none;\">\r\n"
           " <div class=\"\" style=\"text-align:center;padding:5px;border: \r\r\n"
           "none;width:100%\">\r\n"
           "  " +
           thumbnails +
           "\r\n"
           "    </div>  </div>\r\n"
           "     <div class=\"footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:100%;height:auto;margin:0;"
           "padding:0px;border:none;top:auto;left:auto;right:auto;bottom:0px;z-index:36;\">\r\n"
           "  <div \r\r\n"
           "class=\"lumaro_nav\" style=\"text-align:center;padding:5px;width:100%\">\r\n"
           "  " +
           thumbnails +
           "\r\n"
           "    </div>  </div>";
}

// The default thumbnails of rows whose addresses are http://img.test/<k>.jpg.
std::string DefaultThumbnails(int slides)
{
    // Uses the window's opening values: height 60, border 2, and the picker's 0x00FFFF00, which
    // comes out as #00FFFF.
    std::string out;
    for (int k = 1; k <= slides; ++k)
        out += Thumbnail("60", "#00FFFF", "2", "http://img.test/" + std::to_string(k) + ".jpg");
    return out;
}

// Column 1 holds the picture address, column 2 the thumbnail and column 3 the link, as Rows and
// the thumbnail cases use them; Row(3, 1) is "编辑框EX03_1".
std::string Row(int row, int column) { return "编辑框EX0" + std::to_string(row) + "_" + std::to_string(column); }

// Expected for counts of 0 and 1; kNoStyle when no navigation style is ticked, kBadCount for a
// count outside the whole numbers 2 to 6, and kDone after a successful generation.
constexpr const char* kTooFew = "轮播图至少需2张以上，请设置好参数再试！";
constexpr const char* kNoStyle = "轮播样式未做出选择，请重新设置好参数！";
constexpr const char* kBadCount = "轮播图张数需为2到6之间的整数，请设置好参数再试！";
constexpr const char* kDone = "恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！";

// Each test gets its own temporary run directory named carousel and short HTTP limits, and opens
// the window only after both exist, since opening makes the images folder inside that directory.
class CarouselTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        runDirectory_.emplace("carousel");
        httpLimits_.emplace();
        Open(CarouselWindow);
    }
    void TearDown() override
    {
        // Released in the reverse of SetUp's order, and before the base tear-down.
        httpLimits_.reset();
        runDirectory_.reset();
        WindowTest::TearDown();
    }

    fs::path Images() const { return runDirectory_->path() / "images"; }
    // The row's file keeps the .jpg name whatever the format, so the GIF case still writes
    // temp_image2.jpg.
    fs::path SlideFile(int row) const { return Images() / ("temp_image" + std::to_string(row) + ".jpg"); }
    static std::string FileText(const fs::path& path)
    {
        // Reads the whole file in binary; a file that cannot be opened reads as "".
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // An ASSERT inside a helper returns only from the helper, so a failed Type is reported with
    // the box name but the test carries on.
    void Put(const std::string& box, std::string_view utf8) { ASSERT_TRUE(Type(CarouselWindow, box, G(utf8))) << box; }
    void Sizes(std::string_view width, std::string_view height)
    {
        Put("编辑框EX_轮播图宽度", width);
        Put("编辑框EX_轮播图高度", height);
    }
    // Item k shows the text "k", so Count(4) leaves the edit text "4"; item 0 is the opening
    // state, with edit text "0".
    void Count(std::int64_t item) { ASSERT_TRUE(Choose(CarouselWindow, "组合框EX_轮播张数", item)); }
    // Hides testing_host::Click inside the fixture, hence the qualified call.
    void Click(std::string_view control) { ASSERT_TRUE(testing_host::Click(CarouselWindow, control)) << control; }
    void Tick(std::string_view box) { ASSERT_TRUE(Toggle(CarouselWindow, box)) << box; }
    void Pick(std::string_view radio) { ASSERT_TRUE(PickRadio(CarouselWindow, radio)) << radio; }
    void Generate() { Click("按钮EX_生成代码"); }
    bool IsChecked(std::string_view control) { return Int(CarouselWindow, control, PropertyChecked) != 0; }
    // Page 1 holds the handle options, page 2 the arrow options and page 3 the thumbnail options,
    // as the style-switch cases show.
    std::int64_t Page() { return Int(CarouselWindow, "选择夹EX1", PropertyCurrentPage); }
    std::string Width() { return U(Text(CarouselWindow, "编辑框EX_轮播图宽度")); }
    std::string Height() { return U(Text(CarouselWindow, "编辑框EX_轮播图高度")); }
    std::string Preview() { return AsString(ReadUnitBytes(Unit(CarouselWindow, "图片框EX1"), PropertyPicture)); }
    // An empty clipboard reads "(nothing)", so a failed comparison can tell no code from an empty
    // code.
    std::string Clipboard() { return host.clipboard ? U(*host.clipboard) : std::string("(nothing)"); }

    // Rows 1..n with the pictures http://img.test/<k>.jpg and the links http://shop.test/<k>.
    void Rows(int n)
    {
        // Only columns 1 and 3 are filled, leaving the thumbnail column empty; every change in
        // column 1 starts a download and rewrites the size boxes, so the tests call Sizes after
        // Rows.
        for (int k = 1; k <= n; ++k) {
            Put(Row(k, 1), "http://img.test/" + std::to_string(k) + ".jpg");
            Put(Row(k, 3), "http://shop.test/" + std::to_string(k));
        }
    }
    // Defaults to the 1920 by 500 size that Sizes types in most tests.
    std::string Slides(int n, const std::string& width = "1920", const std::string& height = "500")
    {
        std::string out;
        for (int k = 1; k <= n; ++k)
            out += Slide(width, height, "http://shop.test/" + std::to_string(k),
                         "http://img.test/" + std::to_string(k) + ".jpg");
        return out;
    }

    // Puts a known code on the clipboard, so a later failure can be seen to keep it.
    void GenerateSomething()
    {
        // Two slides with the handle style give one clipboard write even with an empty grid; the
        // done message is then cleared and the second tick unchecks the handle style again, so the
        // check cases start with no style ticked.
        Count(2);
        Tick("选择框EX_控制柄式");
        Generate();
        ASSERT_EQ(host.clipboardWrites.size(), 1u);
        host.boxes.clear();
        Tick("选择框EX_控制柄式");
    }

    void ExpectDoneBox()
    {
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::Kit);
        EXPECT_EQ(host.boxes[0].style, 0);
        EXPECT_EQ(U(host.boxes[0].title), "温馨提示 :");
        EXPECT_EQ(U(host.boxes[0].text), kDone);
    }

    // Optional, so that TearDown can end them before the base tear-down runs.
    std::optional<test_support::TemporaryRunDirectory> runDirectory_;
    std::optional<test_support::ShortHttpLimits> httpLimits_;
};

// ---- The templates ----

using test_support::TemplateFigures;

class CarouselTemplates : public ::testing::TestWithParam<TemplateFigures> {};

TEST_P(CarouselTemplates, HaveTheirFigures) { test_support::ExpectFigures(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    All, CarouselTemplates,
    ::testing::Values(
        TemplateFigures{.name = "Carousel",
                        .text = CarouselTemplate,
                        .length = 928,
                        .lineStarts = {1, 46, 552, 767, 832, 848, 860, 862, 893, 895, 911, 923},
                        .placeholders = {{"模块高", {20}},
                                         {"轮播特效", {191}},
                                         {"easeOutStrong", {211}},
                                         {"轮播时间", {237}},
                                         {"版本宽", {525}},
                                         {"图高", {541, 667}},
                                         {"图宽", {653}},
                                         {"left:-扩展", {702}},
                                         {"图片单元", {836}},
                                         {"控制柄式  箭头式  缩略图式", {864}}}},
        TemplateFigures{.name = "SlideItem",
                        .text = CarouselSlideItem,
                        .length = 122,
                        .lineStarts = {1},
                        .placeholders = {{"图宽", {20}}, {"图高", {34}}, {"链接地址", {66}}, {"图片地址", {102}}}},
        TemplateFigures{.name = "HandleItemActive",
                        .text = HandleItemActive,
                        .length = 139,
                        .lineStarts = {1},
                        .placeholders = {{"控制柄地址", {101}}, {"no-repeat  0 -20px", {113}}}},
        TemplateFigures{.name = "HandleItemNormal",
                        .text = HandleItemNormal,
                        .length = 138,
                        .lineStarts = {1},
                        .placeholders = {{"控制柄地址", {101}}, {"no-repeat 0px 0px", {113}}}},
        TemplateFigures{.name = "HandleBlock",
                        .text = HandleBlockTemplate,
                        .length = 551,
                        .lineStarts = {1, 167, 244, 257, 264, 275, 440, 527, 540},
                        .placeholders = {{"控制柄单元1", {244}},
                                         {"控制柄单元2", {527}},
                                         {"</div> \r\n", {266}},
                                         {"</ul></div> ", {540}}}},
        TemplateFigures{.name = "ArrowBlock",
                        .text = ArrowBlockTemplate,
                        .length = 651,
                        .lineStarts = {1, 176, 222, 393, 421, 429, 598, 626, 634, 646},
                        .placeholders = {{"箭头间距", {196}}, {"左箭头地址", {405}}, {"右箭头地址", {610}}}},
        TemplateFigures{.name = "ThumbnailItem",
                        .text = ThumbnailItemTemplate,
                        .length = 232,
                        .lineStarts = {1, 215},
                        .doubleReturnLines = {1},
                        .placeholders = {{"缩略图高", {22}},
                                         {"颜色", {68, 98, 127, 158}},
                                         {"边框", {73, 103, 132, 163}},
                                         {"缩略图地址", {220}}}},
        TemplateFigures{.name = "ThumbnailBlock",
                        .text = ThumbnailBlockTemplate,
                        .length = 602,
                        .lineStarts = {1, 192, 255, 274, 288, 308, 491, 501, 571, 585},
                        .doubleReturnLines = {2, 7},
                        .placeholders = {{"缩略图单元", {276, 573}}}}),
    test_support::FiguresName);

// ---- Opening ----

TEST_F(CarouselTest, OpensWithTheDefaultsOfItsLayoutAndCreatedHandler)
{
    // The edition list opens on item 1, the arrow type on item 2, and the count list on item 0
    // with edit text "0".
    EXPECT_EQ(Items(CarouselWindow, "组合框EX_店铺版本"),
              (std::vector<TextValue>{G("C店专业版"), G("C店基础版"), G("天猫商场")}));
    EXPECT_EQ(Int(CarouselWindow, "组合框EX_店铺版本", PropertyCurrentItem), 1);
    EXPECT_EQ(Items(CarouselWindow, "组合框EX_轮播张数"), (std::vector<TextValue>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Int(CarouselWindow, "组合框EX_轮播张数", PropertyCurrentItem), 0);
    EXPECT_EQ(Text(CarouselWindow, "组合框EX_轮播张数", PropertyEditText), "0");
    EXPECT_EQ(Items(CarouselWindow, "组合框EX_箭头类型"),
              (std::vector<TextValue>{G("箭头一"), G("箭头二"), G("箭头三")}));
    EXPECT_EQ(Int(CarouselWindow, "组合框EX_箭头类型", PropertyCurrentItem), 2);

    // The arrow address boxes hold prompt texts, while the size boxes and all eighteen grid boxes
    // start empty.
    const std::map<std::string, std::string> contents = {
        {"编辑框EX_轮播图宽度", ""},
        {"编辑框EX_轮播图高度", ""},
        {"编辑框EX_轮播时间", "5"},
        {"编辑框EX_间隙", "10"},
        {"编辑框EX_箭头间距", "980"},
        {"编辑框EX_左箭头", "填写左箭头地址"},
        {"编辑框EX_右箭头", "填写右箭头地址"},
        {"编辑框EX_缩略图高", "60"},
        {"编辑框EX_缩略图边宽", "2"},
    };
    for (const auto& [box, text] : contents)
        EXPECT_EQ(U(Text(CarouselWindow, box)), text) << box;
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(Text(CarouselWindow, Row(row, column)), "") << Row(row, column);
    EXPECT_EQ(Int(CarouselWindow, "编辑框EX_左箭头", PropertyTextColor), 0);
    EXPECT_EQ(Int(CarouselWindow, "编辑框EX_右箭头", PropertyTextColor), 0);

    // The effect, style 1 and show-arrows boxes start ticked, while all three navigation styles
    // start unticked even though the window opens on page 3.
    for (const char* on : {"单选框EX_左右轮播", "单选框EX_样式1", "选择框EX_显示箭头"})
        EXPECT_TRUE(IsChecked(on)) << on;
    for (const char* off :
         {"单选框EX_上下轮播", "单选框EX_抖动进出", "单选框EX_渐变切换", "单选框EX_无特效", "单选框EX_样式2",
          "单选框EX_样式6", "选择框EX_控制柄式", "选择框EX_左右箭头式", "选择框EX_缩略图式", "选择框EX_自定义箭头"})
        EXPECT_FALSE(IsChecked(off)) << off;

    EXPECT_EQ(Page(), 3);
    // The picker's 0x00FFFF00 is the #00FFFF of the default thumbnails; the colour test shows the
    // byte order.
    EXPECT_EQ(Int(CarouselWindow, "颜色选择器1", PropertyColor), 0x00FFFF00);
    EXPECT_FALSE(Shown(CarouselWindow, "颜色选择器1"));
    for (const char* shown : {"编辑框EX_缩略图高", "编辑框EX_缩略图边宽", "标签EX_缩略图备注", "图片框EX1"})
        EXPECT_TRUE(Shown(CarouselWindow, shown)) << shown;
    for (const char* hidden : {"单选框EX_样式1", "图片框EX2", "选择框EX_显示箭头", "组合框EX_箭头类型"})
        EXPECT_FALSE(Shown(CarouselWindow, hidden)) << hidden << " lies on another page";
    EXPECT_EQ(Preview(), AsString(DefaultCarouselPreview()));

    // SetUp's Open created this folder inside the run directory.
    EXPECT_TRUE(fs::is_directory(Images())) << "the missing images folder is made";
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(host.clipboard.has_value());
}

TEST_F(CarouselTest, TheArrowPageShowsTheArrowTypeUntilCustomArrowsAreTicked)
{
    // Ticking the arrow style turns to page 2, where the type list shows and the address boxes
    // stay hidden until custom arrows are ticked.
    Tick("选择框EX_左右箭头式");
    for (const char* shown :
         {"选择框EX_显示箭头", "编辑框EX_箭头间距", "标签EX_箭头类型", "组合框EX_箭头类型", "选择框EX_自定义箭头"})
        EXPECT_TRUE(Shown(CarouselWindow, shown)) << shown;
    for (const char* hidden : {"标签EX_箭头地址", "编辑框EX_左箭头", "编辑框EX_右箭头"})
        EXPECT_FALSE(Shown(CarouselWindow, hidden)) << hidden;
}

TEST_F(CarouselTest, ReopeningLeavesTheImagesFolderAndItsOtherFilesAlone)
{
    {
        // The inner braces close the stream, so "mine" is written out before the window closes and
        // reopens.
        std::ofstream(Images() / "keep.txt") << "mine";
    }
    CloseWindow(CarouselWindow);
    Open(CarouselWindow);
    EXPECT_EQ(FileText(Images() / "keep.txt"), "mine");
}

TEST(CarouselPictures, TheDefaultPreviewIsALoopingAnimationOfFourBanners)
{
    // Checks the GIF89a signature, the 750 by 200 size, the global colour table flag in byte 10,
    // and the NETSCAPE2.0 block with loop count 0.
    const ByteSet gif = DefaultCarouselPreview();
    const std::string bytes = AsString(gif);
    ASSERT_GT(bytes.size(), 13u);
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    const ImageSize size = ProbeImageSize(gif.data(), gif.size());
    EXPECT_EQ(size.width, 750);
    EXPECT_EQ(size.height, 200);
    EXPECT_NE(gif[10] & 0x80, 0) << "a global palette";
    EXPECT_NE(bytes.find("NETSCAPE2.0\x03\x01\x00\x00", 0, 16), std::string::npos) << "repeated without end";
    // The delay of each frame, in hundredths of a second, from its graphic control extension.
    std::vector<int> delays;
    // Each graphic control extension starts 21 F9 04, and its delay is the little-endian pair at
    // offsets 4 and 5: 500 is five seconds for the first frame, 300 three seconds for each of the
    // other three.
    for (std::size_t at = bytes.find("\x21\xF9\x04", 0, 3); at != std::string::npos;
         at = bytes.find("\x21\xF9\x04", at + 1, 3))
        delays.push_back(gif[at + 4] | gif[at + 5] << 8);
    EXPECT_EQ(delays, (std::vector<int>{500, 300, 300, 300}));
}

TEST(CarouselPictures, HandlePreviewsAre40By20AndStockPicturesSmallPngs)
{
    // Six handle style previews at 40 by 20; then every stock handle sprite at 20 by 40 and every
    // arrow picture at 32 by 56, each under 1024 bytes.
    for (int style = 1; style <= 6; ++style) {
        SCOPED_TRACE(style);
        const ByteSet preview = ResourceBytes("pictures/carousel_handle_preview" + std::to_string(style) + ".png");
        const ImageSize size = ProbeImageSize(preview.data(), preview.size());
        EXPECT_EQ(size.width, 40);
        EXPECT_EQ(size.height, 20);
    }
    for (const auto file : kStockHandlePictureFiles) {
        SCOPED_TRACE(file);
        const ByteSet png = ResourceBytes(file);
        EXPECT_LT(png.size(), 1024u);
        const ImageSize size = ProbeImageSize(png.data(), png.size());
        EXPECT_EQ(size.width, 20);
        EXPECT_EQ(size.height, 40) << "the normal look above the active look, 20 px each";
    }
    for (const auto& pair : kStockArrowPictureFiles) {
        for (const auto file : {pair.left, pair.right}) {
            SCOPED_TRACE(file);
            const ByteSet png = ResourceBytes(file);
            EXPECT_LT(png.size(), 1024u);
            const ImageSize size = ProbeImageSize(png.data(), png.size());
            EXPECT_EQ(size.width, 32);
            EXPECT_EQ(size.height, 56);
        }
    }
}

// ---- Slide pictures: downloaded, kept in their row's file, measured and previewed ----

struct PictureCase {
    const char* name;
    int row;
    const char* path;
    const char* width;
    const char* height;
};

class CarouselPictures : public CarouselTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(CarouselPictures, AreMeasuredKeptInTheRowsFileAndPreviewed)
{
    // The test fetches the picture itself first, so the server counts two requests; typing the
    // address into the row's picture box then downloads it again, writes it to that row's file
    // only, previews it and puts its size into the size boxes.
    const auto& c = GetParam();
    PictureServer server;
    const std::string served = AsString(HttpReadFile(server.Url(c.path)));
    ASSERT_FALSE(served.empty());
    Put(Row(c.row, 1), server.Url(c.path));
    EXPECT_EQ(Width(), c.width);
    EXPECT_EQ(Height(), c.height);
    EXPECT_EQ(FileText(SlideFile(c.row)), served);
    EXPECT_EQ(Preview(), served);
    EXPECT_EQ(server.Requests(c.path), 2) << "the test's own download and the box's one";
    for (int other = 1; other <= 6; ++other)
        EXPECT_EQ(fs::exists(SlideFile(other)), other == c.row) << other;
    EXPECT_TRUE(host.boxes.empty());
}

// Each format is measured into the width and height boxes, PCX and ICO as well as JPEG, GIF, BMP
// and PNG.
INSTANTIATE_TEST_SUITE_P(Formats, CarouselPictures,
                         ::testing::Values(PictureCase{"JpegInRow1", 1, "/pic.jpg", "37", "23"},
                                           PictureCase{"GifInRow2", 2, "/pic.gif", "41", "17"},
                                           PictureCase{"BmpInRow3", 3, "/pic.bmp", "29", "31"},
                                           PictureCase{"PngInRow4", 4, "/pic.png", "53", "19"},
                                           PictureCase{"IcoInRow5", 5, "/pic.ico", "24", "40"},
                                           PictureCase{"PcxInRow6", 6, "/pic.pcx", "61", "13"}),
                         CaseName<::testing::TestParamInfo<PictureCase>>);

enum class Where { Server, DeadPort, AsTyped };

struct UnreadableCase {
    const char* name;
    Where where;
    const char* address;   // a path on the server or the dead port, or the whole text typed
    const char* fileText;  // what the row's file and the preview then hold
};

class CarouselUnreadablePictures : public CarouselTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(CarouselUnreadablePictures, GiveZeroAndKeepWhatCameBack)
{
    const auto& c = GetParam();
    PictureServer server;
    Put(Row(3, 1), server.Url("/pic.jpg"));
    ASSERT_EQ(Width(), "37");
    // Server paths go to the picture server, dead-port paths to the loopback port from DeadPort(),
    // and AsTyped text goes in whole.
    const std::string address = c.where == Where::Server ? server.Url(c.address)
                                : c.where == Where::DeadPort
                                    ? "http://127.0.0.1:" + std::to_string(DeadPort()) + c.address
                                    : std::string(c.address);
    // Row 3 was loaded with a readable 37-pixel-wide picture first, so the zeros and the file text
    // show the failure replacing earlier values rather than leaving them.
    Put(Row(3, 1), address);
    EXPECT_EQ(Width(), "0");
    EXPECT_EQ(Height(), "0");
    ASSERT_TRUE(fs::exists(SlideFile(3)));
    EXPECT_EQ(FileText(SlideFile(3)), c.fileText);
    EXPECT_EQ(Preview(), c.fileText);
    EXPECT_TRUE(host.boxes.empty());
}

// A not-found page's body is still written and previewed as the picture, while a refused
// connection, an empty body, deleted text, a file address and an address with no scheme all leave
// an empty file; every case gives sizes of 0 and no message.
INSTANTIATE_TEST_SUITE_P(
    Failures, CarouselUnreadablePictures,
    ::testing::Values(UnreadableCase{"NotFoundPageIsTakenAsThePicture", Where::Server, "/missing.jpg", kNotFoundPage},
                      UnreadableCase{"DeadPort", Where::DeadPort, "/pic.jpg", ""},
                      UnreadableCase{"EmptyBody", Where::Server, "/empty.jpg", ""},
                      UnreadableCase{"DeletedText", Where::AsTyped, "", ""},
                      UnreadableCase{"FileAddressReadsNothing", Where::AsTyped, "file:///etc/hostname", ""},
                      UnreadableCase{"NoScheme", Where::AsTyped, "127.0.0.1/pic.jpg", ""}),
    CaseName<::testing::TestParamInfo<UnreadableCase>>);

TEST_F(CarouselTest, ACutJpegMeasuresNothingButIsStillHandedToThePreview)
{
    PictureServer server;
    const std::string cut = AsString(HttpReadFile(server.Url("/cut.jpg")));
    ASSERT_FALSE(cut.empty());
    // A cut JPEG measures 0 by 0, yet its bytes still go into the row's file and the preview.
    Put(Row(1, 1), server.Url("/cut.jpg"));
    EXPECT_EQ(Width(), "0");
    EXPECT_EQ(Height(), "0");
    EXPECT_EQ(FileText(SlideFile(1)), cut);
    EXPECT_EQ(Preview(), cut);
}

TEST_F(CarouselTest, AFailedWriteMeasuresAndShowsNothingOfAnEarlierDownload)
{
    PictureServer server;
    Put(Row(2, 1), server.Url("/pic.gif"));
    ASSERT_EQ(Width(), "41");
    // The row's file turns into a folder: it can no longer be written.
    fs::remove(SlideFile(2));
    // A folder of the same name makes the next write of the row's file fail; the test then expects
    // zeros and an empty preview rather than the earlier GIF.
    fs::create_directory(SlideFile(2));
    Put(Row(2, 1), server.Url("/pic.bmp"));
    EXPECT_EQ(Width(), "0");
    EXPECT_EQ(Height(), "0");
    EXPECT_EQ(Preview(), "");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(CarouselTest, EachChangeDownloadsOnceAndTheLastChangedRowSetsTheSizes)
{
    PictureServer server;
    // Typed character by character: one request for every text the box passes through.
    const std::string url = server.Url("/pic.jpg");
    // Starting four characters short, the prefixes end in /pic, /pic., /pic.j, /pic.jp and
    // /pic.jpg: five texts and so five requests, each path asked once.
    for (std::size_t n = url.size() - 4; n <= url.size(); ++n)
        Put(Row(1, 1), url.substr(0, n));
    for (const char* path : {"/pic", "/pic.", "/pic.j", "/pic.jp", "/pic.jpg"})
        EXPECT_EQ(server.Requests(path), 1) << path;
    EXPECT_EQ(server.AllRequests(), 5);
    EXPECT_EQ(Width(), "37");

    Put(Row(2, 1), server.Url("/pic.gif"));
    EXPECT_EQ(Width(), "41");
    EXPECT_EQ(Height(), "17");
    // Kept so that later presses can be compared with each row's own file.
    const std::string jpeg = FileText(SlideFile(1));
    const std::string gif = FileText(SlideFile(2));

    // Pressing in row 1's box shows its picture again without downloading or measuring.
    const int requests = server.AllRequests();
    // The press reloads row 1's file into the preview but leaves the sizes at row 2's 41 by 17,
    // and selects the box's text from 0.
    ASSERT_TRUE(LeftButtonDown(CarouselWindow, Row(1, 1)));
    EXPECT_EQ(Preview(), jpeg);
    EXPECT_EQ(Width(), "41");
    EXPECT_EQ(Height(), "17");
    ASSERT_EQ(host.selections.size(), 1u);
    EXPECT_EQ(host.selections[0].control, Row(1, 1));
    EXPECT_EQ(host.selections[0].start, 0);

    // A row never changed since the window opened has no file: the preview empties.
    ASSERT_TRUE(LeftButtonDown(CarouselWindow, Row(5, 1)));
    EXPECT_EQ(Preview(), "");

    // Clearing downloads nothing and keeps the files; row 2's picture still shows.
    Click("按钮EX_清空数据");
    // The clear button restores the default animation in the preview and empties all eighteen grid
    // boxes.
    EXPECT_EQ(Preview(), AsString(DefaultCarouselPreview()));
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(Text(CarouselWindow, Row(row, column)), "");
    EXPECT_EQ(Width(), "41") << "the size boxes stay";
    ASSERT_TRUE(LeftButtonDown(CarouselWindow, Row(2, 1)));
    EXPECT_EQ(Preview(), gif);
    // No request was made after the count taken before the first press.
    EXPECT_EQ(server.AllRequests(), requests);

    // Closing removes the row files that were written; the folder stays.
    CloseWindow(CarouselWindow);
    // Only rows 1 and 2 had files written, and closing removes them while the images folder stays.
    for (int row = 1; row <= 6; ++row)
        EXPECT_FALSE(fs::exists(SlideFile(row))) << row;
    EXPECT_TRUE(fs::is_directory(Images()));
}

TEST_F(CarouselTest, PressingInAGridOrArrowBoxSelectsItsWholeText)
{
    std::vector<std::string> boxes;
    for (int row = 1; row <= 6; ++row) {
        boxes.push_back(Row(row, 2));
        boxes.push_back(Row(row, 3));
    }
    for (const auto& box : boxes) {
        Put(box, "http://shop.test/" + std::to_string(box.size()));
        ASSERT_TRUE(LeftButtonDown(CarouselWindow, box)) << box;
    }
    // Custom arrows must be ticked on the arrow page for the two address boxes to be shown and
    // pressed.
    Tick("选择框EX_左右箭头式");
    Tick("选择框EX_自定义箭头");
    for (const char* box : {"编辑框EX_左箭头", "编辑框EX_右箭头"}) {
        boxes.push_back(box);
        ASSERT_TRUE(LeftButtonDown(CarouselWindow, box)) << box;
    }
    ASSERT_EQ(host.selections.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(boxes[i]);
        EXPECT_EQ(host.selections[i].control, boxes[i]);
        EXPECT_EQ(host.selections[i].start, 0);
        // The selection reaches past the last character ("填写左箭头地址" is 7 characters).
        EXPECT_GE(host.selections[i].end, i < 12 ? 19 : 7);
    }
    EXPECT_EQ(Preview(), AsString(DefaultCarouselPreview())) << "only the picture boxes reload the preview";

    // The other edit boxes have no press handler.
    const auto count = host.selections.size();
    // Ticking the thumbnail style shows those boxes; the presses' results are not asserted, only
    // that no selection is added.
    Tick("选择框EX_缩略图式");
    for (const char* box : {"编辑框EX_轮播图宽度", "编辑框EX_轮播时间", "编辑框EX_间隙", "编辑框EX_缩略图高"})
        LeftButtonDown(CarouselWindow, box);
    EXPECT_EQ(host.selections.size(), count);
}

// The selection runs from 0 to one past the end of the last line, in characters as the
// box counts them (a line break is one): not the text's length in bytes, nor the end of
// its first line.
TEST_F(CarouselTest, PressingSelectsToOnePastTheEndOfTheLastLine)
{
    struct Case {
        std::string box;
        const char* text;  // UTF-8
        std::int64_t end;
    };
    // Each end is the character count plus one: data:,第一行\r\n第二行 is 6 + 3 + 1 + 3 = 13, giving 14;
    // the second text is 22 + 1 + 22 + 1 = 46, with an empty last line after its final break,
    // giving 47; 左\r\n\r\n右箭头 is 1 + 1 + 1 + 3 = 6, giving 7.
    const Case cases[] = {
        // A data address: the picture box downloads on every change, and this needs no network.
        {Row(1, 1), "data:,第一行\r\n第二行", 14},
        {Row(2, 2), "http://img.test/2s.jpg\r\nhttp://img.test/3s.jpg\r\n", 47},
        {Row(6, 3), "http://shop.test/1\r\n第二行\r\n3", 25},
        {"编辑框EX_左箭头", "左\r\n\r\n右箭头", 7},
    };
    Tick("选择框EX_左右箭头式");
    Tick("选择框EX_自定义箭头");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Cleared for each case, so index 0 is always this box's selection.
        host.selections.clear();
        Put(c.box, c.text);
        ASSERT_TRUE(LeftButtonDown(CarouselWindow, c.box));
        ASSERT_EQ(host.selections.size(), 1u);
        EXPECT_EQ(host.selections[0].control, c.box);
        EXPECT_EQ(host.selections[0].start, 0);
        EXPECT_EQ(host.selections[0].end, c.end);
    }
}

// ---- Hostile downloads ----

TEST_F(CarouselTest, ASilentServerHoldsTheChangeNoLongerThanTheTotalTimeout)
{
    // A listener that never answers keeps the request open; with a 1000 ms total limit the change
    // must return within 2500 ms and give no size and no preview.
    HttpReadFileLimits().connectTimeoutMs = 500;
    HttpReadFileLimits().totalTimeoutMs = 1000;
    test_support::SilentListener silent;
    ASSERT_GT(silent.port(), 0);
    const auto start = Clock::now();
    Put(Row(1, 1), "http://127.0.0.1:" + std::to_string(silent.port()) + "/pic.jpg");
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_LT(elapsed, 2500);
    EXPECT_EQ(Width(), "0");
    EXPECT_EQ(Preview(), "");
}

TEST_F(CarouselTest, AnEndlessBodyIsCappedAndGivesZero)
{
    // Caps bodies at 1 << 20 = 1048576 bytes; the endless route passes that, and the over-cap body
    // is kept as nothing: an empty file, an empty preview and zero sizes.
    HttpReadFileLimits().maxBodyBytes = 1 << 20;
    PictureServer server;
    Put(Row(1, 1), server.Url("/endless"));
    EXPECT_EQ(Width(), "0");
    EXPECT_EQ(Height(), "0");
    EXPECT_EQ(FileText(SlideFile(1)), "");
    EXPECT_EQ(Preview(), "");
}

TEST_F(CarouselTest, AMegabytePastedIntoAPictureBoxGivesZero)
{
    PictureServer server;
    // A URL of more than a million characters; the box keeps all of it, while the change finishes
    // within five seconds with zero sizes and no message.
    const std::string huge = server.Url("/") + std::string(1 << 20, 'a');
    const auto start = Clock::now();
    Put(Row(4, 1), huge);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 5000);
    EXPECT_EQ(Text(CarouselWindow, Row(4, 1)).size(), huge.size());
    EXPECT_EQ(Width(), "0");
    EXPECT_EQ(Height(), "0");
    EXPECT_TRUE(host.boxes.empty());
}

// ---- Style pages, the custom-arrow switch and restoring the defaults ----

struct StyleCase {
    const char* name;
    const char* box;
    bool pickerShown;
    std::int64_t page;
};

class CarouselStyleSwitches : public CarouselTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(CarouselStyleSwitches, LeaveOnlyTheClickedBoxCheckedAndShowItsPage)
{
    const auto& c = GetParam();
    // The three navigation styles act as one group: ticking one unchecks the others.
    const char* styles[] = {"选择框EX_控制柄式", "选择框EX_左右箭头式", "选择框EX_缩略图式"};
    // Start from another style, so that there is one to uncheck.
    const char* other = std::string(c.box) == styles[0] ? styles[1] : styles[0];
    Tick(other);
    ASSERT_TRUE(IsChecked(other));

    Tick(c.box);
    for (const char* style : styles)
        EXPECT_EQ(IsChecked(style), style == std::string(c.box)) << style;
    EXPECT_EQ(Shown(CarouselWindow, "颜色选择器1"), c.pickerShown);
    EXPECT_EQ(Page(), c.page);

    // A second click unchecks it and leaves none checked; page and picker as for the first.
    Tick(c.box);
    for (const char* style : styles)
        EXPECT_FALSE(IsChecked(style)) << style;
    EXPECT_EQ(Shown(CarouselWindow, "颜色选择器1"), c.pickerShown);
    EXPECT_EQ(Page(), c.page);
}

// Handles go to page 1, arrows to page 2 and thumbnails to page 3, and only the thumbnail page
// shows the colour picker.
INSTANTIATE_TEST_SUITE_P(Styles, CarouselStyleSwitches,
                         ::testing::Values(StyleCase{"Handles", "选择框EX_控制柄式", false, 1},
                                           StyleCase{"Arrows", "选择框EX_左右箭头式", false, 2},
                                           StyleCase{"Thumbnails", "选择框EX_缩略图式", true, 3}),
                         CaseName<::testing::TestParamInfo<StyleCase>>);

TEST_F(CarouselTest, CustomArrowsSwapTheArrowTypeForTheAddressBoxesAndBack)
{
    Tick("选择框EX_左右箭头式");
    // Type 3 is chosen before the switch, so the test can see it survive the round trip.
    ASSERT_TRUE(Choose(CarouselWindow, "组合框EX_箭头类型", 3));
    Tick("选择框EX_自定义箭头");
    for (const char* shown : {"标签EX_箭头地址", "编辑框EX_左箭头", "编辑框EX_右箭头"})
        EXPECT_TRUE(Shown(CarouselWindow, shown)) << shown;
    for (const char* hidden : {"标签EX_箭头类型", "组合框EX_箭头类型"})
        EXPECT_FALSE(Shown(CarouselWindow, hidden)) << hidden;
    // The address boxes still show their prompt texts, in colour 0, when first shown.
    EXPECT_EQ(U(Text(CarouselWindow, "编辑框EX_左箭头")), "填写左箭头地址");
    EXPECT_EQ(U(Text(CarouselWindow, "编辑框EX_右箭头")), "填写右箭头地址");
    EXPECT_EQ(Int(CarouselWindow, "编辑框EX_左箭头", PropertyTextColor), 0);
    EXPECT_EQ(Int(CarouselWindow, "编辑框EX_右箭头", PropertyTextColor), 0);
    Put("编辑框EX_左箭头", "http://img.test/l.png");

    Tick("选择框EX_自定义箭头");
    for (const char* hidden : {"标签EX_箭头地址", "编辑框EX_左箭头", "编辑框EX_右箭头"})
        EXPECT_FALSE(Shown(CarouselWindow, hidden)) << hidden;
    for (const char* shown : {"标签EX_箭头类型", "组合框EX_箭头类型"})
        EXPECT_TRUE(Shown(CarouselWindow, shown)) << shown;
    // Unticking hides the address boxes but keeps their text, here the typed left address, and
    // keeps the chosen type.
    EXPECT_EQ(Int(CarouselWindow, "组合框EX_箭头类型", PropertyCurrentItem), 3);
    EXPECT_EQ(U(Text(CarouselWindow, "编辑框EX_左箭头")), "http://img.test/l.png");
}

TEST_F(CarouselTest, RestoringDefaultsShowsTheHandlePageAndHidesThePicker)
{
    PictureServer server;
    // Options are set away from their defaults, including a downloaded picture in row 1, so the
    // restore can be checked control by control.
    Put(Row(1, 1), server.Url("/pic.jpg"));
    Put(Row(1, 3), "http://shop.test/1");
    Tick("选择框EX_控制柄式");
    Pick("单选框EX_样式4");
    Tick("选择框EX_缩略图式");
    ASSERT_TRUE(Shown(CarouselWindow, "颜色选择器1"));
    Pick("单选框EX_抖动进出");
    Put("编辑框EX_轮播时间", "8");
    Put("编辑框EX_间隙", "0");
    Put("编辑框EX_缩略图高", "70");
    ASSERT_TRUE(Choose(CarouselWindow, "组合框EX_店铺版本", 3));
    Count(4);

    // Restoring ticks the handle style and turns to page 1, resets the effect, the style, the
    // interval, the gap and the preview, and hides the colour picker.
    Click("按钮EX_恢复默认");
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(IsChecked("选择框EX_控制柄式"));
    EXPECT_FALSE(IsChecked("选择框EX_缩略图式"));
    EXPECT_FALSE(IsChecked("选择框EX_左右箭头式"));
    EXPECT_FALSE(Shown(CarouselWindow, "颜色选择器1")) << "it would lie over 样式三";
    EXPECT_TRUE(IsChecked("单选框EX_左右轮播"));
    EXPECT_FALSE(IsChecked("单选框EX_抖动进出"));
    EXPECT_TRUE(IsChecked("单选框EX_样式1"));
    EXPECT_FALSE(IsChecked("单选框EX_样式4"));
    EXPECT_EQ(U(Text(CarouselWindow, "编辑框EX_轮播时间")), "5");
    EXPECT_EQ(U(Text(CarouselWindow, "编辑框EX_间隙")), "10");
    EXPECT_EQ(Preview(), AsString(DefaultCarouselPreview()));

    // Untouched: the grid, the sizes, the edition, the count, the options, the files.
    EXPECT_EQ(U(Text(CarouselWindow, Row(1, 3))), "http://shop.test/1");
    // The size boxes keep the 37 from row 1's download.
    EXPECT_EQ(Width(), "37");
    EXPECT_EQ(U(Text(CarouselWindow, "编辑框EX_缩略图高")), "70");
    EXPECT_EQ(Int(CarouselWindow, "组合框EX_店铺版本", PropertyCurrentItem), 3);
    EXPECT_EQ(Text(CarouselWindow, "组合框EX_轮播张数", PropertyEditText), "4");
    EXPECT_TRUE(fs::exists(SlideFile(1)));
    EXPECT_TRUE(Shown(CarouselWindow, "单选框EX_样式3"));
}

// ---- Generation: checks and messages ----

struct CheckCase {
    const char* name;
    const char* count;  // written into the count box's edit text
    const char* style;  // ticked before generating, or none
    const char* message;
};

class CarouselChecks : public CarouselTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CarouselChecks, StopWithTheirMessageAndKeepTheClipboard)
{
    const auto& c = GetParam();
    // GenerateSomething leaves exactly one clipboard write, so the final check shows that a
    // stopped generation writes nothing.
    GenerateSomething();
    Rows(6);
    // Writing the edit text straight through the model allows counts that no list item offers,
    // such as 2.5 or 999999999.
    WriteUnitProperty(Unit(CarouselWindow, "组合框EX_轮播张数"), PropertyEditText, G(c.count));
    if (c.style)
        Tick(c.style);
    Generate();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::Kit);
    EXPECT_EQ(host.boxes[0].style, 0);
    EXPECT_EQ(U(host.boxes[0].title), "温馨提示 :");
    EXPECT_EQ(U(host.boxes[0].text), c.message);
    EXPECT_EQ(host.clipboardWrites.size(), 1u) << "the clipboard keeps the earlier code";
}

// The cases fix the order of the checks: 0 and 1 give kTooFew whether or not a style is ticked; 7,
// 2.5, 1.99999999 and 999999999 give kBadCount, even with no style ticked, as the last case shows;
// 2 and 6 with no style reach kNoStyle.
INSTANTIATE_TEST_SUITE_P(Messages, CarouselChecks,
                         ::testing::Values(CheckCase{"ZeroWithoutStyle", "0", nullptr, kTooFew},
                                           CheckCase{"ZeroWithStyle", "0", "选择框EX_缩略图式", kTooFew},
                                           CheckCase{"OneWithoutStyle", "1", nullptr, kTooFew},
                                           CheckCase{"OneWithStyle", "1", "选择框EX_控制柄式", kTooFew},
                                           CheckCase{"TwoWithoutStyle", "2", nullptr, kNoStyle},
                                           CheckCase{"SixWithoutStyle", "6", nullptr, kNoStyle},
                                           CheckCase{"Seven", "7", "选择框EX_控制柄式", kBadCount},
                                           CheckCase{"TwoAndAHalf", "2.5", "选择框EX_缩略图式", kBadCount},
                                           CheckCase{"JustUnderTwo", "1.99999999", "选择框EX_左右箭头式", kBadCount},
                                           CheckCase{"NineHundredMillion", "999999999", "选择框EX_缩略图式", kBadCount},
                                           CheckCase{"SevenBeforeTheStyleCheck", "7", nullptr, kBadCount}),
                         CaseName<::testing::TestParamInfo<CheckCase>>);

// ---- Generation: the code ----

TEST_F(CarouselTest, WorkedExampleOnTheThumbnailPageGivesTheWholeCodeByteForByte)
{
    Put(Row(1, 1), "http://img.test/1.jpg");
    Put(Row(2, 1), "http://img.test/2.jpg");
    Put(Row(1, 3), "http://shop.test/1");
    Put(Row(2, 3), "http://shop.test/2");
    Sizes("1920", "500");
    Count(2);
    Tick("选择框EX_缩略图式");
    bool checked = false;
    // onBox runs when the done box is shown, and at that moment the clipboard must already hold
    // the code.
    host.onBox = [&](const RecordedBox&) {
        checked = true;
        EXPECT_TRUE(host.clipboard.has_value()) << "the message says the code is already copied";
    };
    Generate();
    EXPECT_TRUE(checked);

    // Two slides at 1920 by 500 in the professional edition, with thumbnails at the default
    // height, colour and border.
    const std::string expected =
        "<div style=\"height:490px;border: none;\">\r\n"
        "    <div class=\"J_TWidget footer-more-trigger sn-simple-logo\" data-widget-config=\"{'navCls':'lumaro_nav',"
        "'contentCls':'lumaro_content','effect':'scrollx','easing':'easeOutStrong','interval':5,'circular': true,"
        "'prevBtnCls':'mall-prev','nextBtnCls':'mall-next','disableBtnCls':'disable','duration':0.5,'autoplay':true,"
        "'delay':0.1,'activeTriggerCls':'hidden'}\" data-widget-type=\"Carousel\" style=\"z-index:99;margin:0;"
        "padding:0;border:none;left:auto;top:auto;right:auto;width:950px;height:500px;\">\r\n"
        "       <div class=\"lumaro_kuang clearfix footer-more-trigger sn-simple-logo\" style=\"z-index:99;"
        "width:1920px;height:500px;margin:0;padding:0;border:0;left:-485px;top:0px;right:auto;overflow:hidden;"
        "border: none;\">\r\n"
        "   <ul class=\"lumaro_content\" style=\"border: none;z-index:30;\">\r\n"
        "      <li style=\"width:1920px;height:500px;display:block;\"><a href=\"http://shop.test/1\" "
        "target=\"_blank\"><img src=\"http://img.test/1.jpg\" /></a></li>"
        "  <li style=\"width:1920px;height:500px;display:block;\"><a href=\"http://shop.test/2\" "
        "target=\"_blank\"><img src=\"http://img.test/2.jpg\" /></a></li>  \r\n"
        "</ul>     \r\n"
        "\r\n"
        "     <div class=\"footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:100%;height:auto;margin:0;"
        "padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;border: none;\">\r\n"
        " <div class=\"\" style=\"text-align:center;padding:5px;border: \r\r\n"
        "none;width:100%\">\r\n"
        "    <img style=\"height:60px;display:inline-block;border-bottom:#00FFFF 2px solid;border-left:#00FFFF 2px "
        "solid;border-top:#00FFFF 2px solid;border-right:#00FFFF 2px solid;cursor:pointer;margin:0 5px 0 5px;\" \r\r\n"
        "src=\"http://img.test/1.jpg\" >"
        "  <img style=\"height:60px;display:inline-block;border-bottom:#00FFFF 2px solid;border-left:#00FFFF 2px "
        "solid;border-top:#00FFFF 2px solid;border-right:#00FFFF 2px solid;cursor:pointer;margin:0 5px 0 5px;\" \r\r\n"
        "src=\"http://img.test/2.jpg\" >\r\n"
        "    </div>  </div>\r\n"
        "     <div class=\"footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:100%;height:auto;margin:0;"
        "padding:0px;border:none;top:auto;left:auto;right:auto;bottom:0px;z-index:36;\">\r\n"
        "  <div \r\r\n"
        "class=\"lumaro_nav\" style=\"text-align:center;padding:5px;width:100%\">\r\n"
        "    <img style=\"height:60px;display:inline-block;border-bottom:#00FFFF 2px solid;border-left:#00FFFF 2px "
        "solid;border-top:#00FFFF 2px solid;border-right:#00FFFF 2px solid;cursor:pointer;margin:0 5px 0 5px;\" \r\r\n"
        "src=\"http://img.test/1.jpg\" >"
        "  <img style=\"height:60px;display:inline-block;border-bottom:#00FFFF 2px solid;border-left:#00FFFF 2px "
        "solid;border-top:#00FFFF 2px solid;border-right:#00FFFF 2px solid;cursor:pointer;margin:0 5px 0 5px;\" \r\r\n"
        "src=\"http://img.test/2.jpg\" >\r\n"
        "    </div>  </div> \r\n"
        "\r\n"
        "        </div>\r\n"
        "    </div>\r\n"
        "</div>";
    // Pins the literal's own size, so an edit to the expected text cannot pass unnoticed.
    EXPECT_EQ(expected.size(), 2695u);
    EXPECT_EQ(Clipboard(), expected);
    EXPECT_EQ(host.clipboardWrites.size(), 1u);
    ExpectDoneBox();
}

struct EffectCase {
    const char* name;
    const char* radio;
    const char* effect;
    const char* easing;
};

class CarouselEffects : public CarouselTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(CarouselEffects, NameTheEffectAndEasing)
{
    const auto& c = GetParam();
    Rows(2);
    Sizes("1920", "500");
    Count(2);
    Tick("选择框EX_缩略图式");
    // The effect radio is picked after the style, and the expected code differs from the defaults
    // only in effect and easing.
    Pick(c.radio);
    Generate();
    Frame f;
    f.effect = c.effect;
    f.easing = c.easing;
    f.slides = Slides(2);
    f.navigation = ThumbnailBlock(DefaultThumbnails(2));
    EXPECT_EQ(Clipboard(), CarouselCode(f));
}

// The shake effect keeps scrollx and changes only the easing to elasticBoth; the others change
// only the effect.
INSTANTIATE_TEST_SUITE_P(Effects, CarouselEffects,
                         ::testing::Values(EffectCase{"LeftRight", "单选框EX_左右轮播", "scrollx", "easeOutStrong"},
                                           EffectCase{"UpDown", "单选框EX_上下轮播", "scrolly", "easeOutStrong"},
                                           EffectCase{"Shake", "单选框EX_抖动进出", "scrollx", "elasticBoth"},
                                           EffectCase{"Fade", "单选框EX_渐变切换", "fade", "easeOutStrong"},
                                           EffectCase{"None", "单选框EX_无特效", "none", "easeOutStrong"}),
                         CaseName<::testing::TestParamInfo<EffectCase>>);

struct SizeCase {
    const char* name;
    std::int64_t edition;
    const char* width;
    const char* height;
    const char* gap;
    Frame frame;  // outer height, version width, the frame's sizes and left
    const char* itemWidth;
    const char* itemHeight;
};

class CarouselSizes : public CarouselTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CarouselSizes, FillTheFrameAndItems)
{
    const auto& c = GetParam();
    Rows(2);
    // Edition, sizes and gap vary, while the arrow style with type 2 and spacing 980 stays fixed,
    // matching the arrow block built below.
    ASSERT_TRUE(Choose(CarouselWindow, "组合框EX_店铺版本", c.edition));
    Sizes(c.width, c.height);
    Put("编辑框EX_间隙", c.gap);
    Count(2);
    Tick("选择框EX_左右箭头式");
    Generate();
    Frame f = c.frame;
    f.slides = Slides(2, c.itemWidth, c.itemHeight);
    f.navigation = ArrowBlock("980", U(ResourceDataAddress("pictures/carousel_arrow2_left.png")),
                              U(ResourceDataAddress("pictures/carousel_arrow2_right.png")));
    EXPECT_EQ(Clipboard(), CarouselCode(f));
}

Frame Sized(std::string outer, std::string version, std::string width, std::string height, std::string left)
{
    Frame f;
    f.outerHeight = std::move(outer);
    f.versionWidth = std::move(version);
    f.width = std::move(width);
    f.height = std::move(height);
    f.left = std::move(left);
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CarouselSizes,
    ::testing::Values(
        SizeCase{"ProfessionalEdition", 1, "1920", "500", "10", Sized("490", "950", "1920", "500", "-485"), "1920",
                 "500"},
        SizeCase{"BasicEdition", 2, "1920", "500", "10", Sized("490", "550", "1920", "500", "-685"), "1920", "500"},
        SizeCase{"MallEdition", 3, "1920", "500", "10", Sized("490", "990", "1920", "500", "-465"), "1920", "500"},
        SizeCase{"OddExcessKeepsTheHalf", 1, "1921", "500", "10", Sized("490", "950", "1921", "500", "-485.5"), "1921",
                 "500"},
        SizeCase{"ExactlyTheAreaWidth", 1, "950", "500", "10", Sized("490", "950", "950", "500", "-0"), "950", "500"},
        SizeCase{"NarrowMovesRightWithOneSign", 1, "750", "500", "10", Sized("490", "950", "750", "500", "100"), "750",
                 "500"},
        SizeCase{"NarrowByOneMovesRightByAHalf", 1, "949", "500", "10", Sized("490", "950", "949", "500", "0.5"), "949",
                 "500"},
        SizeCase{"EmptyHeightWithGap", 1, "1920", "", "10", Sized("-10", "950", "1920", "", "-485"), "1920", ""},
        SizeCase{"NegativeGapRaisesTheOuterHeight", 1, "1920", "500", "-15", Sized("515", "950", "1920", "500", "-485"),
                 "1920", "500"},
        SizeCase{"FractionalSizes", 1, "1000.5", "300.25", "0.25", Sized("300", "950", "1000.5", "300.25", "-25.25"),
                 "1000.5", "300.25"},
        SizeCase{"SpacesStayInTheFrameAndLeaveTheItems", 1, "1920  ", " 500　", "10",
                 Sized("490", "950", "1920  ", " 500　", "-485"), "1920", "500"},
        SizeCase{"NoNumberCountsAsZero", 1, "auto", "abc", "10", Sized("-10", "950", "auto", "abc", "475"), "auto",
                 "abc"}),
    CaseName<::testing::TestParamInfo<SizeCase>>);

TEST_F(CarouselTest, HandlePageUsesTheChosenStylesSpriteInEveryItem)
{
    Rows(3);
    Sizes("1920", "500");
    Count(3);
    Tick("选择框EX_控制柄式");
    // Style 3 makes carousel_handle3.png the sprite of every handle item, three of each kind for
    // three slides.
    Pick("单选框EX_样式3");
    Generate();
    Frame f;
    f.slides = Slides(3);
    f.navigation = HandleBlock(U(ResourceDataAddress("pictures/carousel_handle3.png")), 3);
    EXPECT_EQ(Clipboard(), CarouselCode(f));
    ExpectDoneBox();
}

TEST_F(CarouselTest, ArrowPageUsesTheStockPairOrTheUsersOwnArrows)
{
    Rows(2);
    Sizes("1920", "500");
    Count(2);
    Tick("选择框EX_左右箭头式");
    // The spacing is typed with spaces and comes out trimmed as 1000.
    Put("编辑框EX_箭头间距", " 1000 ");
    Frame f;
    f.slides = Slides(2);
    // Each stock arrow type from 1 to 3 uses its own left and right pictures, embedded as data
    // addresses.
    for (std::int64_t type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(Choose(CarouselWindow, "组合框EX_箭头类型", type));
        Generate();
        const std::string n = std::to_string(type);
        f.navigation = ArrowBlock("1000", U(ResourceDataAddress("pictures/carousel_arrow" + n + "_left.png")),
                                  U(ResourceDataAddress("pictures/carousel_arrow" + n + "_right.png")));
        EXPECT_EQ(Clipboard(), CarouselCode(f));
    }

    // Ticked: the boxes as they stand, their default texts included; the stock pair unused.
    Tick("选择框EX_自定义箭头");
    Generate();
    f.navigation = ArrowBlock("1000", "填写左箭头地址", "填写右箭头地址");
    EXPECT_EQ(Clipboard(), CarouselCode(f));
    // A leading space in a custom arrow address is kept, unlike the trimmed spacing.
    Put("编辑框EX_左箭头", " http://img.test/l.png");
    Put("编辑框EX_右箭头", "http://img.test/r.png");
    Generate();
    f.navigation = ArrowBlock("1000", " http://img.test/l.png", "http://img.test/r.png");
    EXPECT_EQ(Clipboard(), CarouselCode(f));
}

TEST(CarouselStockPictures, EveryDataAddressDecodesToAPngThatThePictureProbeMeasures)
{
    // Six handle sprites at 20 by 40 and three arrow pairs at 32 by 56, each a base64 PNG data
    // address that HttpReadFile decodes; style 0 or 7 and type 4 give empty text.
    std::vector<std::pair<TextValue, ImageSize>> addresses;
    for (int style = 1; style <= 6; ++style)
        addresses.push_back({StockHandlePicture(style), {20, 40}});
    for (int type = 1; type <= 3; ++type) {
        const auto [left, right] = StockArrowPictures(type);
        addresses.push_back({left, {32, 56}});
        addresses.push_back({right, {32, 56}});
    }
    for (const auto& [address, size] : addresses) {
        SCOPED_TRACE(address.substr(0, 40));
        EXPECT_EQ(address.rfind("data:image/png;base64,", 0), 0u);
        const ByteSet png = HttpReadFile(address);
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(AsString(png).substr(0, 8), "\x89PNG\r\n\x1A\n");
        const ImageSize measured = ProbeImageSize(png.data(), png.size());
        EXPECT_EQ(measured.width, size.width);
        EXPECT_EQ(measured.height, size.height);
    }
    EXPECT_EQ(StockHandlePicture(0), "");
    EXPECT_EQ(StockHandlePicture(7), "");
    EXPECT_EQ(StockArrowPictures(4).first, "");
}

struct ThumbnailCase {
    const char* name;
    // The texts typed into the thumbnail boxes of rows 1 and 2.
    const char* thumbnail1;
    const char* thumbnail2;
    const char* address1;  // in both lists
    const char* address2;
};

class CarouselThumbnails : public CarouselTest, public ::testing::WithParamInterface<ThumbnailCase> {};

TEST_P(CarouselThumbnails, FollowTheFirstRowsThumbnailBox)
{
    const auto& c = GetParam();
    Rows(2);
    Put(Row(1, 2), c.thumbnail1);
    Put(Row(2, 2), c.thumbnail2);
    Sizes("1920", "500");
    Count(2);
    Tick("选择框EX_缩略图式");
    Generate();
    Frame f;
    f.slides = Slides(2);
    f.navigation =
        ThumbnailBlock(Thumbnail("60", "#00FFFF", "2", c.address1) + Thumbnail("60", "#00FFFF", "2", c.address2));
    EXPECT_EQ(Clipboard(), CarouselCode(f));
}

// Row 1's thumbnail box decides for every row: when it is empty, each thumbnail uses its row's
// picture, even in a row with its own thumbnail; when it is set, each row uses its own thumbnail,
// or its picture if that box is empty. A single space counts as set.
INSTANTIATE_TEST_SUITE_P(
    Rows, CarouselThumbnails,
    ::testing::Values(ThumbnailCase{"NoneGivenUseThePictures", "", "", "http://img.test/1.jpg",
                                    "http://img.test/2.jpg"},
                      ThumbnailCase{"FirstEmptyUsesThePicturesEvenWhereGiven", "", "http://img.test/t2.jpg",
                                    "http://img.test/1.jpg", "http://img.test/2.jpg"},
                      ThumbnailCase{"BothGiven", "http://img.test/t1.jpg", "http://img.test/t2.jpg",
                                    "http://img.test/t1.jpg", "http://img.test/t2.jpg"},
                      ThumbnailCase{"FirstGivenAnEmptyRowUsesItsPicture", "http://img.test/t1.jpg", "",
                                    "http://img.test/t1.jpg", "http://img.test/2.jpg"},
                      ThumbnailCase{"SpacesAreNotEmpty", " ", "", " ", "http://img.test/2.jpg"}),
    CaseName<::testing::TestParamInfo<ThumbnailCase>>);

TEST_F(CarouselTest, ThumbnailColourAndSizesGoIntoEveryBorder)
{
    Rows(2);
    Sizes("1920", "500");
    Count(2);
    Tick("选择框EX_缩略图式");
    Put("编辑框EX_缩略图高", " 80 ");
    // Height and border come out trimmed, the border losing a full-width space; the colour
    // 0x00030201 is written lowest byte first, as #010203, and 0x00ABCDEF as #EFCDAB.
    Put("编辑框EX_缩略图边宽", " 3　");
    ASSERT_TRUE(PickColor(CarouselWindow, "颜色选择器1", 0x00030201));
    Generate();
    Frame f;
    f.slides = Slides(2);
    f.navigation = ThumbnailBlock(Thumbnail("80", "#010203", "3", "http://img.test/1.jpg") +
                                  Thumbnail("80", "#010203", "3", "http://img.test/2.jpg"));
    EXPECT_EQ(Clipboard(), CarouselCode(f));

    ASSERT_TRUE(PickColor(CarouselWindow, "颜色选择器1", 0x00ABCDEF));
    Generate();
    f.navigation = ThumbnailBlock(Thumbnail("80", "#EFCDAB", "3", "http://img.test/1.jpg") +
                                  Thumbnail("80", "#EFCDAB", "3", "http://img.test/2.jpg"));
    EXPECT_EQ(Clipboard(), CarouselCode(f));
}

TEST_F(CarouselTest, RowsAboveTheCountAreLeftOut)
{
    // All six rows have thumbnails, yet for a count of 3 only the first three rows appear in the
    // slides and the thumbnails.
    Rows(6);
    for (int k = 1; k <= 6; ++k)
        Put(Row(k, 2), "http://img.test/t" + std::to_string(k) + ".jpg");
    Sizes("1920", "500");
    Count(3);
    Tick("选择框EX_缩略图式");
    Generate();
    Frame f;
    f.slides = Slides(3);
    std::string thumbnails;
    for (int k = 1; k <= 3; ++k)
        thumbnails += Thumbnail("60", "#00FFFF", "2", "http://img.test/t" + std::to_string(k) + ".jpg");
    f.navigation = ThumbnailBlock(thumbnails);
    EXPECT_EQ(Clipboard(), CarouselCode(f));
}

// Empty rows and sizes make 98-byte items, the shortest there are: every slot is still
// found from its fixed start position, for every count and on every page.
struct ShortCase {
    const char* name;
    std::int64_t count;
    const char* style;
};

class CarouselShortItems : public CarouselTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(CarouselShortItems, StillFindEverySlot)
{
    const auto& c = GetParam();
    // An empty interval, no effect and empty sizes give an outer height of 0 - 10 = -10, a left of
    // (950 - 0) / 2 = 475, and empty items.
    Put("编辑框EX_轮播时间", "");
    Pick("单选框EX_无特效");
    Count(c.count);
    Tick(c.style);
    Generate();
    const int n = static_cast<int>(c.count);
    Frame f;
    f.outerHeight = "-10";
    f.effect = "none";
    f.interval = "";
    f.height = "";
    f.width = "";
    f.left = "475";
    // One 98-byte empty item for each slide.
    for (int k = 0; k < n; ++k)
        f.slides += Slide("", "", "", "");
    ASSERT_EQ(Slide("", "", "", "").size(), 98u);
    const std::string style = c.style;
    // The handle and arrow pages fall back to style 1 and type 2; the thumbnail page gets one
    // thumbnail with an empty address per slide.
    if (style == "选择框EX_控制柄式") {
        f.navigation = HandleBlock(U(ResourceDataAddress("pictures/carousel_handle1.png")), n);
    } else if (style == "选择框EX_左右箭头式") {
        f.navigation = ArrowBlock("980", U(ResourceDataAddress("pictures/carousel_arrow2_left.png")),
                                  U(ResourceDataAddress("pictures/carousel_arrow2_right.png")));
    } else {
        std::string thumbnails;
        for (int k = 0; k < n; ++k)
            thumbnails += Thumbnail("60", "#00FFFF", "2", "");
        f.navigation = ThumbnailBlock(thumbnails);
    }
    EXPECT_EQ(Clipboard(), CarouselCode(f));
}

// Every count from 2 to 6 on each of the three navigation pages, fifteen cases.
INSTANTIATE_TEST_SUITE_P(
    CountsAndPages, CarouselShortItems,
    ::testing::Values(
        ShortCase{"Two_Handles", 2, "选择框EX_控制柄式"}, ShortCase{"Three_Handles", 3, "选择框EX_控制柄式"},
        ShortCase{"Four_Handles", 4, "选择框EX_控制柄式"}, ShortCase{"Five_Handles", 5, "选择框EX_控制柄式"},
        ShortCase{"Six_Handles", 6, "选择框EX_控制柄式"}, ShortCase{"Two_Arrows", 2, "选择框EX_左右箭头式"},
        ShortCase{"Three_Arrows", 3, "选择框EX_左右箭头式"}, ShortCase{"Four_Arrows", 4, "选择框EX_左右箭头式"},
        ShortCase{"Five_Arrows", 5, "选择框EX_左右箭头式"}, ShortCase{"Six_Arrows", 6, "选择框EX_左右箭头式"},
        ShortCase{"Two_Thumbnails", 2, "选择框EX_缩略图式"}, ShortCase{"Three_Thumbnails", 3, "选择框EX_缩略图式"},
        ShortCase{"Four_Thumbnails", 4, "选择框EX_缩略图式"}, ShortCase{"Five_Thumbnails", 5, "选择框EX_缩略图式"},
        ShortCase{"Six_Thumbnails", 6, "选择框EX_缩略图式"}),
    CaseName<::testing::TestParamInfo<ShortCase>>);

// Values holding placeholder or slot words go into the code as they are; the template's
// own words are filled.
TEST_F(CarouselTest, ValuesThatHoldSlotWordsStayAsTheyAre)
{
    // The navigation slot's own text, typed as row 1's link.
    const std::string nav = "控制柄式  箭头式  缩略图式";
    Put(Row(1, 1), "图片单元");
    Put(Row(1, 3), nav);
    Put(Row(2, 1), "缩略图单元");
    Put(Row(2, 3), "链接地址图片地址");
    Put(Row(1, 2), "http://img.test/缩略图单元.jpg");
    Put(Row(2, 2), "缩略图地址");
    Put(Row(3, 1), "http://img.test/3.jpg");
    // The interval 图高 and the sizes 扩展 and 图宽 match template placeholder words yet come out
    // unchanged; as they are not numbers, the outer height is -10 and the left is 475.
    Put("编辑框EX_轮播时间", "图高");
    Put("编辑框EX_缩略图高", "颜色 边框");
    Put("编辑框EX_缩略图边宽", "缩略图地址");
    Sizes("扩展", "图宽");
    Count(3);
    Tick("选择框EX_缩略图式");
    Generate();

    Frame f;
    f.outerHeight = "-10";
    f.interval = "图高";
    f.height = "图宽";
    f.width = "扩展";
    f.left = "475";
    f.slides = Slide("扩展", "图宽", nav, "图片单元") + Slide("扩展", "图宽", "链接地址图片地址", "缩略图单元") +
               Slide("扩展", "图宽", "", "http://img.test/3.jpg");
    f.navigation = ThumbnailBlock(Thumbnail("颜色 边框", "#00FFFF", "缩略图地址", "http://img.test/缩略图单元.jpg") +
                                  Thumbnail("颜色 边框", "#00FFFF", "缩略图地址", "缩略图地址") +
                                  Thumbnail("颜色 边框", "#00FFFF", "缩略图地址", "http://img.test/3.jpg"));
    EXPECT_EQ(Clipboard(), CarouselCode(f));
}

TEST_F(CarouselTest, ValuesThatHoldHandleSlotWordsStayAsTheyAre)
{
    // The handle slot words, typed as a picture and as a link, stay in the slides while the handle
    // block is still filled.
    Put(Row(1, 1), "控制柄单元1");
    Put(Row(2, 3), "控制柄单元2");
    Sizes("1920", "500");
    Count(2);
    Tick("选择框EX_控制柄式");
    Generate();
    Frame f;
    f.slides = Slide("1920", "500", "", "控制柄单元1") + Slide("1920", "500", "控制柄单元2", "");
    f.navigation = HandleBlock(U(ResourceDataAddress("pictures/carousel_handle1.png")), 2);
    EXPECT_EQ(Clipboard(), CarouselCode(f));
}

}  // namespace
