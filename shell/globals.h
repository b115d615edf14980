// The program-wide state: a fixed set of globals, each owned by one window. They live
// from InitGlobals to FreeGlobals and are not reset when their window closes.
#pragma once

#include "platform/controls.h"
#include "platform/text.h"
#include "platform/value_array.h"

#include <cstdint>

using platform::ComponentRef;
using platform::TextValue;
using platform::ValueArray;

// Lists made by InitGlobals.
extern ValueArray<TextValue> SystemAvatarAddresses;  // 13 stock avatar addresses (super service banner)
extern ValueArray<TextValue> SlotAvatarAddresses;    // 8 avatar slots (super service banner)
extern ValueArray<TextValue> WangwangAccounts;       // one per Wangwang element on the banner
extern ValueArray<TextValue> LinkAddresses;          // one per link hot-spot on the banner
extern ValueArray<std::int32_t> VisitedBoxTags;      // filled address boxes of the page-visit tool
extern ValueArray<TextValue> ServiceKeyNames;        // settings keys of the service centre

// Other window state, empty at the start of the run.
extern TextValue PickedColorText;            // screen colour picker
extern std::int32_t NavColorValue;           // navigation style editor
extern TextValue NavColorText;               // navigation style editor
extern TextValue LastFavoriteLink;           // favourites-link generator
extern TextValue FavoriteCodeTemplate;       // favourites-link generator
extern TextValue FullScreenContent;          // full-screen module generator
extern std::int16_t WangwangCount;           // super service banner
extern std::int16_t LinkCount;               // super service banner
extern ComponentRef CurrentPicture;          // super service banner
extern ComponentRef CurrentLabel;            // super service banner
extern std::int32_t ServiceRowCount;         // service centre
extern ComponentRef ServiceCenterRowSource;  // service centre
extern ComponentRef ServiceCenterLastRow;    // service centre
extern std::int32_t VisitIndex;              // page-visit tool

void InitGlobals();
// Tests run many programs in one process: every global back to its start-of-run value.
void ResetGlobalsForTests();
// The end-of-run routine: releases every list and text.
void FreeGlobals();
