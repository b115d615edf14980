// The super customer-service banner: its layout and stock pictures, the avatar slots and
// their style fills (pictures served by a loopback server), dragging, adding and
// deleting elements, and the banner code.
#include "generators/super_service_module_window.h"
#include "generators/templates/super_service_module_templates.h"
#include "generators/window_state.h"
#include "platform/http.h"
#include "platform/image_size.h"
#include "platform/layout.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "tests/support/loopback_server.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/run_directory.h"
#include "tests/support/template_figures.h"
#include "tests/windows/window_fixture.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

const WindowClass& W = SuperServiceModuleWindow;

// ---- Avatar pictures on the loopback interface: /a1 to /a13, each its own GIF ----

ByteSet AvatarPicture(int k) { return test_support::Gif(20 + k, 10 + k); }

// AvatarServer answers /aN with AvatarPicture(N), a GIF built from 20+N and 10+N, so every stock
// slot gets distinct bytes and a picture comparison tells which avatar a slot holds. It also
// serves /base.gif for the base-picture test.
class AvatarServer : public test_support::LoopbackServer {
public:
    AvatarServer()
        : LoopbackServer([this](httplib::Server& server) {
              // matches[1] is the captured digit run after /a, so k is the avatar number the slot
              // address was given by ServeAvatars.
              server.Get(R"(/a(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
                  const int k = std::stoi(req.matches[1]);
                  {
                      // The handler runs on the server's thread while the test calls Log on its
                      // own, so both sides take logMutex_ around log_.
                      std::lock_guard lock(logMutex_);
                      log_.push_back(k);
                  }
                  // The response is the same bytes the tests later compare against with
                  // AvatarPicture(k).
                  res.set_content(test_support::AsString(AvatarPicture(k)), "image/gif");
              });
              // Any request for the base picture gets the fixed Gif(95, 15), which
              // EveryEditOfTheBaseAddressDownloadsIt compares with the preview.
              server.Get("/base.gif", [](const httplib::Request&, httplib::Response& res) {
                  res.set_content(test_support::AsString(test_support::Gif(95, 15)), "image/gif");
              });
          })
    {
    }
    // The avatars asked for, in order.
    std::vector<int> Log()
    {
        // A copy is returned under the lock, so the caller can compare it while later requests
        // keep arriving.
        std::lock_guard lock(logMutex_);
        return log_;
    }
    // Clearing lets a test count only the downloads of one step, such as the eight of a single
    // fill.
    void ClearLog()
    {
        std::lock_guard lock(logMutex_);
        log_.clear();
    }

private:
    std::mutex logMutex_;
    // Avatar numbers in arrival order; a fill of eight slots adds eight entries.
    std::vector<int> log_;
};

// ---- The code as the templates give it, typed out again ----

std::string Frame(const std::string& base)
{
    // The opening div as the generator writes it, with the base address spliced into
    // background:url(...) and a CRLF ending. Tests compare whole clipboard texts against these
    // pieces, so every byte, the double space before style included, has to match.
    return "<div data-title=\"本代码由澜雀装修助手生成\"  style=\"height:105px;width:950px;background:url(" + base +
           ");overflow:hidden;position:relative;\">\r\n";
}

// One 62 by 62 slot; top is in code coordinates, the window top minus 30, so a slot standing at 42
// is written as "12".
std::string AvatarBlock(const std::string& top, const std::string& left, const std::string& address)
{
    return "<div class=\"footer-more-trigger sn-simple-logo\" style=\"width:62px;height:62px;padding:0px;"
           "border:none;display:block;top:" +
           top + "px;left:" + left + "px;z-index:26;\"><img src=\"" + address +
           "\" width=\"62\" height=\"62\" /></a></div>\r\n";
}

// The six values a Wangwang block takes, all as text. Width and style come from the picture's
// width at generation (20 gives "62" and "2", 65 gives "115" and "1"); top and left come from the
// label.
struct Wangwang {
    std::string width, top, left, nickname, account, style;
};

// The account goes in twice and the style twice, matching the two offsets each that the Wangwang
// template figures list for 旺旺 and 风格.
std::string WangwangBlock(const Wangwang& w)
{
    return "<div class=\"footer-more-trigger sn-simple-logo\" style=\"width:" + w.width +
           "px;height:16px;padding:0px;border:none;display:block;top:" + w.top + "px;left:" + w.left +
           "px;z-index:26;\"> <span style=\"font-size:12px;color:#000000;width:46px;height:16px;\">&nbsp;" +
           w.nickname +
           "</span> <a target=\"_blank\" href=\"http://www.taobao.com/webww/ww.php?ver=3&touid=" + w.account +
           "&siteid=cntaobao&status=2&charset=utf-8\"> <img border=\"0\" "
           "src=\"http://amos.alicdn.com/online.aw?v=" +
           w.style + "&uid=" + w.account + "&site=cntaobao&s=" + w.style +
           "&charset=utf-8\" alt=\"点这里给我发消息\" /></a></div>\r\n";
}

// A 60 by 30 hot spot over the banner. Its top is the window top minus 30, so a hot spot at 35 is
// written as "5".
std::string LinkBlock(const std::string& top, const std::string& left, const std::string& address)
{
    return "<div class=\"footer-more-trigger sn-simple-logo\" \r\r\n"
           "style=\"width:60px;height:30px;padding:0px;border:none;display:block;top:" +
           top + "px;left:" + left + "px;z-index:26;\"><a href=\"" + address +
           "\" target=\"_blank\"><img \r\r\n"
           "src=\"http://a.tbcdn.cn/s.gif\" width=\"60\" height=\"30\" /></a></div>\r\n";
}

// Every generated code ends with this, closing the frame.
const std::string kEnd = "</div>";

// Parameterised cases print as their name.
template <typename Case>
requires requires(const Case& c) { c.name; }
// The requires clause limits this PrintTo to case structs with a name member; gtest finds it by
// lookup when it prints a parameter.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SuperServiceTest : public WindowTest {
protected:
    // The random script is installed before Open, so every number the window draws in these tests
    // comes from random.
    void SetUp() override
    {
        WindowTest::SetUp();
        SetRandomNumberScriptForTests(&random);
        Open(W);
    }
    void TearDown() override
    {
        // The pointer is cleared before the fixture, and with it random, is destroyed, so nothing
        // later reaches a dead script.
        SetRandomNumberScriptForTests(nullptr);
        WindowTest::TearDown();
    }

    // The stock avatars served by the loopback server instead, so that requests count.
    void ServeAvatars(AvatarServer& server)
    {
        // Indices 1 to 13, as the window's list counts; all thirteen addresses are replaced so
        // each download reaches the server and shows up in its log.
        for (int k = 1; k <= 13; ++k)
            Globals.superServiceModule.SystemAvatarAddresses[k] = server.Url("/a" + std::to_string(k));
    }

    // Being ASSERTs inside void helpers, a failed input ends only the helper, not the calling
    // test.
    void Nickname(std::string_view utf8) { ASSERT_TRUE(Type(W, "编辑框EX_昵称", G(utf8))); }
    void Account(std::string_view utf8) { ASSERT_TRUE(Type(W, "编辑框EX_账号", G(utf8))); }
    void LinkAddress(std::string_view utf8) { ASSERT_TRUE(Type(W, "编辑框EX_链接地址", G(utf8))); }
    void Base(std::string_view utf8) { ASSERT_TRUE(Type(W, "编辑框EX_底图", G(utf8))); }
    // Add reads whichever inputs the mode radios currently show, Wangwang or link.
    void Add() { ASSERT_TRUE(Click(W, "按钮EX_添加")); }
    void Delete() { ASSERT_TRUE(Click(W, "按钮EX_删除")); }
    void Generate() { ASSERT_TRUE(Click(W, "按钮EX_生成代码")); }
    // r is queued before the toggle because switching the check on fills the slots and draws one
    // number (bounds 1 to 7). The checked state is then asserted as 1.
    void TemplateOn(std::int64_t r)
    {
        random.results.push_back(r);
        ASSERT_TRUE(Toggle(W, "选择框EX_系统头像"));
        ASSERT_EQ(Int(W, "选择框EX_系统头像", PropertyChecked), 1);
    }
    void TemplateOff()
    {
        // Switching off draws nothing, so nothing is queued.
        ASSERT_TRUE(Toggle(W, "选择框EX_系统头像"));
        ASSERT_EQ(Int(W, "选择框EX_系统头像", PropertyChecked), 0);
    }
    void AddWangwang(std::string_view nickname, std::string_view account)
    {
        Nickname(nickname);
        Account(account);
        Add();
    }
    // After adding, 风格2 is picked so the inputs return to Wangwang mode with the default style,
    // and later AddWangwang calls are unaffected.
    void AddLink(std::string_view address)
    {
        ASSERT_TRUE(PickRadio(W, "单选框EX_链接"));
        LinkAddress(address);
        Add();
        // Either style radio switches the inputs back; 风格2 keeps the default picture width of 20.
        ASSERT_TRUE(PickRadio(W, "单选框EX_风格2"));
    }
    // Reads an integer property of the control that carries tag.
    std::int64_t At(std::int64_t tag, PropertyIndex p) { return ReadUnitInt(Tagged(W, tag), p); }
    // A never-written clipboard gives a marker text, so a comparison fails with readable output
    // instead of dereferencing an empty optional.
    std::string Clipboard() { return host.clipboard ? U(*host.clipboard) : std::string("(never set)"); }
    // Tests compare this count before and after, to show that added elements really leave the
    // window.
    std::size_t ControlCount() { return FindOpenWindow(W)->controls.size(); }

    // Results are queued in random.results; each draw's bounds are recorded in random.calls.
    RandomNumberScript random;
    test_support::ShortHttpLimits shortLimits_;
};

// ---- Templates ----

using test_support::TemplateFigures;

// Each template text is checked against its recorded figures: length, line starts, placeholder
// offsets, word counts, hosts and ending.
class BannerTemplates : public ::testing::TestWithParam<TemplateFigures> {};

TEST_P(BannerTemplates, HaveTheirFigures) { test_support::ExpectFigures(GetParam()); }

// A placeholder listed with two offsets, such as 旺旺 at 313 and 424, occurs twice, and both places
// get the value.
INSTANTIATE_TEST_SUITE_P(
    Banner, BannerTemplates,
    ::testing::Values(TemplateFigures{.name = "Frame",
                                      .text = kBannerFrameTemplate,
                                      .length = 139,
                                      .lineStarts = {1},
                                      .endsWithLineBreak = true,
                                      .placeholders = {{"底图地址", {92}}},
                                      .wordCounts = {{"http://", 0}},
                                      .ending = "\">\r\n"},
                      TemplateFigures{.name = "Avatar",
                                      .text = kBannerAvatarTemplate,
                                      .length = 207,
                                      .lineStarts = {1},
                                      .placeholders = {{"顶边", {121}}, {"左边", {133}}, {"头像地址", {163}}},
                                      .wordCounts = {{"http://", 0}},
                                      .ending = "/></a></div>"},
                      TemplateFigures{.name = "Wangwang",
                                      .text = kBannerWangwangTemplate,
                                      .length = 499,
                                      .lineStarts = {1},
                                      .placeholders = {{"宽度", {62}},
                                                       {"顶边", {123}},
                                                       {"左边", {135}},
                                                       {"昵称", {229}},
                                                       {"旺旺", {313, 424}},
                                                       {"风格", {415, 445}}},
                                      .hosts = {"www.taobao.com", "amos.alicdn.com"}},
                      TemplateFigures{.name = "Link",
                                      .text = kBannerLinkTemplate,
                                      .length = 263,
                                      .lineStarts = {1, 52, 199},
                                      // "\r\r\n" at bytes 49 and 196.
                                      .doubleReturnLines = {1, 2},
                                      .placeholders = {{"顶边", {124}}, {"左边", {136}}, {"链接地址", {165}}},
                                      .hosts = {"a.tbcdn.cn"}}),
    test_support::FiguresName);

// The frame template without its final two-character line break measures 137, the Frame figure's
// 139 minus two.
TEST(BannerTexts, HaveTheirLengths)
{
    EXPECT_EQ(GetTextLength("www.taobao.com"), 14);
    EXPECT_EQ(GetTextLength("amos.alicdn.com"), 15);
    EXPECT_EQ(GetTextLength("a.tbcdn.cn"), 10);
    EXPECT_EQ(GetTextLength(Utf8ToGbk(kBannerFrameTemplate.substr(0, kBannerFrameTemplate.size() - 2))), 137);
    EXPECT_EQ(GetTextLength(Utf8ToGbk(kBannerNoWangwang)), 24);
    EXPECT_EQ(GetTextLength(Utf8ToGbk(kBannerCodeCopied)), 108);
    EXPECT_EQ(GetTextLength(Utf8ToGbk(kBannerHelp)), 575);
}

// ---- Opening ----

TEST_F(SuperServiceTest, OpensWithItsLayoutState)
{
    // The layout's size and position are fixed; the name list pins down the control order,
    // Expected below pins places and flags.
    const WindowDefinition& def = LayoutOf(W);
    EXPECT_EQ(def.width, 950);
    EXPECT_EQ(def.height, 250);
    EXPECT_EQ(def.position, (std::optional<std::pair<std::int64_t, std::int64_t>>{{50, 50}}));
    const std::vector<std::string> order{
        "图片框EX_底图",     "图片框EX_头像",       "标签EX_昵称",     "标签EX14",       "编辑框EX_底图",
        "选择框EX_系统头像", "标签EX_提示",         "分组框EX1",       "单选框EX_美女",  "单选框EX_帅哥",
        "单选框EX_男女",     "单选框EX_自定义头像", "标签EX15",        "单选框EX_风格1", "图片框EX_风格1",
        "单选框EX_风格2",    "图片框EX_风格2",      "单选框EX_链接",   "图片框EX_链接",  "标签EX_客服昵称",
        "编辑框EX_昵称",     "编辑框EX_链接地址",   "标签EX_旺旺账号", "编辑框EX_账号",  "按钮EX_添加",
        "按钮EX_删除",       "按钮EX_使用说明",     "按钮EX_生成代码", "窗口EX1"};
    std::vector<std::string> names;
    for (const auto& c : def.controls)
        names.push_back(c.name);
    EXPECT_EQ(names, order);

    // The tag as the layout text (empty where none is set), the place, and three flags per
    // control.
    struct Expected {
        const char* name;
        const char* tag;
        std::int64_t left, top;
        bool shown, disabled, checked;
    };
    // Slot 1 starts hidden and disabled at 290,42. The three previews are shown but disabled. The
    // link address box shares 478,207 with the nickname box, and only one of the two is shown.
    for (const Expected& e : {
             Expected{"图片框EX_头像", "31", 290, 42, false, true, false},
             Expected{"标签EX_昵称", "100", 290, 105, false, false, false},
             Expected{"分组框EX1", "", 560, 169, false, false, false},
             Expected{"单选框EX_美女", "", 568, 171, false, false, true},
             Expected{"单选框EX_帅哥", "", 655, 171, false, false, false},
             Expected{"单选框EX_男女", "", 742, 171, false, false, false},
             Expected{"单选框EX_自定义头像", "", 829, 171, false, false, false},
             Expected{"标签EX_提示", "", 560, 171, true, false, false},
             Expected{"单选框EX_风格1", "", 80, 207, true, false, false},
             Expected{"图片框EX_风格1", "0", 141, 208, true, true, false},
             Expected{"单选框EX_风格2", "", 223, 207, true, false, true},
             Expected{"图片框EX_风格2", "50", 284, 207, true, true, false},
             Expected{"单选框EX_链接", "", 321, 207, true, false, false},
             Expected{"图片框EX_链接", "70", 357, 207, true, true, false},
             Expected{"编辑框EX_昵称", "11", 478, 207, true, false, false},
             Expected{"编辑框EX_链接地址", "18", 478, 207, false, false, false},
             Expected{"编辑框EX_账号", "21", 613, 207, true, false, false},
         }) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(U(Text(W, e.name, PropertyTag)), e.tag);
        EXPECT_EQ(Int(W, e.name, PropertyLeft), e.left);
        EXPECT_EQ(Int(W, e.name, PropertyTop), e.top);
        EXPECT_EQ(Shown(W, e.name), e.shown);
        EXPECT_EQ(Int(W, e.name, PropertyDisabled) != 0, e.disabled);
        EXPECT_EQ(Int(W, e.name, PropertyChecked) != 0, e.checked);
    }
    EXPECT_EQ(U(Text(W, "标签EX_客服昵称", PropertyCaption)), "客服昵称：");
    EXPECT_EQ(U(Text(W, "标签EX_提示", PropertyCaption)),
              "提示：可自定义制作一张精美的背景底图替换即可，亦可做全屏哦！");
    // The template check starts off, so the style group and slot 1 are hidden and the hint label
    // shows.
    EXPECT_EQ(Int(W, "选择框EX_系统头像", PropertyChecked), 0);
    // The base box holds the stock banner, and the preview shows it.
    EXPECT_EQ(Text(W, "编辑框EX_底图"), ResourceDataAddress(kStockBannerPicture));
    EXPECT_EQ(ReadUnitBytes(Unit(W, "图片框EX_底图"), PropertyPicture), ResourceBytes(kStockBannerPicture));

    // There are no elements yet. Index k of the stock list holds stock picture k-1, because the
    // resource array counts from zero and the list from one.
    EXPECT_EQ(Globals.superServiceModule.WangwangCount, 0);
    EXPECT_EQ(Globals.superServiceModule.LinkCount, 0);
    ASSERT_EQ(Globals.superServiceModule.SystemAvatarAddresses.Count(), 13);
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(Globals.superServiceModule.SystemAvatarAddresses[k],
                  ResourceDataAddress(kStockAvatarPictures[static_cast<std::size_t>(k - 1)]));
}

// The stock pictures are ours, as data addresses: they need no network and measure as
// the boxes and the code expect.
TEST_F(SuperServiceTest, StockPicturesAreDataAddressesOfPicturesOfTheirSize)
{
    struct Stock {
        TextValue address;
        const char* type;
        std::int64_t width, height;
    };
    // The base box's text is the stock banner, 950 by 105 like the banner itself; each of the
    // thirteen avatars is a 62 by 62 PNG.
    std::vector<Stock> stock{{Text(W, "编辑框EX_底图"), "data:image/jpeg;base64,", 950, 105}};
    for (int k = 1; k <= 13; ++k)
        stock.push_back({Globals.superServiceModule.SystemAvatarAddresses[k], "data:image/png;base64,", 62, 62});
    for (const Stock& s : stock) {
        SCOPED_TRACE(s.address.substr(0, 40));
        // A result of 1 puts the type at the first character, so this checks a prefix; the help
        // test uses greater than zero for anywhere in the text.
        EXPECT_EQ(FindText(s.address, s.type), 1);
        const ByteSet picture = HttpReadFile(s.address);
        // Width and height are probed from the bytes the address decodes to, not read from the
        // address text.
        const ImageSize size = ProbeImageSize(picture.data(), picture.size());
        EXPECT_EQ(size.width, s.width);
        EXPECT_EQ(size.height, s.height);
    }
    // The stock banner stays under 12 KiB.
    EXPECT_LT(ResourceBytes(kStockBannerPicture).size(), 12u * 1024);

    // The previews of what 添加 places.
    struct Preview {
        const char* name;
        std::int64_t width, height;
    };
    // The three previews show what 添加 places: the two Wangwang styles and the link hot spot.
    for (const Preview& p :
         {Preview{"图片框EX_风格1", 77, 19}, Preview{"图片框EX_风格2", 16, 16}, Preview{"图片框EX_链接", 60, 20}}) {
        SCOPED_TRACE(p.name);
        const ByteSet picture = ReadUnitBytes(Unit(W, p.name), PropertyPicture);
        const ImageSize size = ProbeImageSize(picture.data(), picture.size());
        EXPECT_EQ(size.width, p.width);
        EXPECT_EQ(size.height, p.height);
    }
}

TEST_F(SuperServiceTest, HelpShowsTheKitBox)
{
    ASSERT_TRUE(Click(W, "按钮EX_使用说明"));
    // One click gives exactly one box.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::Kit);
    EXPECT_EQ(host.boxes[0].style, 0);
    EXPECT_EQ(U(host.boxes[0].title), "使用说明 :");
    // The length matches kBannerHelp in BannerTexts, so the box shows the whole help text.
    EXPECT_EQ(GetTextLength(host.boxes[0].text), 575);
    EXPECT_EQ(FindText(host.boxes[0].text, G("本工具可用于制作通栏超级客服模块")), 1);
    EXPECT_GT(FindText(host.boxes[0].text, G("950×105PX；")), 0);
}

// A window closed with elements on its banner and opened again starts empty, as its
// controls do; the avatar slots keep their addresses.
TEST_F(SuperServiceTest, AReopenedWindowStartsWithoutElements)
{
    // The controls at opening, to compare after the reopen.
    const std::size_t atStart = ControlCount();
    AddWangwang("a", "b");
    AddLink("http://l/");
    // With a Wangwang, a link and the template on, copies 32 to 38, picture 51, hot spot 71 and
    // label 101 exist; after the reopen, one of each kind is checked to be gone.
    TemplateOn(2);
    // Unlike the counters and lists, the slot addresses survive the close.
    const TextValue slot1 = Globals.superServiceModule.SlotAvatarAddresses[1];
    CloseWindow(W);
    ASSERT_FALSE(IsWindowOpen(W));
    Open(W);
    EXPECT_EQ(Globals.superServiceModule.WangwangCount, 0);
    EXPECT_EQ(Globals.superServiceModule.LinkCount, 0);
    EXPECT_TRUE(Globals.superServiceModule.WangwangAccounts.Empty());
    EXPECT_TRUE(Globals.superServiceModule.LinkAddresses.Empty());
    EXPECT_EQ(ControlCount(), atStart);
    for (std::int64_t tag : {32, 51, 71, 101})
        EXPECT_TRUE(Tagged(W, tag).IsNull()) << tag;
    EXPECT_EQ(Globals.superServiceModule.SlotAvatarAddresses[1], slot1);
}

// ---- Base picture ----

TEST_F(SuperServiceTest, EveryEditOfTheBaseAddressDownloadsIt)
{
    AvatarServer server;
    // url is the loopback address of /base.gif; its two shorter prefixes still reach the same
    // server.
    const std::string url = server.Url("/base.gif");
    // Typed one character at a time: a download after each.
    for (std::size_t cut : {2u, 1u, 0u})
        Base(url.substr(0, url.size() - cut));
    // The two cut addresses reach the server at unknown paths. So three requests arrive, but only
    // the full address asks for /base.gif, and the preview then holds its bytes.
    EXPECT_EQ(server.AllRequests(), 3);
    EXPECT_EQ(server.Requests("/base.gif"), 1);
    EXPECT_EQ(ReadUnitBytes(Unit(W, "图片框EX_底图"), PropertyPicture), test_support::Gif(95, 15));

    struct Unread {
        const char* name;
        std::string address;
    };
    // A refused port, a file address and an empty text each leave the preview empty, rather than
    // keeping the picture before.
    for (const Unread& u :
         {Unread{"dead port", "http://127.0.0.1:" + std::to_string(test_support::DeadPort()) + "/b.jpg"},
          Unread{"local file", "file:///etc/passwd"}, Unread{"empty", ""}}) {
        SCOPED_TRACE(u.name);
        Base(u.address);
        EXPECT_TRUE(ReadUnitBytes(Unit(W, "图片框EX_底图"), PropertyPicture).empty());
    }
}

// ---- Avatar template and style fills ----

TEST_F(SuperServiceTest, TheTemplateMakesSevenSlotsAndFillsThemAsBeauties)
{
    AvatarServer server;
    ServeAvatars(server);
    PickRadio(W, "单选框EX_风格2");  // nothing to do with the avatars
    // Drawn number 3 fills the slots from avatar 3 upward, wrapping after 7: 3,4,5,6,7,1,2,3.
    TemplateOn(3);
    EXPECT_TRUE(Shown(W, "分组框EX1"));
    EXPECT_FALSE(Shown(W, "标签EX_提示"));
    EXPECT_TRUE(Shown(W, "图片框EX_头像"));
    // The lefts step by 72 inside each group and by 110 between groups, for example 506 to 616 and
    // 688 to 798.
    const std::int64_t lefts[] = {290, 362, 434, 506, 616, 688, 798, 870};
    for (std::int64_t i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        // Slot i carries tag 30+i. Slot 1 is 图片框EX_头像 itself, made visible; the seven others are
        // copies. All eight are disabled after the fill.
        const ComponentRef slot = Tagged(W, 30 + i);
        ASSERT_FALSE(slot.IsNull());
        EXPECT_EQ(ReadUnitInt(slot, PropertyLeft), lefts[i - 1]);
        EXPECT_EQ(ReadUnitInt(slot, PropertyTop), 42);
        EXPECT_EQ(ReadUnitInt(slot, PropertyVisible), 1);
        EXPECT_EQ(ReadUnitInt(slot, PropertyDisabled), 1);
    }
    EXPECT_EQ(server.Log(), (std::vector<int>{3, 4, 5, 6, 7, 1, 2, 3}));
    // One fill means one draw, bounded 1 to 7.
    EXPECT_EQ(random.calls, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 7}}));

    // Off: the copies go; slot 1 hides with its picture, place and addresses.
    TemplateOff();
    // Switching off removes copies 32 to 38 and hides slot 1.
    for (std::int64_t tag = 32; tag <= 38; ++tag)
        EXPECT_TRUE(Tagged(W, tag).IsNull()) << tag;
    EXPECT_FALSE(Shown(W, "图片框EX_头像"));
    EXPECT_FALSE(Shown(W, "分组框EX1"));
    EXPECT_TRUE(Shown(W, "标签EX_提示"));
    // Slot 1 keeps the picture of avatar 3 and stays disabled; slot 6 still holds the /a1 address
    // from the fill.
    EXPECT_EQ(ReadUnitBytes(Unit(W, "图片框EX_头像"), PropertyPicture), AvatarPicture(3));
    EXPECT_EQ(Int(W, "图片框EX_头像", PropertyDisabled), 1);
    EXPECT_EQ(Globals.superServiceModule.SlotAvatarAddresses[6], server.Url("/a1"));
}

// radio is the style radio picked, r the queued draw, and bounds what the window must ask the
// script for.
struct FillCase {
    const char* name;
    const char* radio;
    std::int64_t r;
    std::pair<std::int64_t, std::int64_t> bounds;
    std::vector<int> avatars;  // slots 1 to 8
};

class SuperServiceFills : public SuperServiceTest, public ::testing::WithParamInterface<FillCase> {};

// The template goes on, and custom avatars enable the slots. The log is cleared and r is queued,
// so the log and the last draw belong only to the style radio's fill.
TEST_P(SuperServiceFills, FillTheSlotsInOrderFromTheDrawnNumber)
{
    const FillCase& c = GetParam();
    AvatarServer server;
    ServeAvatars(server);
    TemplateOn(1);
    ASSERT_TRUE(PickRadio(W, "单选框EX_自定义头像"));  // the fill disables them again
    server.ClearLog();
    random.results.push_back(c.r);
    ASSERT_TRUE(PickRadio(W, c.radio));
    EXPECT_EQ(random.calls.back(), c.bounds);
    EXPECT_EQ(server.Log(), c.avatars);
    for (std::int64_t i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        // k is the avatar expected in slot i. Its picture bytes, stored address and disabled state
        // are each checked.
        const int k = c.avatars[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(ReadUnitBytes(Tagged(W, 30 + i), PropertyPicture), AvatarPicture(k));
        EXPECT_EQ(Globals.superServiceModule.SlotAvatarAddresses[i], server.Url("/a" + std::to_string(k)));
        EXPECT_EQ(At(30 + i, PropertyDisabled), 1);
    }
}

// Beauties draw from 1 to 7 and cycle over 1 to 7. Handsome draws from 8 to 12 but cycles over 8
// to 13, so r=12 gives 12,13,8,9,10,11,12,13. Mixed draws from 1 to 5, and its orders are listed
// case by case.
INSTANTIATE_TEST_SUITE_P(
    Styles, SuperServiceFills,
    ::testing::Values(FillCase{"BeautiesFrom3", "单选框EX_美女", 3, {1, 7}, {3, 4, 5, 6, 7, 1, 2, 3}},
                      FillCase{"BeautiesFrom1", "单选框EX_美女", 1, {1, 7}, {1, 2, 3, 4, 5, 6, 7, 1}},
                      FillCase{"BeautiesFrom7", "单选框EX_美女", 7, {1, 7}, {7, 1, 2, 3, 4, 5, 6, 7}},
                      FillCase{"HandsomeFrom12", "单选框EX_帅哥", 12, {8, 12}, {12, 13, 8, 9, 10, 11, 12, 13}},
                      FillCase{"HandsomeFrom8", "单选框EX_帅哥", 8, {8, 12}, {8, 9, 10, 11, 12, 13, 8, 9}},
                      FillCase{"Mixed1", "单选框EX_男女", 1, {1, 5}, {2, 9, 4, 11, 6, 13, 1, 8}},
                      FillCase{"Mixed2", "单选框EX_男女", 2, {1, 5}, {3, 10, 5, 12, 7, 8, 2, 9}},
                      FillCase{"Mixed3", "单选框EX_男女", 3, {1, 5}, {4, 11, 6, 13, 1, 8, 3, 10}},
                      FillCase{"Mixed4", "单选框EX_男女", 4, {1, 5}, {5, 12, 7, 8, 2, 9, 4, 11}},
                      FillCase{"Mixed5", "单选框EX_男女", 5, {1, 5}, {6, 13, 1, 8, 3, 10, 5, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting the check again fills by the beauties' rule whatever the radios show.
TEST_F(SuperServiceTest, SettingTheCheckAgainFillsAsBeautiesWhateverRadioShows)
{
    AvatarServer server;
    ServeAvatars(server);
    TemplateOn(1);
    // Queued for the handsome fill that picking 帅哥 starts.
    random.results.push_back(10);
    ASSERT_TRUE(PickRadio(W, "单选框EX_帅哥"));
    TemplateOff();
    server.ClearLog();
    // Setting the check again draws from 1 to 7 and fills 2,3,4,5,6,7,1,2, while 帅哥 stays checked
    // and 美女 unchecked.
    TemplateOn(2);
    EXPECT_EQ(random.calls.back(), (std::pair<std::int64_t, std::int64_t>{1, 7}));
    EXPECT_EQ(server.Log(), (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(Int(W, "单选框EX_帅哥", PropertyChecked), 1);
    EXPECT_EQ(Int(W, "单选框EX_美女", PropertyChecked), 0);
}

TEST_F(SuperServiceTest, TheCheckedStyleRadioClickedAgainFillsAgain)
{
    AvatarServer server;
    ServeAvatars(server);
    // The fill from 6 leaves 美女 checked; clicking it again draws and fills anew, so the log holds
    // both fills, sixteen downloads.
    TemplateOn(6);
    ASSERT_EQ(Int(W, "单选框EX_美女", PropertyChecked), 1);
    random.results.push_back(2);
    ASSERT_TRUE(PickRadio(W, "单选框EX_美女"));
    EXPECT_EQ(random.calls, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 7}, {1, 7}}));
    EXPECT_EQ(server.Log(), (std::vector<int>{6, 7, 1, 2, 3, 4, 5, 6, 2, 3, 4, 5, 6, 7, 1, 2}));
}

TEST_F(SuperServiceTest, StyleRadiosAreOutOfReachWhileTheTemplateIsOff)
{
    // The style group is hidden while the check is off, so none of its radios can be picked, and
    // nothing is drawn.
    for (const char* radio : {"单选框EX_美女", "单选框EX_帅哥", "单选框EX_男女", "单选框EX_自定义头像"})
        EXPECT_FALSE(PickRadio(W, radio)) << radio;
    EXPECT_TRUE(random.calls.empty());
}

// Measured: one fill, eight downloads on the user-interface thread.
TEST_F(SuperServiceTest, AFillTakesLittleTimeFromLoopbackAndFromADeadPort)
{
    using Clock = std::chrono::steady_clock;
    AvatarServer server;
    ServeAvatars(server);
    // The timed span is the whole toggle, the draw and all eight loopback downloads included.
    auto start = Clock::now();
    TemplateOn(1);
    const auto loopback = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_LT(loopback.count(), 1000);

    const std::string dead = "http://127.0.0.1:" + std::to_string(test_support::DeadPort()) + "/a";
    // All thirteen addresses point at a port with no listener. The fill must still end within a
    // second, and it leaves slot 1 without a picture.
    for (int k = 1; k <= 13; ++k)
        Globals.superServiceModule.SystemAvatarAddresses[k] = dead;
    start = Clock::now();
    ASSERT_TRUE(PickRadio(W, "单选框EX_美女"));
    const auto refused = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_LT(refused.count(), 1000);
    EXPECT_TRUE(ReadUnitBytes(Tagged(W, 31), PropertyPicture).empty());
    // The printed times are for the log only; the checks are the EXPECT_LT above.
    std::printf("[ measured ] fill of 8 slots: loopback %lld ms, dead port %lld ms\n",
                static_cast<long long>(loopback.count()), static_cast<long long>(refused.count()));
}

// ---- Changing one avatar ----

TEST_F(SuperServiceTest, ADoubleClickNeedsCustomAvatarsAndAsksForTheAddress)
{
    AvatarServer server;
    ServeAvatars(server);
    // The fill leaves every slot disabled, so the double-click below is refused.
    TemplateOn(1);
    EXPECT_FALSE(DoubleClick(Tagged(W, 33))) << "disabled after the fill";
    EXPECT_TRUE(host.inputs.empty());

    // Custom avatars enable all eight slots, tags 31 to 38.
    ASSERT_TRUE(PickRadio(W, "单选框EX_自定义头像"));
    for (std::int64_t tag = 31; tag <= 38; ++tag)
        EXPECT_EQ(At(tag, PropertyDisabled), 0) << tag;

    // Cancelled: the address stays and its picture is downloaded again.
    server.ClearLog();
    // A nullopt answer stands for a cancelled box; the box opens with the slot's current address
    // as its initial text.
    host.inputAnswers = {std::nullopt};
    ASSERT_TRUE(DoubleClick(Tagged(W, 33)));
    ASSERT_EQ(host.inputs.size(), 1u);
    EXPECT_EQ(U(host.inputs[0].prompt), "请输入空间图片地址：");
    EXPECT_EQ(U(host.inputs[0].title), "更改头像 ：");
    EXPECT_EQ(host.inputs[0].initial, server.Url("/a3"));
    EXPECT_EQ(Globals.superServiceModule.SlotAvatarAddresses[3], server.Url("/a3"));
    // Even when cancelled, the slot's picture is fetched once more.
    EXPECT_EQ(server.Log(), std::vector<int>{3});

    // An empty answer empties the address and the picture.
    host.inputAnswers = {TextValue{}};
    // An empty answer clears both the stored address and the picture of slot 3.
    ASSERT_TRUE(DoubleClick(Tagged(W, 33)));
    EXPECT_EQ(Globals.superServiceModule.SlotAvatarAddresses[3], "");
    EXPECT_TRUE(ReadUnitBytes(Tagged(W, 33), PropertyPicture).empty());

    // A new address shows and goes into the code.
    host.inputAnswers = {server.Url("/a12")};
    // Tag 38 is slot 8, at left 870.
    ASSERT_TRUE(DoubleClick(Tagged(W, 38)));
    EXPECT_EQ(ReadUnitBytes(Tagged(W, 38), PropertyPicture), AvatarPicture(12));
    // A Wangwang is added because generating without one only shows a message.
    AddWangwang("n", "a");
    Generate();
    // Slot 8 is written at code top 12 (42 minus 30) with its new address. Slot 3 still appears
    // with an empty address, because all eight avatars are written while the check is set.
    EXPECT_NE(Clipboard().find(AvatarBlock("12", "870", server.Url("/a12"))), std::string::npos);
    EXPECT_NE(Clipboard().find(AvatarBlock("12", "434", "")), std::string::npos);

    // The next fill disables the slots again.
    ASSERT_TRUE(PickRadio(W, "单选框EX_男女"));
    EXPECT_FALSE(DoubleClick(Tagged(W, 31)));
}

// ---- Dragging ----

struct DragCase {
    const char* name;
    bool avatars;  // the template on, slots enabled
    int wangwang;  // elements added first
    int links;
    // pressed is the tag the button goes down on; move is the one offset the host applies; after
    // lists the places expected, partner included.
    std::int64_t pressed;  // tag
    std::pair<std::int64_t, std::int64_t> move;
    struct Place {
        std::int64_t tag, left, top;
    };
    std::vector<Place> after;
};

class SuperServiceDrags : public SuperServiceTest, public ::testing::WithParamInterface<DragCase> {};

// Elements are built, one move is queued and the button goes down on the tagged control. The host
// must record exactly one drag on that control, and the listed places are then checked.
TEST_P(SuperServiceDrags, HoldTheTopInItsBoundsAndBringThePartner)
{
    const DragCase& c = GetParam();
    // After a fill the slots are disabled, and a disabled slot is not dragged, so custom avatars
    // are picked first.
    if (c.avatars) {
        TemplateOn(1);
        ASSERT_TRUE(PickRadio(W, "单选框EX_自定义头像"));
    }
    for (int n = 0; n < c.wangwang; ++n)
        AddWangwang("n", "a");
    for (int m = 0; m < c.links; ++m)
        AddLink("http://l/");
    host.dragMoves = {c.move};
    ASSERT_TRUE(LeftButtonDown(Tagged(W, c.pressed)));
    EXPECT_EQ(host.drags, std::vector<ComponentRef>{Tagged(W, c.pressed)});
    for (const auto& p : c.after) {
        SCOPED_TRACE(p.tag);
        EXPECT_EQ(At(p.tag, PropertyLeft), p.left);
        EXPECT_EQ(At(p.tag, PropertyTop), p.top);
    }
}

// Avatar slot 1 at 42 moved up 92 would reach -50 and stops at 30; slot 5 moved down 900 stops at
// 130. A label at 105 moved down 95 stops at 115, and its picture follows at the label's left plus
// 44 (300 gives 344). Dragging a picture puts its label 44 to the left. Hot spots start at 35 and
// stop between 30 and 115. Left is never clamped, so -200 stays. Only the pressed element and its
// own partner move; hot spot 71 stays at 0,35.
INSTANTIATE_TEST_SUITE_P(
    Elements, SuperServiceDrags,
    ::testing::Values(
        DragCase{"AvatarAboveTheBannerStopsAt30", true, 0, 0, 31, {0, -92}, {{31, 290, 30}}},
        DragCase{"AvatarFarBelowStopsAt130", true, 0, 0, 35, {5, 900}, {{35, 621, 130}}},
        DragCase{"AvatarInsideStaysWhereDropped", true, 0, 0, 38, {-20, 50}, {{38, 850, 92}}},
        DragCase{
            "LabelTo200StopsAt115AndPullsItsPicture", false, 1, 0, 101, {10, 95}, {{101, 300, 115}, {51, 344, 115}}},
        DragCase{"PictureDraggedPullsItsLabelTo44Left", false, 2, 0, 52, {-100, -20}, {{52, 304, 85}, {102, 260, 85}}},
        DragCase{"LabelAboveTheBannerStopsAt30", false, 1, 0, 101, {0, -100}, {{101, 290, 30}, {51, 334, 30}}},
        DragCase{"HotSpotAboveStopsAt30", false, 0, 1, 71, {40, -100}, {{71, 40, 30}}},
        DragCase{"HotSpotBelowStopsAt115", false, 0, 2, 72, {0, 500}, {{72, 0, 115}, {71, 0, 35}}},
        DragCase{"LeftIsNotHeld", false, 0, 1, 71, {-200, 0}, {{71, -200, 35}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SuperServiceTest, PreviewsAndHiddenSourcesCannotBeDragged)
{
    // The previews are disabled, while the nickname label and slot 1 are hidden; none of them
    // starts a drag.
    for (const char* name : {"图片框EX_风格1", "图片框EX_风格2", "图片框EX_链接", "标签EX_昵称", "图片框EX_头像"})
        EXPECT_FALSE(LeftButtonDown(W, name)) << name;
    EXPECT_TRUE(host.drags.empty());
}

// After slot 1 has been dragged, setting the check again lays the copies out from its
// new place.
TEST_F(SuperServiceTest, NewCopiesFollowSlotOnesNewPlace)
{
    TemplateOn(1);
    ASSERT_TRUE(PickRadio(W, "单选框EX_自定义头像"));
    // Slot 1 moves by 10,20 to 300,62. With the check set again, the copies keep the 72 and 110
    // gaps from there, at top 62.
    host.dragMoves = {{10, 20}};
    ASSERT_TRUE(LeftButtonDown(Tagged(W, 31)));
    TemplateOff();
    TemplateOn(1);
    const std::int64_t lefts[] = {300, 372, 444, 516, 626, 698, 808, 880};
    for (std::int64_t i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(30 + i, PropertyLeft), lefts[i - 1]);
        EXPECT_EQ(At(30 + i, PropertyTop), 62);
    }
}

// A close asked for while the drag runs waits for the handler: it still finds the
// dragged control's partner.
TEST_F(SuperServiceTest, ACloseDuringADragClosesAfterTheHandler)
{
    AddWangwang("n", "a");
    bool openDuringDrag = false;
    host.dragMoves = {{0, 200}};
    // onDrag runs inside the drag handler. The close asked for there is held back, so the window
    // is still open inside the handler and closed once it returns, with no fatal error.
    host.onDrag = [&](ComponentRef) {
        CloseWindow(W);
        openDuringDrag = IsWindowOpen(W);
    };
    ASSERT_TRUE(LeftButtonDown(Tagged(W, 101)));
    EXPECT_TRUE(openDuringDrag);
    EXPECT_FALSE(IsWindowOpen(W));
    EXPECT_TRUE(host.fatalErrors.empty());
}

// ---- Input mode ----

TEST_F(SuperServiceTest, TheModeRadiosSwitchBetweenWangwangAndLinkInputs)
{
    ASSERT_TRUE(PickRadio(W, "单选框EX_链接"));
    // In link mode the caption changes to the link prompt, and only the link address box is shown
    // among the inputs.
    EXPECT_EQ(U(Text(W, "标签EX_客服昵称", PropertyCaption)), "链接地址：");
    EXPECT_TRUE(Shown(W, "编辑框EX_链接地址"));
    for (const char* hidden : {"标签EX_旺旺账号", "编辑框EX_昵称", "编辑框EX_账号"})
        EXPECT_FALSE(Shown(W, hidden)) << hidden;
    for (const char* radio : {"单选框EX_风格1", "单选框EX_风格2"}) {
        SCOPED_TRACE(radio);
        // Link mode is picked again before each style radio, so each radio is shown to switch back
        // by itself.
        ASSERT_TRUE(PickRadio(W, "单选框EX_链接"));
        ASSERT_TRUE(PickRadio(W, radio));
        EXPECT_EQ(U(Text(W, "标签EX_客服昵称", PropertyCaption)), "客服昵称：");
        EXPECT_FALSE(Shown(W, "编辑框EX_链接地址"));
        for (const char* shown : {"标签EX_旺旺账号", "编辑框EX_昵称", "编辑框EX_账号"})
            EXPECT_TRUE(Shown(W, shown)) << shown;
    }
}

// ---- Adding and deleting ----

TEST_F(SuperServiceTest, WangwangElementsStandInTheRowThenAtTheLeftEdge)
{
    // The first eight labels take the slot lefts; the ninth and tenth stand at left 0. Each
    // picture stands 42 to the right of its label, both at top 105, with width 20 under the
    // default 风格2.
    const std::int64_t lefts[] = {290, 362, 434, 506, 616, 688, 798, 870, 0, 0};
    for (int n = 1; n <= 10; ++n) {
        AddWangwang("客服" + std::to_string(n), "acc" + std::to_string(n));
        SCOPED_TRACE(n);
        // Wangwang n uses label tag 100+n and picture tag 50+n.
        const ComponentRef label = Tagged(W, 100 + n);
        const ComponentRef picture = Tagged(W, 50 + n);
        ASSERT_EQ(KindOf(label), ControlKind::Label);
        ASSERT_EQ(KindOf(picture), ControlKind::PictureBox);
        EXPECT_EQ(ReadUnitInt(label, PropertyLeft), lefts[n - 1]);
        EXPECT_EQ(ReadUnitInt(picture, PropertyLeft), lefts[n - 1] + 42);
        EXPECT_EQ(ReadUnitInt(label, PropertyTop), 105);
        EXPECT_EQ(ReadUnitInt(picture, PropertyTop), 105);
        EXPECT_EQ(U(ReadUnitText(label, PropertyCaption)), "客服" + std::to_string(n));
        EXPECT_EQ(ReadUnitInt(label, PropertyVisible), 1);
        EXPECT_EQ(ReadUnitInt(picture, PropertyVisible), 1);
        EXPECT_EQ(ReadUnitInt(picture, PropertyDisabled), 0);
        EXPECT_EQ(ReadUnitInt(picture, PropertyWidth), 20);
        EXPECT_EQ(Globals.superServiceModule.WangwangAccounts[n], "acc" + std::to_string(n));
    }
    EXPECT_EQ(Globals.superServiceModule.WangwangCount, 10);
    EXPECT_EQ(Globals.superServiceModule.WangwangAccounts.Count(), 10);
}

TEST_F(SuperServiceTest, LinksStartAtTheBannersCornerWithTheirAddress)
{
    AddLink("http://shop.example.com/a");
    AddLink("");
    // Every hot spot is placed at 0,35, so two links stack on one another.
    for (std::int64_t tag : {71, 72}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(At(tag, PropertyLeft), 0);
        EXPECT_EQ(At(tag, PropertyTop), 35);
        EXPECT_EQ(At(tag, PropertyDisabled), 0);
        EXPECT_EQ(At(tag, PropertyVisible), 1);
        EXPECT_EQ(KindOf(Tagged(W, tag)), ControlKind::PictureBox);
    }
    EXPECT_EQ(Globals.superServiceModule.LinkCount, 2);
    EXPECT_EQ(Globals.superServiceModule.LinkAddresses.Count(), 2);
    EXPECT_EQ(Globals.superServiceModule.LinkAddresses[1], "http://shop.example.com/a");
    EXPECT_EQ(Globals.superServiceModule.LinkAddresses[2], "");
    EXPECT_EQ(Globals.superServiceModule.WangwangCount, 0);
}

TEST_F(SuperServiceTest, DeleteRemovesTheLastOfBothKinds)
{
    const std::size_t atStart = ControlCount();
    Delete();  // nothing there: nothing happens
    EXPECT_EQ(ControlCount(), atStart);

    for (const char* account : {"a", "b", "c"})
        AddWangwang("n", account);
    AddLink("http://one/");
    // One Delete removes the last Wangwang (picture 53, label 103) and the last link (71)
    // together, with no message.
    Delete();
    EXPECT_EQ(Globals.superServiceModule.WangwangCount, 2);
    EXPECT_EQ(Globals.superServiceModule.LinkCount, 0);
    for (std::int64_t gone : {53, 103, 71})
        EXPECT_TRUE(Tagged(W, gone).IsNull()) << gone;
    EXPECT_FALSE(Tagged(W, 52).IsNull());
    EXPECT_TRUE(host.boxes.empty());

    AddLink("http://two/");
    // The re-added link takes number 1 again, and the address list shrinks with the count.
    EXPECT_FALSE(Tagged(W, 71).IsNull()) << "numbered 1 again";
    EXPECT_EQ(Globals.superServiceModule.LinkAddresses.Count(), 1);
    EXPECT_EQ(Globals.superServiceModule.LinkAddresses[1], "http://two/");

    // The next element takes the place of the deleted one, dropping its account.
    AddWangwang("n", "d");
    // The account list keeps a and b, and d takes index 3 in place of c.
    EXPECT_EQ(std::vector<TextValue>(Globals.superServiceModule.WangwangAccounts.begin(),
                                     Globals.superServiceModule.WangwangAccounts.end()),
              (std::vector<TextValue>{"a", "b", "d"}));
    Generate();
    const std::string code = Clipboard();
    // Each account is searched as touid=x& so that a short account cannot match other text in the
    // code.
    for (const char* account : {"touid=a&", "touid=b&", "touid=d&"})
        EXPECT_NE(code.find(account), std::string::npos) << account;
    EXPECT_EQ(code.find("touid=c&"), std::string::npos);
}

// ---- Generating ----

TEST_F(SuperServiceTest, TheWorkedExample)
{
    // The one Wangwang's label stands at 290,105, which becomes top "78" (105 minus 27) and left
    // "290"; the default picture width 20 gives width "62" and style "2".
    Base("http://img.example.com/banner.jpg");
    AddWangwang("客服小美", "lanque_shop");
    Generate();
    const std::string expected = Frame("http://img.example.com/banner.jpg") +
                                 WangwangBlock({"62", "78", "290", "客服小美", "lanque_shop", "2"}) + kEnd;
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(*host.clipboard, G(expected));
    // The whole copied code measures 678.
    EXPECT_EQ(GetTextLength(*host.clipboard), 678);

    // After the copy, one box shows kBannerCodeCopied.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, MessageBoxKind::Kit);
    EXPECT_EQ(host.boxes[0].style, 64);
    EXPECT_EQ(U(host.boxes[0].title), "提示 :");
    EXPECT_EQ(host.boxes[0].text, G(kBannerCodeCopied));

    // Nothing changed: the same code again.
    Generate();
    // Both writes are equal, since generation reads only the window's current state.
    EXPECT_EQ(host.clipboardWrites, (std::vector<TextValue>{G(expected), G(expected)}));
}

TEST_F(SuperServiceTest, WithoutWangwangOnlyAMessageShows)
{
    // The clipboard is written directly first, so any write by the window would show in
    // clipboardWrites.
    SetClipboardText("earlier");
    Generate();
    AddLink("http://l/");
    TemplateOn(1);
    // A link and the avatars are present but still no Wangwang, and again only the message shows.
    Generate();
    ASSERT_EQ(host.boxes.size(), 2u);
    for (const RecordedBox& box : host.boxes) {
        EXPECT_EQ(box.kind, MessageBoxKind::Kit);
        EXPECT_EQ(box.style, 64);
        EXPECT_EQ(U(box.title), "提示 :");
        EXPECT_EQ(U(box.text), "亲尚未添加旺旺，请添加！");
    }
    // Only the test's own write is recorded; neither generation touched the clipboard.
    EXPECT_EQ(host.clipboardWrites, std::vector<TextValue>{"earlier"});
}

// The style follows the picture's width at generation, not the radios.
TEST_F(SuperServiceTest, TheStyleFollowsThePicturesWidth)
{
    // The base text need not be reachable: the frame takes it as typed.
    Base("B");
    ASSERT_TRUE(PickRadio(W, "单选框EX_风格1"));
    AddWangwang("一", "x");
    // Under 风格1 the added picture is 65 wide.
    EXPECT_EQ(At(51, PropertyWidth), 65);
    ASSERT_TRUE(PickRadio(W, "单选框EX_风格2"));
    AddWangwang("二", "y");
    ASSERT_TRUE(PickRadio(W, "单选框EX_风格1"));
    // Picking 风格1 again before generating leaves the second element at "62" and "2", because each
    // block reads its own picture's width.
    Generate();
    EXPECT_EQ(Clipboard(), Frame("B") + WangwangBlock({"115", "78", "290", "一", "x", "1"}) +
                               WangwangBlock({"62", "78", "362", "二", "y", "2"}) + kEnd);
}

// Avatars only while the check is set, always all eight; blocks in the order of adding;
// places read live after drags.
TEST_F(SuperServiceTest, TheCodeHoldsEveryElementWhereItStands)
{
    AvatarServer server;
    ServeAvatars(server);
    Base("http://img.example.com/b.jpg");
    TemplateOn(2);
    // On then off removes the copies, so the code below holds no avatars, though the slot
    // addresses remain.
    TemplateOff();
    AddLink("http://shop/1");
    AddWangwang("甲", "ja");
    AddWangwang("乙", "yi");
    AddLink("http://shop/2");
    // Three moves, used one per button press in order.
    host.dragMoves = {{100, -30}, {-50, 40}, {3, 3}};
    ASSERT_TRUE(LeftButtonDown(Tagged(W, 102)));  // label 2 to 462,75; picture to 506,75
    ASSERT_TRUE(LeftButtonDown(Tagged(W, 71)));   // hot-spot 1 to -50,75
    ASSERT_TRUE(LeftButtonDown(Tagged(W, 51)));   // picture 1 to 335,108; label to 291,108
    Generate();
    // Label 1 at 108 gives top 81 and label 2 at 75 gives 48; lefts come from the labels, 291 and
    // 462.
    const std::string wangwang =
        WangwangBlock({"62", "81", "291", "甲", "ja", "2"}) + WangwangBlock({"62", "48", "462", "乙", "yi", "2"});
    // Hot spot 1 at 75 gives top 45; hot spot 2, never dragged, stays at 35 and gives 5.
    const std::string links = LinkBlock("45", "-50", "http://shop/1") + LinkBlock("5", "0", "http://shop/2");
    // The order is frame, Wangwang blocks in adding order, link blocks in adding order, then the
    // end; adding the kinds interleaved does not mix them.
    EXPECT_EQ(Clipboard(), Frame("http://img.example.com/b.jpg") + wangwang + links + kEnd);

    // The fill from 5 puts all eight avatars between the frame and the Wangwang blocks.
    TemplateOn(5);
    Generate();
    std::string avatars;
    const int ks[] = {5, 6, 7, 1, 2, 3, 4, 5};
    const char* lefts[] = {"290", "362", "434", "506", "616", "688", "798", "870"};
    for (int i = 0; i < 8; ++i)
        avatars += AvatarBlock("12", lefts[i], server.Url("/a" + std::to_string(ks[i])));
    EXPECT_EQ(Clipboard(), Frame("http://img.example.com/b.jpg") + avatars + wangwang + links + kEnd);
}

// Empty inputs leave their places empty.
TEST_F(SuperServiceTest, EmptyInputsLeaveTheirPlacesEmpty)
{
    Base("");
    AddWangwang("", "");
    AddLink("");
    Generate();
    // Empty texts go in as empty places; the element places are unchanged.
    EXPECT_EQ(Clipboard(),
              Frame("") + WangwangBlock({"62", "78", "290", "", "", "2"}) + LinkBlock("5", "0", "") + kEnd);
}

// Placeholder words in the values are inserted as they are: every place gets its own value.
TEST_F(SuperServiceTest, PlaceholderWordsInValuesStayAsTyped)
{
    Base("底图地址");
    AddWangwang("旺旺风格😀", "风格旺旺");
    AddLink("顶边左边");
    Generate();
    // Placeholder words inside the values are not replaced again, and the emoji goes through to
    // the code.
    EXPECT_EQ(Clipboard(), Frame("底图地址") + WangwangBlock({"62", "78", "290", "旺旺风格😀", "风格旺旺", "2"}) +
                               LinkBlock("5", "0", "顶边左边") + kEnd);
    // The label's caption keeps the nickname, emoji included.
    EXPECT_EQ(U(ReadUnitText(Tagged(W, 101), PropertyCaption)), "旺旺风格😀");
}

// ---- The element limits ----

TEST_F(SuperServiceTest, AddRefusesThe20thWangwangAndThe30thLink)
{
    AvatarServer server;
    ServeAvatars(server);
    // The fill from 4 makes the code below start with avatars 4,5,6,7,1,2,3,4.
    TemplateOn(4);
    for (int n = 1; n <= 19; ++n)
        AddWangwang("n" + std::to_string(n), "a" + std::to_string(n));
    for (int m = 1; m <= 29; ++m)
        AddLink("http://l/" + std::to_string(m));
    // Nineteen Wangwang and twenty-nine links are accepted without a message.
    ASSERT_TRUE(host.boxes.empty());
    const std::size_t full = ControlCount();

    // The twentieth Wangwang and the thirtieth link are each refused with their own box, and
    // nothing is added.
    AddWangwang("n20", "a20");
    AddLink("http://l/30");
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(U(host.boxes[0].text), "亲，旺旺最多只能添加19个！");
    EXPECT_EQ(U(host.boxes[1].text), "亲，链接最多只能添加29个！");
    for (const RecordedBox& box : host.boxes) {
        EXPECT_EQ(box.kind, MessageBoxKind::Kit);
        EXPECT_EQ(box.style, 64);
        EXPECT_EQ(U(box.title), "提示 :");
    }
    EXPECT_EQ(Globals.superServiceModule.WangwangCount, 19);
    EXPECT_EQ(Globals.superServiceModule.LinkCount, 29);
    EXPECT_EQ(Globals.superServiceModule.WangwangAccounts.Count(), 19);
    EXPECT_EQ(Globals.superServiceModule.LinkAddresses.Count(), 29);
    EXPECT_EQ(ControlCount(), full);
    // Every tag still names one control of its kind.
    EXPECT_EQ(KindOf(GetComponentByTag(W, 69)), ControlKind::PictureBox);
    EXPECT_EQ(KindOf(GetComponentByTag(W, 70)), ControlKind::PictureBox);
    EXPECT_EQ(Tagged(W, 70), Unit(W, "图片框EX_链接"));
    EXPECT_EQ(Tagged(W, 100), Unit(W, "标签EX_昵称"));

    host.boxes.clear();
    Generate();
    // The base was never edited, so the frame holds the stock banner's data address.
    std::string expected = Frame(U(ResourceDataAddress(kStockBannerPicture)));
    const int ks[] = {4, 5, 6, 7, 1, 2, 3, 4};
    const char* lefts[] = {"290", "362", "434", "506", "616", "688", "798", "870"};
    for (int i = 0; i < 8; ++i)
        expected += AvatarBlock("12", lefts[i], server.Url("/a" + std::to_string(ks[i])));
    // Labels after the eighth stand at left 0, as in the row test.
    const char* labelLefts[] = {"290", "362", "434", "506", "616", "688", "798", "870"};
    for (int n = 1; n <= 19; ++n)
        expected += WangwangBlock(
            {"62", "78", n <= 8 ? labelLefts[n - 1] : "0", "n" + std::to_string(n), "a" + std::to_string(n), "2"});
    for (int m = 1; m <= 29; ++m)
        expected += LinkBlock("5", "0", "http://l/" + std::to_string(m));
    EXPECT_EQ(Clipboard(), expected + kEnd);

    // Deleting all of them is safe too.
    for (int round = 0; round < 29; ++round)
        Delete();
    // The first nineteen Deletes each remove a Wangwang and a link; the last ten remove only
    // links, and a Delete with no Wangwang left still removes the last link.
    EXPECT_EQ(Globals.superServiceModule.WangwangCount, 0);
    EXPECT_EQ(Globals.superServiceModule.LinkCount, 0);
    EXPECT_TRUE(host.fatalErrors.empty());
}

// Measured: rounds of filling the banner and emptying it leave the model as it was.
TEST_F(SuperServiceTest, RoundsOfAddingAndDeletingLeaveNothingBehind)
{
    // The second number in /proc/self/statm is the resident page count.
    auto residentKb = [] {
        std::ifstream statm("/proc/self/statm");
        long pages = 0, resident = 0;
        statm >> pages >> resident;
        return resident * 4;  // 4 KiB pages
    };
    // A round adds both full lists, then deletes twenty-nine times, which empties both kinds.
    auto round = [&] {
        for (int n = 0; n < 19; ++n)
            AddWangwang("n", "a");
        for (int m = 0; m < 29; ++m)
            AddLink("http://l/");
        for (int k = 0; k < 29; ++k)
            Delete();
    };
    const std::size_t atStart = ControlCount();
    round();  // the first round grows the lists to their size
    // Measured after the first round, so the growth of the lists to full size is not counted.
    const long before = residentKb();
    for (int i = 1; i < 50; ++i)
        round();
    const long after = residentKb();
    EXPECT_EQ(ControlCount(), atStart);
    EXPECT_EQ(Globals.superServiceModule.WangwangCount, 0);
    EXPECT_EQ(Globals.superServiceModule.LinkCount, 0);
    std::printf("[ measured ] 50 rounds of 19 Wangwang + 29 links added and deleted: resident %ld KiB -> %ld KiB\n",
                before, after);
#if !defined(__SANITIZE_ADDRESS__)
    // The growth over 49 rounds must stay under 1024 KiB; the check is left out under
    // AddressSanitizer, which changes how memory is held.
    EXPECT_LT(after - before, 1024) << "resident memory grew";
#endif
}

}  // namespace
