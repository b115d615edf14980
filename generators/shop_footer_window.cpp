#include "generators/shop_footer_window.h"

#include "generators/fetch_favorite_link.h"
#include "generators/templates/shop_footer_templates.h"
#include "generators/window_support.h"
#include "platform/files.h"
#include "platform/fill.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "platform/system.h"

#include <array>

using namespace platform;

namespace {

// The fields carry tags 101 to 124 in the order of the template fills and of the keys
// "类目1" to "类目24"; the mock footer's labels 11 to 22 show fields 111 to 122.
constexpr int kFirstField = 101;
constexpr int kFieldCount = 24;
constexpr int kShopAddressField = 106;

constexpr WindowControls ui{ShopFooterWindow};

TextValue Section() { return "店铺尾页"_gbk; }
TextValue Key(int n) { return "类目"_gbk + ConvertToText(n); }

ComponentRef Field(int tag) { return ui.ByTag(tag, ControlKind::EditBox); }
TextValue FieldText(int tag) { return Content(Field(tag)); }

void PreviewShopFooter(const EventArgs&)
{
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        WriteUnitProperty(ui.Unit("透明标签" + n), PropertyCaption, ui.Content("编辑框EX" + n));
    }
    for (int i = 1; i <= 12; ++i)
        WriteUnitProperty(ui.ByTag(10 + i, ControlKind::Label), PropertyCaption, FieldText(110 + i));
}

// The section counts as saved once "类目1" is there, even empty: a user who empties the
// first name keeps the other 23 texts instead of getting the defaults back.
void LoadFooterFields(const EventArgs& args)
{
    const TextValue file = SettingsFilePath();
    if (!IniKeyExists(file, Section(), Key(1)))
        return;
    for (int n = 1; n <= kFieldCount; ++n)
        SetContent(Field(kFirstField - 1 + n), ReadIniValue(file, Section(), Key(n)));
    PreviewShopFooter(args);
}

void SaveFooterFields(const EventArgs&)
{
    const TextValue file = SettingsFilePath();
    const IniWriteBatch batch(file);  // the 24 keys in one write of the file
    for (int n = 1; n <= kFieldCount; ++n)
        WriteIniValue(file, Section(), Key(n), FieldText(kFirstField - 1 + n));
}

TextValue CodeTemplate()
{
    return Utf8ToGbk(kShopFooterTemplateHead) + ResourceDataAddress(kShopFooterFavoritePicture) +
           Utf8ToGbk(kShopFooterTemplateMiddle) + ResourceDataAddress(kShopFooterTopPicture) +
           Utf8ToGbk(kShopFooterTemplateTail);
}

void GenerateShopFooterCode(const EventArgs& args)
{
    PreviewShopFooter(args);

    struct Word {
        const char* word;  // UTF-8
        int fills;
    };
    // Each "旺旺" fill takes two places with one account: the chat link and the status
    // picture of its row.
    static constexpr std::array<Word, 5> kWords{{{"名称", 5}, {"链接", 5}, {"内容", 10}, {"昵称", 2}, {"旺旺", 2}}};
    TemplateFill code(CodeTemplate());
    int field = kFirstField;
    for (const Word& w : kWords) {
        const TextValue word = Utf8ToGbk(w.word);
        for (int i = 0; i < w.fills; ++i, ++field) {
            const TextValue value = FieldText(field);
            code.Fill(word, value);
            if (word == "旺旺"_gbk)
                code.Fill(word, value);
        }
    }
    code.Fill("收藏链接"_gbk, FetchFavoriteLink(FieldText(kShopAddressField)));
    SetClipboardText(code.Text());
}

std::vector<HandlerBinding> Handlers()
{
    return {
        {"", EventWindowCreated, LoadFooterFields},
        {"", EventWindowDestroying, SaveFooterFields},
        {"按钮EX_效果", EventClicked, PreviewShopFooter},
        {"按钮EX_代码", EventClicked, GenerateShopFooterCode},
    };
}

}  // namespace

const WindowClass ShopFooterWindow{"ShopFooterWindow", "layouts/shop_footer.json", Handlers};
