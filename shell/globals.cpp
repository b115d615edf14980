#include "shell/globals.h"

ValueArray<TextValue> SystemAvatarAddresses;
ValueArray<TextValue> SlotAvatarAddresses;
ValueArray<TextValue> WangwangAccounts;
ValueArray<TextValue> LinkAddresses;
ValueArray<std::int32_t> VisitedBoxTags;
ValueArray<TextValue> ServiceKeyNames;

TextValue PickedColorText;
std::int32_t NavColorValue = 0;
TextValue NavColorText;
TextValue LastFavoriteLink;
TextValue FavoriteCodeTemplate;
TextValue FullScreenContent;
std::int16_t WangwangCount = 0;
std::int16_t LinkCount = 0;
ComponentRef CurrentPicture;
ComponentRef CurrentLabel;
std::int32_t ServiceRowCount = 0;
ComponentRef ServiceCenterRowSource;
ComponentRef ServiceCenterLastRow;
std::int32_t VisitIndex = 0;

void InitGlobals()
{
    SystemAvatarAddresses = ValueArray<TextValue>(13);
    SlotAvatarAddresses = ValueArray<TextValue>(8);
    WangwangAccounts = {};
    LinkAddresses = {};
    VisitedBoxTags = {};
    ServiceKeyNames = {};
}

namespace {
template <typename T>
void Release(T& value)
{
    T{}.swap(value);
}
}  // namespace

void FreeGlobals()
{
    Release(PickedColorText);
    SystemAvatarAddresses.Clear();
    SlotAvatarAddresses.Clear();
    WangwangAccounts.Clear();
    LinkAddresses.Clear();
    Release(NavColorText);
    Release(LastFavoriteLink);
    Release(FavoriteCodeTemplate);
    VisitedBoxTags.Clear();
    Release(FullScreenContent);
    ServiceKeyNames.Clear();
}

void ResetGlobalsForTests()
{
    FreeGlobals();
    NavColorValue = 0;
    WangwangCount = 0;
    LinkCount = 0;
    CurrentPicture = {};
    CurrentLabel = {};
    ServiceRowCount = 0;
    ServiceCenterRowSource = {};
    ServiceCenterLastRow = {};
    VisitIndex = 0;
    InitGlobals();
}
