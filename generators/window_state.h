// What each window keeps from one opening to the next, outside its controls: one struct
// a window, all held in `Globals`. Each member starts at its initialiser's value; the
// state lives from InitGlobals to FreeGlobals (shell/globals.h, which make and release
// it) and is not reset when its window closes. A new window with state of its own adds
// its struct and one member of ProgramGlobals here; FreeGlobals and ResetGlobalsForTests
// reach every member without naming it.
#pragma once

#include "platform/controls.h"
#include "platform/text.h"
#include "platform/value_array.h"

#include <cstdint>

using platform::ComponentRef;
using platform::TextValue;
using platform::ValueArray;

// Full-screen module generator.
struct FullScreenModuleGlobals {
    TextValue FullScreenContent;  // the module's content from the last conversion of the code box
};

// Navigation style editor: ColorToHexText's input and output.
struct NavigationStyleGlobals {
    std::int32_t NavColorValue = 0;  // 0x00BBGGRR
    TextValue NavColorText;          // "#RRGGBB"
};

// Super customer-service banner.
struct SuperServiceModuleGlobals {
    ValueArray<TextValue> SystemAvatarAddresses;  // 13 stock avatar addresses (made by InitGlobals)
    ValueArray<TextValue> SlotAvatarAddresses;    // 8 avatar slots (made by InitGlobals)
    ValueArray<TextValue> WangwangAccounts;       // one per Wangwang element on the banner
    ValueArray<TextValue> LinkAddresses;          // one per link hot-spot on the banner
    std::int16_t WangwangCount = 0;
    std::int16_t LinkCount = 0;
    ComponentRef CurrentPicture;
    ComponentRef CurrentLabel;
};

// Favourites-link generator.
struct FavoriteLinkGlobals {
    TextValue LastFavoriteLink;
    TextValue FavoriteCodeTemplate;
};

// Customer-service centre.
struct ServiceCenterModuleGlobals {
    ValueArray<TextValue> ServiceKeyNames;  // settings keys of the fixed fields
    std::int32_t ServiceRowCount = 0;
    ComponentRef ServiceCenterRowSource;
    ComponentRef ServiceCenterLastRow;
};

// Screen colour picker.
struct ScreenColorPickerGlobals {
    TextValue PickedColorText;
};

// Page-visit tool.
struct TrafficToolGlobals {
    ValueArray<std::int32_t> VisitedBoxTags;  // the filled address boxes
    std::int32_t VisitIndex = 0;
    // A run whose visit waits for the browser keeps its period (milliseconds) here;
    // 0: no run waits.
    std::int64_t WaitingPeriod = 0;
};

struct ProgramGlobals {
    FullScreenModuleGlobals fullScreenModule;
    NavigationStyleGlobals navigationStyle;
    SuperServiceModuleGlobals superServiceModule;
    FavoriteLinkGlobals favoriteLink;
    ServiceCenterModuleGlobals serviceCenterModule;
    ScreenColorPickerGlobals screenColorPicker;
    TrafficToolGlobals trafficTool;
};

extern ProgramGlobals Globals;
