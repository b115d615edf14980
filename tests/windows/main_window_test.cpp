#include "generators/background_window.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "shell/main_window.h"
#include "tests/windows/window_fixture.h"

#include <set>

using namespace platform;
using namespace testing_host;

namespace {

class MainWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Open(MainWindow);
    }
};

TEST_F(MainWindowTest, ColoursTheLinkLabelsAndSetsTheIcon)
{
    for (std::int64_t tag = 1; tag <= 33; ++tag) {
        SCOPED_TRACE(tag);
        auto label = GetComponentByTag(MainWindow, tag);
        EXPECT_EQ(KindOf(label), ControlKind::Label);
        EXPECT_EQ(ReadUnitInt(label, PropertyBackColorArgb), tag <= 3 ? 0x328080FF : 0x1E80A080);
    }
    auto icon = ReadUnitBytes(Unit(MainWindow, "窗口EX1"), PropertyIcon);
    EXPECT_FALSE(icon.empty());
    EXPECT_EQ(icon, ResourceBytes("pictures/app_icon.ico"));
}

TEST_F(MainWindowTest, CategoryButtonsSwitchThePages)
{
    struct Case {
        const char* button;
        std::int64_t page;
        const char* shownControl;
    };
    const Case cases[] = {
        {"实用工具", 2, "超级按钮EX_换图址器"},
        {"装修素材", 3, "标签EX24"},
        {"装修软件", 1, "超级按钮EX__全屏模块"},
    };
    EXPECT_EQ(Int(MainWindow, "选择夹EX1", PropertyCurrentPage), 1);
    EXPECT_TRUE(Shown(MainWindow, "超级按钮EX__全屏模块"));
    EXPECT_FALSE(Shown(MainWindow, "超级按钮EX_换图址器"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Click(MainWindow, c.button);
        EXPECT_EQ(Int(MainWindow, "选择夹EX1", PropertyCurrentPage), c.page);
        EXPECT_TRUE(Shown(MainWindow, c.shownControl));
        for (const char* other : {"超级按钮EX__全屏模块", "超级按钮EX_换图址器", "标签EX24"}) {
            if (std::string_view(other) != c.shownControl) {
                EXPECT_FALSE(Shown(MainWindow, other)) << other;
            }
        }
        // The category buttons stand on the window itself, outside the pages.
        EXPECT_TRUE(Shown(MainWindow, "装修软件"));
    }
}

TEST_F(MainWindowTest, ToolButtonOpensItsWindowOnce)
{
    Click(MainWindow, "超级按钮EX__自定义背景");
    ASSERT_TRUE(IsWindowOpen(BackgroundWindow));
    EXPECT_TRUE(host.activations.empty());

    // A second click brings the same window forward; its created-handler does not run again.
    CaptionButton(BackgroundWindow, 1);  // minimise
    ASSERT_TRUE(FindOpenWindow(BackgroundWindow)->minimised);
    Click(MainWindow, "超级按钮EX__自定义背景");
    EXPECT_EQ(OpenWindows().size(), 2u);
    EXPECT_EQ(host.activations, std::vector<std::string>{"BackgroundWindow"});
    EXPECT_FALSE(FindOpenWindow(BackgroundWindow)->minimised);
    EXPECT_EQ(Items(BackgroundWindow, "组合框EX1").size(), 5u);
}

TEST_F(MainWindowTest, ButtonsUnderDevelopmentDoNothing)
{
    for (const char* button : {"超级按钮EX_开发中", "超级按钮EX_店铺"}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(HasHandler(Unit(MainWindow, button), EventClicked));
        Click(MainWindow, button);
    }
    EXPECT_EQ(OpenWindows().size(), 1u);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.openedUrls.empty());
}

TEST_F(MainWindowTest, EveryLinkLabelOpensItsOwnPageOnButtonDown)
{
    std::set<TextValue> seen;
    for (std::int64_t tag = 1; tag <= 33; ++tag) {
        SCOPED_TRACE(tag);
        auto label = GetComponentByTag(MainWindow, tag);
        FireEvent(label, EventClicked);  // a click alone opens nothing
        FireEvent(label, EventLeftButtonDown, {5, 5});
        ASSERT_EQ(host.openedUrls.size(), static_cast<std::size_t>(tag));
        const auto& url = host.openedUrls.back();
        EXPECT_TRUE(url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) << url;
        seen.insert(url);
    }
    EXPECT_EQ(seen.size(), 33u);
}

TEST_F(MainWindowTest, WangwangButtonOpensTheSellerPage)
{
    Click(MainWindow, "实用工具");
    Click(MainWindow, "超级按钮EX_在线旺旺");
    ASSERT_EQ(host.openedUrls.size(), 1u);
    const auto& url = host.openedUrls[0];
    EXPECT_EQ(url, "http://www.taobao.com/wangwang/2011_seller/wangbiantianxia/index.php?spm");
    // "http://" + a 14-byte host + the page path.
    EXPECT_EQ(FindText(url, "/wangwang/"), 22);
}

TEST_F(MainWindowTest, SettingsButtonShowsTheMenuAtTheMouse)
{
    host.mouseX = 640;
    host.mouseY = 12;
    host.menuAnswers = {std::nullopt};
    CaptionButton(MainWindow, 1);
    ASSERT_EQ(host.shownMenus.size(), 1u);
    const auto& entries = host.shownMenus[0];
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(U(entries[0].caption), "检查更新");
    EXPECT_EQ(entries[0].shortcut, "");
    EXPECT_EQ(U(entries[1].caption), "退出程序");
    EXPECT_EQ(entries[1].shortcut, "Ctrl+Q");
    EXPECT_TRUE(IsWindowOpen(MainWindow));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(MainWindowTest, CheckForUpdatesShowsTheNewsInTheSystemBox)
{
    host.menuAnswers = {0};
    CaptionButton(MainWindow, 1);
    ASSERT_EQ(host.boxes.size(), 1u);
    const auto& box = host.boxes[0];
    EXPECT_EQ(box.kind, MessageBoxKind::System);
    EXPECT_EQ(box.style, 64);
    EXPECT_EQ(box.title, "") << "the system box then shows its own title";
    EXPECT_EQ(U(box.text),
              "欢迎使用澜雀装修助手，关于软件最新动态，请到官网lanque-assistant.example查看，或者直接联系我们的线上客服"
              "（旺旺：澜雀装修助手），欢迎你对我们的软件提出建议和意见。\r\n"
              "感谢您对本软件的支持和关注，谢谢！！");
    EXPECT_TRUE(host.openedUrls.empty()) << "nothing is fetched";
}

TEST_F(MainWindowTest, QuitClosesOnlyTheMainWindow)
{
    Click(MainWindow, "超级按钮EX__自定义背景");
    host.menuAnswers = {1};
    CaptionButton(MainWindow, 1);
    EXPECT_FALSE(IsWindowOpen(MainWindow));
    EXPECT_TRUE(IsWindowOpen(BackgroundWindow));
    EXPECT_EQ(host.quitCount, 0);
    CloseWindow(BackgroundWindow);
    EXPECT_EQ(host.quitCount, 1);
}

TEST_F(MainWindowTest, MinimiseAndCloseButtonsRunTheSkinsActions)
{
    CaptionButton(MainWindow, 2);
    EXPECT_TRUE(FindOpenWindow(MainWindow)->minimised);
    EXPECT_TRUE(host.shownMenus.empty());
    CaptionButton(MainWindow, 3);
    EXPECT_FALSE(IsWindowOpen(MainWindow));
    EXPECT_EQ(host.quitCount, 1);
}

}  // namespace
