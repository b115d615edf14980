/*
 * Builds the main window's class and its event wiring. Handlers binds the window's creation, the
 * caption button, three page buttons, two menu items, one button per tool window and one left
 * click per link label. On creation, InitMainWindow tints the 33 link labels and sets the window
 * icon. MainWindow carries Handlers as its handler source, and the news message and seller page
 * address are also used from outside this file.
 */
#include "shell/main_window.h"

#include "generators/window_support.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "shell/tool_windows.h"

#include <array>
#include <string_view>

using namespace platform;

namespace {

// Must match the entries of kLinkLabels and the label tags 1 to 33 that InitMainWindow walks.
constexpr std::int64_t kLinkLabelCount = 33;

// Site of the maker and contacts shown in the news message: a reserved domain and the
// program's own Wangwang name, so the message points nobody at someone else's account.
constexpr std::string_view kMakerSite = "lanque-assistant.example";
constexpr std::string_view kMakerContacts = "旺旺：澜雀装修助手";

// Both views point at string literals, so capturing `address` by value in a handler stays valid
// for the whole run.
struct LinkLabel {
    std::string_view control;
    std::string_view address;
};

// One fixed page per link label of the material page, in tag order.
constexpr std::array<LinkLabel, kLinkLabelCount> kLinkLabels{{
    {"标签EX1", "https://www.hao123.com/sucai"},
    {"标签EX3", "https://bbs.paidai.com/"},
    {"标签EX4", "https://hao.shejidaren.com/"},
    {"标签EX2", "https://www.58pic.com/"},
    {"标签EX5", "https://www.nipic.com/"},
    {"标签EX6", "http://www.daimg.com/"},
    {"标签EX7", "https://www.ooopic.com/"},
    {"标签EX8", "https://www.lanrentuku.com/"},
    {"标签EX9", "https://huaban.com/"},
    {"标签EX10", "https://www.tooopen.com/"},
    {"标签EX11", "https://sc.chinaz.com/"},
    {"标签EX12", "http://www.uzi8.com/"},
    {"标签EX13", "http://www.ewsucai.com/"},
    {"标签EX23", "https://xue.taobao.com/"},
    {"标签EX21", "https://bbs.taobao.com/"},
    {"标签EX19", "https://wenku.baidu.com/search?word=%E6%B7%98%E5%AE%9D%E4%BB%A3%E7%A0%81%E5%A4%A7%E5%85%A8"},
    {"标签EX17", "https://www.mb5u.com/jscode/"},
    {"标签EX15", "http://www.lanrenzhijia.com/"},
    {"标签EX22", "https://www.kaitao.cn/zhuangxiu/"},
    {"标签EX20", "https://www.mycodes.net/"},
    {"标签EX18", "http://www.sanjiaoli.com/mianfei/"},
    {"标签EX16", "https://download.csdn.net/"},
    {"标签EX14", "https://www.cssmoban.com/"},
    {"标签EX33", "https://www.shijue.me/"},
    {"标签EX31", "https://www.sj33.cn/"},
    {"标签EX29", "https://www.3lian.com/"},
    {"标签EX27", "http://www.68ps.com/"},
    {"标签EX25", "https://www.zbj.com/"},
    {"标签EX32", "http://www.logoshijie.com/"},
    {"标签EX30", "http://font.chinaz.com/"},
    {"标签EX28", "https://www.ui.cn/"},
    {"标签EX26", "https://www.51zxw.net/"},
    {"标签EX24", "https://bbs.taobao.com/catalog/424025.htm"},
}};

constexpr WindowControls ui{MainWindow};

void InitMainWindow(const EventArgs&)
{
    for (std::int64_t tag = 1; tag <= kLinkLabelCount; ++tag) {
        auto label = ui.ByTag(tag, ControlKind::Label);
        // Tags 1 to 3 get 0xFF8080 with 50, all the others 0x80A080 with 30. Read as 0x00BBGGRR,
        // 0xFF8080 is blue 0xFF, green 0x80, red 0x80.
        auto argb = tag < 4 ? ArgbFromBgr(0xFF8080, 50) : ArgbFromBgr(0x80A080, 30);
        WriteUnitProperty(label, PropertyBackColorArgb, argb);
    }
    WriteUnitProperty(ui.Unit("窗口EX1"), PropertyIcon, ResourceBytes("pictures/app_icon.ico"));
}

void ShowSettingsMenu(const EventArgs& args)
{
    // The menu opens only when args.a is 1; any other value of the caption-button event is
    // ignored.
    if (args.a != 1)
        return;
    // The popup appears where the mouse is when the event is handled.
    auto x = GetMouseX();
    auto y = GetMouseY();
    ShowPopupMenu(MainWindow, "设置", x, y);
}

// Pages 1, 2 and 3 go with the buttons 装修软件, 实用工具 and 装修素材.
void ShowPage(std::int64_t page) { WriteUnitProperty(ui.Unit("选择夹EX1"), PropertyCurrentPage, page); }

void ShowNewsMessage(const EventArgs&) { ShowMessageBox(MainWindowNewsMessage(), StyleInformation, ""); }

void CloseMainWindow(const EventArgs&) { DestroyUnit(MainWindow); }

std::vector<HandlerBinding> Handlers()
{
    // The empty control name carries the window-created handler.
    std::vector<HandlerBinding> h{
        {"", EventWindowCreated, InitMainWindow},
        {"窗口EX1", EventCaptionButtonClicked, ShowSettingsMenu},
        {"装修软件", EventClicked, [](const EventArgs&) { ShowPage(1); }},
        {"实用工具", EventClicked, [](const EventArgs&) { ShowPage(2); }},
        {"装修素材", EventClicked, [](const EventArgs&) { ShowPage(3); }},
        {"超级按钮EX_在线旺旺", EventClicked, [](const EventArgs&) { OpenUrl(WangwangSellerPageAddress()); }},
        {"检查更新", EventMenuSelected, ShowNewsMessage},
        {"退出程序", EventMenuSelected, CloseMainWindow},
    };
    for (const auto& tool : ToolWindows()) {
        // The pointer is copied into the lambda because `tool` refers into the range only for this
        // loop iteration.
        const WindowClass* window = tool.window;
        h.push_back({std::string(tool.button), EventClicked, [window](const EventArgs&) { LoadWindow(*window); }});
    }
    // Each label gets its own handler, bound to the left button going down rather than to a click.
    for (const auto& link : kLinkLabels) {
        std::string_view address = link.address;
        h.push_back(
            {std::string(link.control), EventLeftButtonDown, [address](const EventArgs&) { OpenUrl(address); }});
    }
    return h;
}

}  // namespace

// The window's name, its layout resource and the function that builds its handler list.
const WindowClass MainWindow{"MainWindow", "layouts/main_window.json", Handlers};

TextValue MainWindowNewsMessage()
{
    // The _gbk literals are converted at the call. kMakerSite is ASCII and passes as is, since
    // ASCII bytes are the same in GBK. kMakerContacts is a plain UTF-8 view, so it needs
    // Utf8ToGbk.
    return JoinTexts({"欢迎使用澜雀装修助手，关于软件最新动态，请到官网"_gbk, kMakerSite,
                      "查看，或者直接联系我们的线上客服（"_gbk, Utf8ToGbk(kMakerContacts),
                      "），欢迎你对我们的软件提出建议和意见。\r\n感谢您对本软件的支持和关注，谢谢！！"_gbk});
}

TextValue WangwangSellerPageAddress()
{
    // The address is all ASCII, so it is already valid program text.
    return "http://www.taobao.com/wangwang/2011_seller/wangbiantianxia/index.php?spm";
}
