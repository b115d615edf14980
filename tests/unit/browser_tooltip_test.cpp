// The embedded browser's address rule and navigation, and tool tips, as the model
// decides them.
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/model.h"
#include "platform/resources.h"
#include "tests/support/test_host.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_host;

namespace {

struct AddressCase {
    const char* name;
    const char* typed;     // UTF-8
    const char* expected;  // UTF-8; nullptr: nothing loads
};

// GoogleTest calls this to print a case, so failures name the case instead of dumping its bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class BrowserAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(BrowserAddressTest, LoadsOnlyWebAddressesWithAHost)
{
    // Both text values are written in UTF-8 and turned into GBK before the rule sees them.
    const auto& c = GetParam();
    const auto address = BrowserAddress(G(c.typed));
    // The streamed message runs only when the check fails, that is, when an address came back, so
    // the dereference always has a value.
    if (c.expected == nullptr)
        EXPECT_FALSE(address.has_value()) << U(*address);
    else
        EXPECT_EQ(address, std::optional<TextValue>(G(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Loaded, BrowserAddressTest,
    testing::Values(AddressCase{"FullAddressUnchanged", "http://www.x.com/a?b=1#c", "http://www.x.com/a?b=1#c"},
                    AddressCase{"UpperCaseHttps", "HTTPS://Shop.X.com/", "HTTPS://Shop.X.com/"},
                    AddressCase{"NoSchemeGetsHttp", "www.x.com", "http://www.x.com"},
                    AddressCase{"HostPortAndPath", "localhost:8080/a", "http://localhost:8080/a"},
                    AddressCase{"BlanksAndBreaksAroundGo", " \t　www.x.com/首页 　\r\n", "http://www.x.com/首页"},
                    AddressCase{"SchemeOnlyLaterInTheAddress", "www.x.com/?to=http://y.cn",
                                "http://www.x.com/?to=http://y.cn"},
                    AddressCase{"InnerSpaceStays", "x.cn/a b", "http://x.cn/a b"},
                    AddressCase{"ChineseHostName", "http://店铺.中国/", "http://店铺.中国/"},
                    // 丂 is 81 40: its second byte is no "@" ending a user name.
                    AddressCase{"HostCharacterWithAtAsSecondByte", "http://丂", "http://丂"},
                    AddressCase{"UserAndPassword", "http://me:pw@x.cn/", "http://me:pw@x.cn/"},
                    AddressCase{"Ipv6WithPort", "http://[::1]:8080/", "http://[::1]:8080/"},
                    AddressCase{"HighestPort", "x.cn:65535", "http://x.cn:65535"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every refused case gives no address: other schemes, a missing host, a bad or out-of-range port,
// or a blank, tab or line break inside.
INSTANTIATE_TEST_SUITE_P(
    Refused, BrowserAddressTest,
    testing::Values(
        AddressCase{"Empty", "", nullptr}, AddressCase{"OnlyBlanksAndBreaks", " \t　\r\n", nullptr},
        AddressCase{"FileAddress", "file:///etc/passwd", nullptr},
        AddressCase{"FileWithoutSlashes", "file:/etc/passwd", nullptr},
        AddressCase{"Script", "javascript:alert(1)", nullptr},
        AddressCase{"DataAddress", "data:text/html,<h1>x</h1>", nullptr},
        AddressCase{"AboutPage", "about:blank", nullptr}, AddressCase{"OtherScheme", "ftp://x.cn/a", nullptr},
        AddressCase{"NoHost", "http:///a", nullptr}, AddressCase{"PortNotANumber", "x.cn:80a/", nullptr},
        AddressCase{"PortZero", "x.cn:0", nullptr}, AddressCase{"PortTooHigh", "x.cn:65536", nullptr},
        AddressCase{"SpaceInHost", "http://x y.cn/", nullptr}, AddressCase{"SignInHost", "http://x'y.cn/", nullptr},
        AddressCase{"TabInside", "http://x.cn/a\tb", nullptr}, AddressCase{"LineBreakInside", "x.cn/a\r\nb", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

extern const WindowClass BrowserWindow;

// How often the browser control's EventBrowserReady came.
int g_readyEvents = 0;

// The only handler counts the browser control's EventBrowserReady, so the tests can tell how many
// ready words reached the program.
const WindowClass BrowserWindow{"BrowserWindow", "test/browser.json", [] {
                                    return std::vector<HandlerBinding>{{"超文本浏览框1", EventBrowserReady,
                                                                        [](const EventArgs&) { ++g_readyEvents; }}};
                                }};

class BrowserControlTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        AddResource("test/browser.json", R"({
 "window": "BrowserWindow", "width": 400, "height": 300, "title": "浏览",
 "controls": [
  {"kind": "编辑框", "name": "编辑框1", "rect": [5, 5, 100, 24]},
  {"kind": "编辑框", "name": "编辑框2", "rect": [5, 35, 100, 24]},
  {"kind": "超文本浏览框", "name": "超文本浏览框1", "rect": [5, 65, 390, 230]}
 ]
})");
        Open(BrowserWindow);
        // The count is reset after Open, so any ready event raised while the window opens is not
        // counted.
        g_readyEvents = 0;
    }
    // The reference is looked up again on each call, so it names the control of whatever window is
    // open, including one opened anew.
    ComponentRef Browser() { return Unit(BrowserWindow, "超文本浏览框1"); }
};

TEST_F(BrowserControlTest, PassesCheckedAddressesOnInOrderAndDropsTheRest)
{
    // Two of the five are refused (a script and an empty text), which leaves three navigations; a
    // repeated address is passed on again.
    for (const char* typed : {" www.x.com ", "javascript:alert(1)", "", "https://y.cn/b", "www.x.com"})
        BrowserNavigate(Browser(), G(typed));
    ASSERT_EQ(host.navigations.size(), 3u);
    EXPECT_EQ(host.navigations[0].control, "超文本浏览框1");
    EXPECT_EQ(host.navigations[0].address, "http://www.x.com");
    EXPECT_EQ(host.navigations[1].address, "https://y.cn/b");
    EXPECT_EQ(host.navigations[2].address, "http://www.x.com");
}

// A browser control is busy while its host's browser is being made, and from a page
// the host says will answer later until the host says it can load again; that word
// raises EventBrowserReady once, and only for a busy control.
TEST_F(BrowserControlTest, IsBusyUntilItsHostSaysItCanLoadAgain)
{
    EXPECT_FALSE(BrowserIsBusy(Browser()));
    BrowserReady(Browser());
    EXPECT_EQ(g_readyEvents, 0) << "a control that was not busy";

    // From here one ready word clears the busy state and raises one event; the second finds the
    // control free and adds nothing, so the count goes to 1, not 2.
    BrowserBusy(Browser());  // the browser is being made
    EXPECT_TRUE(BrowserIsBusy(Browser()));
    BrowserReady(Browser());
    BrowserReady(Browser());
    EXPECT_FALSE(BrowserIsBusy(Browser()));
    EXPECT_EQ(g_readyEvents, 1);

    // A page that answers at once leaves it free; one that answers later, and only for an
    // address that is passed on, makes it busy.
    BrowserNavigate(Browser(), "www.x.com");
    EXPECT_FALSE(BrowserIsBusy(Browser()));
    host.pagesAnswerLater = true;
    // The refused address reaches no host, so even with late answers the control stays free.
    BrowserNavigate(Browser(), "javascript:alert(1)");
    EXPECT_FALSE(BrowserIsBusy(Browser()));
    BrowserNavigate(Browser(), "www.x.com");
    EXPECT_TRUE(BrowserIsBusy(Browser()));
    BrowserReady(Browser());
    EXPECT_FALSE(BrowserIsBusy(Browser()));
    EXPECT_EQ(g_readyEvents, 2);

    // A window opened anew starts free.
    BrowserBusy(Browser());
    CloseWindow(BrowserWindow);
    Open(BrowserWindow);
    EXPECT_FALSE(BrowserIsBusy(Browser()));
}

TEST_F(BrowserControlTest, ToolTipIsOnePerControlAndANewOneReplacesIt)
{
    const auto box1 = Unit(BrowserWindow, "编辑框1");
    // Fifty adds of the same tip still leave one tip, not fifty.
    for (int i = 0; i < 50; ++i)
        AddToolTip(box1, G("提示"), true, false);
    EXPECT_EQ(ToolTipOf(BrowserWindow, "编辑框1"), (ToolTip{G("提示"), true, false}));

    AddToolTip(box1, G("新的提示"), false, true);
    EXPECT_EQ(ToolTipOf(BrowserWindow, "编辑框1"), (ToolTip{G("新的提示"), false, true}));
    EXPECT_EQ(ToolTipOf(BrowserWindow, "编辑框2"), std::nullopt) << "another control keeps having none";
}

TEST_F(BrowserControlTest, ToolTipGoesWithItsWindow)
{
    AddToolTip(Unit(BrowserWindow, "编辑框1"), G("提示"), true, false);
    CloseWindow(BrowserWindow);
    Open(BrowserWindow);
    EXPECT_EQ(ToolTipOf(BrowserWindow, "编辑框1"), std::nullopt);
}

}  // namespace
