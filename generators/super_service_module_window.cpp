#include "generators/super_service_module_window.h"

#include "generators/templates/super_service_module_templates.h"
#include "generators/window_state.h"
#include "generators/window_support.h"
#include "platform/fill.h"
#include "platform/http.h"
#include "platform/resources.h"
#include "platform/system.h"

using namespace platform;

namespace {

// Tags of the banner's elements: avatar slot i bears 30 + i, Wangwang element n its
// picture 50 + n and its nickname label 100 + n, link hot-spot m 70 + m.
constexpr std::int64_t kSlotTags = 30;
constexpr std::int64_t kWangwangPictureTags = 50;
constexpr std::int64_t kLinkTags = 70;
constexpr std::int64_t kNicknameLabelTags = 100;
constexpr int kSlots = 8;
// Beyond these counts a picture would bear a hot-spot's tag, or a hot-spot the tag of
// 标签EX_昵称, and the lookups would find the wrong control.
constexpr int kMostWangwang = 19;
constexpr int kMostLinks = 29;

// The banner picture's top in the window: the code places elements relative to it.
constexpr std::int64_t kBannerTop = 30;
// A Wangwang block's top is its label's, three pixels higher than the banner's offset.
constexpr std::int64_t kWangwangTopShift = 27;
// After a drag the two halves of a Wangwang element stand this far apart.
constexpr std::int64_t kPartnerGap = 44;
// Where 添加 puts a Wangwang picture beside its label.
constexpr std::int64_t kAddedPictureGap = 42;

constexpr WindowControls ui{SuperServiceModuleWindow};
SuperServiceModuleGlobals& state = Globals.superServiceModule;

ComponentRef PictureByTag(std::int64_t tag) { return ui.ByTag(tag, ControlKind::PictureBox); }
ComponentRef LabelByTag(std::int64_t tag) { return ui.ByTag(tag, ControlKind::Label); }

// How far right of the first the n-th place of the row stands (n = 1..8): groups of
// four, two and two, 72 pixels apart within a group and 110 between groups.
std::int64_t RowOffset(std::int64_t n)
{
    if (n <= 4)
        return (n - 1) * 72;
    if (n <= 6)
        return (n - 5) * 72 + 326;
    return (n - 7) * 72 + 508;
}

// ---- Window created, help, base picture ----

void InitBannerWindow(const EventArgs&)
{
    for (std::size_t k = 0; k < kStockAvatarPictures.size(); ++k)
        state.SystemAvatarAddresses[static_cast<std::int64_t>(k) + 1] = ResourceDataAddress(kStockAvatarPictures[k]);
    // A window opened again starts without elements, as its controls do.
    state.WangwangCount = 0;
    state.LinkCount = 0;
    state.WangwangAccounts.Clear();
    state.LinkAddresses.Clear();
}

void ShowBannerHelp(const EventArgs&) { ShowKitNotice(kBannerHelp, StylePlain, "使用说明 :"); }

void ShowBasePicture(const EventArgs&)
{
    WriteUnitProperty(ui.Unit("图片框EX_底图"), PropertyPicture, HttpReadFile(ui.Content("编辑框EX_底图")));
}

// ---- Avatar slots ----

enum class AvatarStyle { Beauties, Handsome, Mixed };

// The stock avatar slot i shows in a style, given the drawn number r and, for the mixed
// style, the working number a that it carries from slot to slot.
std::int64_t StockAvatarOf(AvatarStyle style, std::int64_t r, std::int64_t i, std::int64_t& a)
{
    switch (style) {
    case AvatarStyle::Beauties:
        // The seven female avatars from r on; slot 8 repeats slot 1.
        return r + i <= 8 ? r + i - 1 : r + i - 8;
    case AvatarStyle::Handsome:
        // The six male avatars from r on; slots 7 and 8 repeat slots 1 and 2.
        return r + i <= 14 ? r + i - 1 : r + i - 7;
    case AvatarStyle::Mixed:
    default: {
        // Odd slots female, even slots male.
        const std::int64_t x = a + i;
        const bool odd = i % 2 == 1;
        if (x > 7) {
            a = 1 - i;
            return odd ? 1 : 8;
        }
        return odd ? x : x + 6;
    }
    }
}

// Fills the eight slots in a style from the stock avatars, leaving them disabled.
void FillAvatarStyle(AvatarStyle style)
{
    SetRandomSeed();
    std::int64_t r = 0;
    switch (style) {
    case AvatarStyle::Beauties: r = GetRandomNumber(1, 7); break;
    case AvatarStyle::Handsome: r = GetRandomNumber(8, 12); break;
    case AvatarStyle::Mixed: r = GetRandomNumber(1, 5); break;
    }
    std::int64_t a = r;
    for (std::int64_t i = 1; i <= kSlots; ++i) {
        state.CurrentPicture = PictureByTag(kSlotTags + i);
        WriteUnitProperty(state.CurrentPicture, PropertyDisabled, 1);
        const std::int64_t k = StockAvatarOf(style, r, i, a);
        WriteUnitProperty(state.CurrentPicture, PropertyPicture, HttpReadFile(state.SystemAvatarAddresses[k]));
        state.SlotAvatarAddresses[i] = state.SystemAvatarAddresses[k];
    }
}

void SwitchStockAvatars(const EventArgs&)
{
    const ComponentRef first = ui.Unit("图片框EX_头像");
    if (ui.Checked("选择框EX_系统头像")) {
        ui.SetVisible("分组框EX1", true);
        ui.SetVisible("标签EX_提示", false);
        SetVisible(first, true);
        // Slots 2 to 8 laid out from slot 1's place, wherever it has been dragged.
        for (std::int64_t i = 1; i < kSlots; ++i) {
            state.CurrentPicture = CopyComponent(first);
            SetVisible(state.CurrentPicture, true);
            WriteUnitProperty(state.CurrentPicture, PropertyTag, ConvertToText(kSlotTags + 1 + i));
            WriteUnitProperty(state.CurrentPicture, PropertyTop, ReadUnitInt(first, PropertyTop));
            WriteUnitProperty(state.CurrentPicture, PropertyLeft, ReadUnitInt(first, PropertyLeft) + RowOffset(i + 1));
        }
        // Whatever style radio shows.
        FillAvatarStyle(AvatarStyle::Beauties);
    } else {
        ui.SetVisible("标签EX_提示", true);
        ui.SetVisible("分组框EX1", false);
        SetVisible(first, false);
        for (std::int64_t i = 1; i < kSlots; ++i) {
            state.CurrentPicture = PictureByTag(kSlotTags + 1 + i);
            DestroyUnit(state.CurrentPicture);
        }
    }
}

void EnableCustomAvatars(const EventArgs&)
{
    for (std::int64_t i = 1; i <= kSlots; ++i) {
        state.CurrentPicture = PictureByTag(kSlotTags + i);
        WriteUnitProperty(state.CurrentPicture, PropertyDisabled, 0);
    }
}

void ChangeAvatar(const EventArgs&)
{
    state.CurrentPicture = GetEventComponent();
    const std::int64_t slot = ConvertToInt(ReadUnitText(state.CurrentPicture, PropertyTag)) - kSlotTags;
    TextValue& address = state.SlotAvatarAddresses[slot];
    // A cancel keeps the address; either way the slot shows the picture again.
    ShowInputBox("请输入空间图片地址："_gbk, "更改头像 ："_gbk, address, address);
    WriteUnitProperty(state.CurrentPicture, PropertyPicture, HttpReadFile(address));
}

// ---- Dragging ----

// What follows a dragged control: the other half of a Wangwang element.
enum class Partner { None, Label, Picture };

// Lets the user drag the pressed control, then holds its top between the bounds (the
// left is free) and brings its partner along.
void DragElement(std::int64_t highest, std::int64_t lowest, Partner partner)
{
    const ComponentRef pressed = GetEventComponent();
    if (partner == Partner::Picture)
        state.CurrentLabel = pressed;
    else
        state.CurrentPicture = pressed;
    SendUnitMessage(pressed, kMessageNcLeftButtonDown, kHitTestCaption, 0);

    const std::int64_t top = ReadUnitInt(pressed, PropertyTop);
    if (top < highest)
        WriteUnitProperty(pressed, PropertyTop, highest);
    else if (top > lowest)
        WriteUnitProperty(pressed, PropertyTop, lowest);

    const std::int64_t tag = ConvertToInt(ReadUnitText(pressed, PropertyTag));
    if (partner == Partner::Label) {
        state.CurrentLabel = LabelByTag(tag + (kNicknameLabelTags - kWangwangPictureTags));
        WriteUnitProperty(state.CurrentLabel, PropertyTop, ReadUnitInt(state.CurrentPicture, PropertyTop));
        WriteUnitProperty(state.CurrentLabel, PropertyLeft,
                          ReadUnitInt(state.CurrentPicture, PropertyLeft) - kPartnerGap);
    } else if (partner == Partner::Picture) {
        state.CurrentPicture = PictureByTag(tag - (kNicknameLabelTags - kWangwangPictureTags));
        WriteUnitProperty(state.CurrentPicture, PropertyTop, ReadUnitInt(state.CurrentLabel, PropertyTop));
        WriteUnitProperty(state.CurrentPicture, PropertyLeft,
                          ReadUnitInt(state.CurrentLabel, PropertyLeft) + kPartnerGap);
    }
}

// ---- Input mode ----

void SetInputMode(bool links)
{
    WriteUnitProperty(ui.Unit("标签EX_客服昵称"), PropertyCaption, links ? "链接地址："_gbk : "客服昵称："_gbk);
    ui.SetVisible("标签EX_旺旺账号", !links);
    ui.SetVisible("编辑框EX_昵称", !links);
    ui.SetVisible("编辑框EX_账号", !links);
    ui.SetVisible("编辑框EX_链接地址", links);
}

// ---- Adding, deleting, generating ----

void AddLink()
{
    if (state.LinkCount >= kMostLinks) {
        ShowKitNotice(kBannerTooManyLinks, StyleInformation, "提示 :");
        return;
    }
    ++state.LinkCount;
    const std::int64_t m = state.LinkCount;
    state.LinkAddresses.Resize(static_cast<std::size_t>(m));
    state.LinkAddresses[m] = ui.Content("编辑框EX_链接地址");
    state.CurrentPicture = CopyComponent(ui.Unit("图片框EX_链接"));
    WriteUnitProperty(state.CurrentPicture, PropertyTag, ConvertToText(kLinkTags + m));
    WriteUnitProperty(state.CurrentPicture, PropertyLeft, 0);
    WriteUnitProperty(state.CurrentPicture, PropertyTop, 35);
    WriteUnitProperty(state.CurrentPicture, PropertyDisabled, 0);
    SetVisible(state.CurrentPicture, true);
}

void AddWangwang()
{
    if (state.WangwangCount >= kMostWangwang) {
        ShowKitNotice(kBannerTooManyWangwang, StyleInformation, "提示 :");
        return;
    }
    ++state.WangwangCount;
    const std::int64_t n = state.WangwangCount;
    state.WangwangAccounts.Resize(static_cast<std::size_t>(n));
    state.WangwangAccounts[n] = ui.Content("编辑框EX_账号");
    state.CurrentPicture = CopyComponent(ui.Unit(ui.Checked("单选框EX_风格1") ? "图片框EX_风格1" : "图片框EX_风格2"));
    const ComponentRef source = ui.Unit("标签EX_昵称");
    state.CurrentLabel = CopyComponent(source);

    SetVisible(state.CurrentLabel, true);
    WriteUnitProperty(state.CurrentLabel, PropertyCaption, ui.Content("编辑框EX_昵称"));
    WriteUnitProperty(state.CurrentLabel, PropertyTop, ReadUnitInt(source, PropertyTop));
    WriteUnitProperty(state.CurrentLabel, PropertyTag, ConvertToText(kNicknameLabelTags + n));
    WriteUnitProperty(state.CurrentPicture, PropertyTag, ConvertToText(kWangwangPictureTags + n));
    WriteUnitProperty(state.CurrentPicture, PropertyTop, ReadUnitInt(source, PropertyTop));

    // Elements 1 to 8 under the avatar slots of the same number; later ones all at the
    // banner's left edge until dragged.
    const std::int64_t labelLeft = n <= kSlots ? ReadUnitInt(source, PropertyLeft) + RowOffset(n) : 0;
    WriteUnitProperty(state.CurrentLabel, PropertyLeft, labelLeft);
    WriteUnitProperty(state.CurrentPicture, PropertyLeft, labelLeft + kAddedPictureGap);
    WriteUnitProperty(state.CurrentPicture, PropertyDisabled, 0);
    SetVisible(state.CurrentPicture, true);
}

void AddBannerElement(const EventArgs&)
{
    if (ui.Checked("单选框EX_链接"))
        AddLink();
    else
        AddWangwang();
}

void DeleteBannerElements(const EventArgs&)
{
    if (state.LinkCount > 0) {
        state.CurrentPicture = PictureByTag(kLinkTags + state.LinkCount);
        DestroyUnit(state.CurrentPicture);
        --state.LinkCount;
    }
    if (state.WangwangCount > 0) {
        state.CurrentPicture = PictureByTag(kWangwangPictureTags + state.WangwangCount);
        state.CurrentLabel = LabelByTag(kNicknameLabelTags + state.WangwangCount);
        DestroyUnit(state.CurrentPicture);
        DestroyUnit(state.CurrentLabel);
        --state.WangwangCount;
    }
}

// A top in the code: the control's top less `shift`, worked out as a real number.
TextValue CodeTop(ComponentRef c, std::int64_t shift)
{
    return ConvertToText(static_cast<double>(ReadUnitInt(c, PropertyTop)) - static_cast<double>(shift));
}

TextValue CodeLeft(ComponentRef c) { return ConvertToText(ReadUnitInt(c, PropertyLeft)); }

void GenerateBannerCode(const EventArgs&)
{
    if (state.WangwangCount == 0) {
        ShowKitNotice(kBannerNoWangwang, StyleInformation, "提示 :");
        return;
    }
    TextValue code = Utf8ToGbk(kBannerFrameTemplate);
    if (ui.Checked("选择框EX_系统头像")) {
        for (std::int64_t i = 1; i <= kSlots; ++i) {
            state.CurrentPicture = PictureByTag(kSlotTags + i);
            TemplateFill piece(Utf8ToGbk(kBannerAvatarTemplate));
            piece.Fill("顶边"_gbk, CodeTop(state.CurrentPicture, kBannerTop));
            piece.Fill("左边"_gbk, CodeLeft(state.CurrentPicture));
            piece.Fill("头像地址"_gbk, state.SlotAvatarAddresses[i]);
            code += piece.Text() + "\r\n";
        }
    }
    for (std::int64_t n = 1; n <= state.WangwangCount; ++n) {
        // The style follows the picture's width: a copy of the style-1 button is wide.
        state.CurrentPicture = PictureByTag(kWangwangPictureTags + n);
        const bool button = ReadUnitInt(state.CurrentPicture, PropertyWidth) > 50;
        const TextValue style = button ? "1" : "2";
        const TextValue width = button ? "115" : "62";
        // The block goes where the nickname label stands.
        state.CurrentLabel = LabelByTag(kNicknameLabelTags + n);
        const TextValue& account = state.WangwangAccounts[n];
        TemplateFill piece(Utf8ToGbk(kBannerWangwangTemplate));
        piece.Fill("顶边"_gbk, CodeTop(state.CurrentLabel, kWangwangTopShift));
        piece.Fill("左边"_gbk, CodeLeft(state.CurrentLabel));
        piece.Fill("昵称"_gbk, ReadUnitText(state.CurrentLabel, PropertyCaption));
        piece.Fill("旺旺"_gbk, account);
        piece.Fill("旺旺"_gbk, account);
        piece.Fill("风格"_gbk, style);
        piece.Fill("风格"_gbk, style);
        piece.Fill("宽度"_gbk, width);
        code += piece.Text() + "\r\n";
    }
    for (std::int64_t m = 1; m <= state.LinkCount; ++m) {
        state.CurrentPicture = PictureByTag(kLinkTags + m);
        TemplateFill piece(Utf8ToGbk(kBannerLinkTemplate));
        piece.Fill("顶边"_gbk, CodeTop(state.CurrentPicture, kBannerTop));
        piece.Fill("左边"_gbk, CodeLeft(state.CurrentPicture));
        piece.Fill("链接地址"_gbk, state.LinkAddresses[m]);
        code += piece.Text() + "\r\n";
    }
    // The frame stands first, so the first "底图地址" is its own.
    TemplateFill whole(std::move(code));
    whole.Fill("底图地址"_gbk, ui.Content("编辑框EX_底图"));
    SetClipboardText(whole.Text() + "</div>");
    ShowKitNotice(kBannerCodeCopied, StyleInformation, "提示 :");
}

std::vector<HandlerBinding> Handlers()
{
    auto style = [](AvatarStyle s) { return [s](const EventArgs&) { FillAvatarStyle(s); }; };
    auto drag = [](std::int64_t highest, std::int64_t lowest, Partner partner) {
        return [=](const EventArgs&) { DragElement(highest, lowest, partner); };
    };
    auto mode = [](bool links) { return [links](const EventArgs&) { SetInputMode(links); }; };
    return {
        {"", EventWindowCreated, InitBannerWindow},
        {"按钮EX_使用说明", EventClicked, ShowBannerHelp},
        {"编辑框EX_底图", EventContentChanged, ShowBasePicture},
        {"选择框EX_系统头像", EventClicked, SwitchStockAvatars},
        {"单选框EX_美女", EventClicked, style(AvatarStyle::Beauties)},
        {"单选框EX_帅哥", EventClicked, style(AvatarStyle::Handsome)},
        {"单选框EX_男女", EventClicked, style(AvatarStyle::Mixed)},
        {"单选框EX_自定义头像", EventClicked, EnableCustomAvatars},
        {"图片框EX_头像", EventDoubleClicked, ChangeAvatar},
        // Avatars may hang below the banner; the smaller elements stay on it.
        {"图片框EX_头像", EventLeftButtonDown, drag(30, 130, Partner::None)},
        {"图片框EX_链接", EventLeftButtonDown, drag(30, 115, Partner::None)},
        {"图片框EX_风格1", EventLeftButtonDown, drag(30, 115, Partner::Label)},
        {"图片框EX_风格2", EventLeftButtonDown, drag(30, 115, Partner::Label)},
        {"标签EX_昵称", EventLeftButtonDown, drag(30, 115, Partner::Picture)},
        {"单选框EX_风格1", EventClicked, mode(false)},
        {"单选框EX_风格2", EventClicked, mode(false)},
        {"单选框EX_链接", EventClicked, mode(true)},
        {"按钮EX_添加", EventClicked, AddBannerElement},
        {"按钮EX_删除", EventClicked, DeleteBannerElements},
        {"按钮EX_生成代码", EventClicked, GenerateBannerCode},
    };
}

}  // namespace

const WindowClass SuperServiceModuleWindow{"SuperServiceModuleWindow", "layouts/super_service_module.json", Handlers};
