/*
 * Holds the fixed table that pairs each tool button of the main window with the window class that
 * button opens. Callers get a read-only span over one static array.
 */
#include "shell/tool_windows.h"

#include "generators/background_window.h"
#include "generators/carousel_window.h"
#include "generators/favorite_link_window.h"
#include "generators/full_screen_module_window.h"
#include "generators/navigation_style_window.h"
#include "generators/service_center_module_window.h"
#include "generators/shop_footer_window.h"
#include "generators/side_module_window.h"
#include "generators/super_service_module_window.h"
#include "utilities/image_address_replacer_window.h"
#include "utilities/screen_color_picker_window.h"
#include "utilities/traffic_tool_window.h"

#include <array>

std::span<const ToolWindow> ToolWindows()
{
    // A function-local static is built once, on the first call, and C++ makes that start-up
    // thread-safe. The array's type is deduced as std::array<ToolWindow, 12>, and its rows keep
    // the order written here.
    static const std::array kTools{
        ToolWindow{"超级按钮EX__全屏模块", &FullScreenModuleWindow},
        ToolWindow{"超级按钮EX__全屏轮播", &CarouselWindow},
        ToolWindow{"超级按钮EX__侧边模块", &SideModuleWindow},
        ToolWindow{"超级按钮EX__自定义背景", &BackgroundWindow},
        ToolWindow{"超级按钮EX_换图址器", &ImageAddressReplacerWindow},
        ToolWindow{"超级按钮EX_屏幕取色", &ScreenColorPickerWindow},
        ToolWindow{"超级按钮EX_店铺收藏", &FavoriteLinkWindow},
        ToolWindow{"超级按钮EX__店铺尾页模块", &ShopFooterWindow},
        ToolWindow{"超级按钮EX__客服中心模块", &ServiceCenterModuleWindow},
        ToolWindow{"超级按钮EX_刷流量", &TrafficToolWindow},
        ToolWindow{"超级按钮EX__导航CSS样式", &NavigationStyleWindow},
        ToolWindow{"超级按钮EX__超级客服模块", &SuperServiceModuleWindow},
    };
    // The span views the static array itself, so it stays valid after this call returns.
    return kTools;
}
