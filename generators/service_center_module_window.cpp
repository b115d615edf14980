#include "generators/service_center_module_window.h"

#include "generators/fetch_favorite_link.h"
#include "generators/templates/service_center_module_templates.h"
#include "generators/window_state.h"
#include "generators/window_support.h"
#include "platform/files.h"
#include "platform/fill.h"
#include "platform/http.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/temp_pictures.h"

using namespace platform;

namespace {

// The layout's rows; a new opening starts with them.
constexpr std::int32_t kLayoutRows = 5;
// Row N's boxes bear tags 2N - 1 and 2N, and the mock labels start at 98: a 49th row's
// account box would take the mobile number label's tag.
constexpr std::int32_t kMostRows = 48;

// Nickname box of row N: tag 2N - 1; account box: 2N; fixed field j: 1 - 2j; mock
// label of row N: 100 + N.
constexpr std::int64_t NicknameTag(std::int64_t row) { return 2 * row - 1; }
constexpr std::int64_t AccountTag(std::int64_t row) { return 2 * row; }
constexpr std::int64_t FixedFieldTag(std::int64_t field) { return 1 - 2 * field; }
constexpr std::int64_t RowLabelTag(std::int64_t row) { return 100 + row; }

// The settings: section "客服中心" of the settings file.
TextValue SettingsSection() { return "客服中心"_gbk; }
// "客服昵称" + N and "旺旺账号" + N: the keys of row N.
TextValue NicknameKey(std::int64_t row) { return "客服昵称"_gbk + ConvertToText(row); }
TextValue AccountKey(std::int64_t row) { return "旺旺账号"_gbk + ConvertToText(row); }

constexpr WindowControls ui{ServiceCenterModuleWindow};
ServiceCenterModuleGlobals& state = Globals.serviceCenterModule;

ComponentRef BoxByTag(std::int64_t tag) { return ui.ByTag(tag, ControlKind::EditBox); }
ComponentRef LabelByTag(std::int64_t tag) { return ui.ByTag(tag, ControlKind::Label); }
TextValue BoxText(std::int64_t tag) { return Content(BoxByTag(tag)); }

// A copy of the layout control `name`, made visible when asked, with its own tag.
ComponentRef CopyWithTag(std::string_view name, std::int64_t tag, bool visible)
{
    state.ServiceCenterRowSource = ui.Unit(name);
    state.ServiceCenterLastRow = CopyComponent(state.ServiceCenterRowSource);
    SetVisible(state.ServiceCenterLastRow, visible);
    WriteUnitProperty(state.ServiceCenterLastRow, PropertyTag, ConvertToText(tag));
    return state.ServiceCenterLastRow;
}

// Adds row n = state.ServiceRowCount + 1 below the others (window coordinates), with a
// hidden mock label for it when the mock's five rows are taken.
void AppendRow()
{
    const std::int32_t n = ++state.ServiceRowCount;
    const ComponentRef nickname = CopyWithTag("编辑框EX_客服1", NicknameTag(n), true);
    SetContent(nickname, "客服"_gbk);
    WriteUnitProperty(nickname, PropertyTop, 25 * n + 190);
    WriteUnitProperty(nickname, PropertyLeft, 218);
    const ComponentRef account = CopyWithTag("编辑框EX_旺旺1", AccountTag(n), true);
    WriteUnitProperty(account, PropertyTop, 25 * n + 190);
    WriteUnitProperty(account, PropertyLeft, 292);
    if (n > kLayoutRows)
        CopyWithTag("标签EX1", RowLabelTag(n), false);
}

// Removes the last row and its hidden mock label; the first row always stays.
bool RemoveLastRow()
{
    if (state.ServiceRowCount > kLayoutRows)
        DestroyUnit(LabelByTag(RowLabelTag(state.ServiceRowCount)));
    if (state.ServiceRowCount <= 1)
        return false;
    DestroyUnit(BoxByTag(AccountTag(state.ServiceRowCount)));
    DestroyUnit(BoxByTag(NicknameTag(state.ServiceRowCount)));
    --state.ServiceRowCount;
    return true;
}

// The number of rows a save left: as many as there are consecutive nickname keys from
// the first, at most kMostRows; none when the section has no first row.
std::int32_t SavedRows()
{
    const TextValue file = SettingsFilePath();
    const TextValue section = SettingsSection();
    std::int32_t rows = 0;
    while (rows < kMostRows && IniKeyExists(file, section, NicknameKey(rows + 1)))
        ++rows;
    return rows;
}

void InitServiceCenterWindow(const EventArgs&)
{
    state.ServiceRowCount = kLayoutRows;
    ValueArray<TextValue> keys;
    for (const std::string_view key : kServiceFixedKeys)
        keys.Append(Utf8ToGbk(key));
    state.ServiceKeyNames = std::move(keys);

    // The rows come back as they were saved; a first opening keeps the layout's five.
    if (const std::int32_t saved = SavedRows(); saved > 0) {
        while (state.ServiceRowCount > saved)
            RemoveLastRow();
        while (state.ServiceRowCount < saved)
            AppendRow();
    }
    // Every box takes its saved text, the empty text when there is none.
    const TextValue file = SettingsFilePath();
    const TextValue section = SettingsSection();
    for (std::int64_t n = 1; n <= state.ServiceRowCount; ++n) {
        SetContent(BoxByTag(NicknameTag(n)), ReadIniValue(file, section, NicknameKey(n)));
        SetContent(BoxByTag(AccountTag(n)), ReadIniValue(file, section, AccountKey(n)));
    }
    for (std::int64_t j = 1; j <= state.ServiceKeyNames.Count(); ++j)
        SetContent(BoxByTag(FixedFieldTag(j)), ReadIniValue(file, section, state.ServiceKeyNames[j]));
}

void DeleteServicePictures(const EventArgs&)
{
    RemoveTemporaryPicture("temp_image1.gif");
    RemoveTemporaryPicture("temp_image2.gif");
}

void AddServiceRow(const EventArgs&)
{
    // Past the cap a row's tags would collide with the mock labels' (see kMostRows).
    if (state.ServiceRowCount >= kMostRows)
        return;
    AppendRow();
}

void DeleteServiceRow(const EventArgs&)
{
    if (!RemoveLastRow())
        ShowKitNotice(kServiceLastRowMessage, StyleWarning, "告警 :");
}

void SaveServiceSettings(const EventArgs&)
{
    const TextValue file = SettingsFilePath();
    const TextValue section = SettingsSection();
    {
        // Up to a hundred keys: one write of the file, not one a key.
        const IniWriteBatch batch(file);
        for (std::int64_t n = 1; n <= state.ServiceRowCount; ++n) {
            WriteIniValue(file, section, NicknameKey(n), BoxText(NicknameTag(n)));
            WriteIniValue(file, section, AccountKey(n), BoxText(AccountTag(n)));
        }
        // Rows deleted since an earlier save must not come back at the next opening.
        for (std::int64_t n = state.ServiceRowCount + 1;; ++n) {
            const bool nickname = RemoveIniKey(file, section, NicknameKey(n));
            const bool account = RemoveIniKey(file, section, AccountKey(n));
            if (!nickname && !account && n > kMostRows)
                break;
        }
        for (std::int64_t j = 1; j <= state.ServiceKeyNames.Count(); ++j)
            WriteIniValue(file, section, state.ServiceKeyNames[j], BoxText(FixedFieldTag(j)));
    }
    ChangeFileAttributes(file, FileAttributeHidden | FileAttributeSystem);
}

// Downloads a picture address into the temporary file `name` and gives back what the
// file then holds: nothing when the download or the write failed.
ByteSet DownloadPicture(std::string_view address, std::string_view name)
{
    const TextValue file = WriteTemporaryPicture(name, HttpReadFile(address));
    return file.empty() ? ByteSet{} : ReadFileBytes(file);
}

void PreviewServiceCenter(const EventArgs&)
{
    // Labels 98, 99 and 100 take the mobile number, the QQ number and the business
    // hours (tags -5, -3, -1), label 100 + N the nickname of row N (tag 2N - 1).
    const std::int64_t last = state.ServiceRowCount + 3;
    for (std::int64_t i = 1; i <= last; ++i)
        WriteUnitProperty(LabelByTag(97 + i), PropertyCaption, BoxText(2 * i - 7));

    const ByteSet favorite = DownloadPicture(ui.Content("编辑框EX1"), "temp_image1.gif");
    const ByteSet title = DownloadPicture(ui.Content("编辑框EX2"), "temp_image2.gif");
    WriteUnitProperty(ui.Unit("图片框EX_店铺收藏"), PropertyPicture, favorite);
    WriteUnitProperty(ui.Unit("图片框EX_客服中心"), PropertyPicture, title);
}

// One service row's code: its nickname and, in both addresses, its account.
TextValue RowCode(std::int64_t row)
{
    const TextValue account = BoxText(AccountTag(row));
    TemplateFill code(Utf8ToGbk(kServiceRowTemplate));
    code.Fill("客服昵称"_gbk, BoxText(NicknameTag(row)));
    code.Fill("旺旺账号"_gbk, account);
    code.Fill("旺旺账号"_gbk, account);
    return code.Text();
}

void GenerateServiceCenterCode(const EventArgs&)
{
    PreviewServiceCenter({});

    // One fill over the whole module: no later fill ever matches inside a field's
    // text, a row or the favourites address put in before it.
    TemplateFill code(
        ServiceCenterTemplate(ResourceDataAddress(kServicePhoneIcon), ResourceDataAddress(kServiceQqIcon)));
    for (std::int64_t j = 1; j <= state.ServiceKeyNames.Count(); ++j)
        code.Fill(state.ServiceKeyNames[j], BoxText(FixedFieldTag(j)));
    const std::int64_t rows = state.ServiceRowCount;
    for (std::int64_t n = 1; n <= rows; ++n)
        code.Fill("和我联系"_gbk, RowCode(n) + "\r\n", 1, 0);
    code.Fill("和我联系"_gbk, "");
    code.Fill("收藏链接"_gbk, FetchFavoriteLink(ui.Content("编辑框EX3")));

    SetClipboardText(code.Text());
    ShowKitNotice(kServiceDoneMessage, StyleInformation, "提示 :");
}

// Fetches the shop page again on every click; no page or no address opens nothing.
void OpenServiceFavoriteLink(const EventArgs&) { OpenUrl(FetchFavoriteLink(ui.Content("编辑框EX3"))); }

void UseStockPictures(const EventArgs&)
{
    ui.SetContent("编辑框EX1", ResourceDataAddress(kServiceFavoritePicture));
    ui.SetContent("编辑框EX2", ResourceDataAddress(kServiceTitlePicture));
}

void ShowServiceCenterHelp(const EventArgs&) { ShowKitNotice(kServiceCenterHelp, StylePlain, "使用帮助 :"); }

std::vector<HandlerBinding> Handlers()
{
    return {
        {"", EventWindowCreated, InitServiceCenterWindow},
        {"", EventWindowDestroying, DeleteServicePictures},
        {"按钮EX_添加", EventClicked, AddServiceRow},
        {"按钮EX_删除", EventClicked, DeleteServiceRow},
        {"按钮EX_保存", EventClicked, SaveServiceSettings},
        {"按钮EX_预览", EventClicked, PreviewServiceCenter},
        {"按钮EX_生成代码", EventClicked, GenerateServiceCenterCode},
        {"图片框EX_店铺收藏", EventLeftButtonDown, OpenServiceFavoriteLink},
        {"按钮EX_使用使用左图", EventClicked, UseStockPictures},
        {"按钮EX_使用说明", EventClicked, ShowServiceCenterHelp},
        {"编辑框EX1", EventLeftButtonDown, [](const EventArgs&) { SelectAllText(ui.Unit("编辑框EX1")); }},
        {"编辑框EX2", EventLeftButtonDown, [](const EventArgs&) { SelectAllText(ui.Unit("编辑框EX2")); }},
    };
}

}  // namespace

const WindowClass ServiceCenterModuleWindow{"ServiceCenterModuleWindow", "layouts/service_center_module.json",
                                            Handlers};
