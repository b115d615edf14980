#include "generators/favorite_link_window.h"

#include "generators/fetch_favorite_link.h"
#include "generators/templates/favorite_link_templates.h"
#include "generators/window_state.h"
#include "generators/window_support.h"
#include "platform/files.h"
#include "platform/fill.h"
#include "platform/http.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/temp_pictures.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr WindowControls ui{FavoriteLinkWindow};
FavoriteLinkGlobals& state = Globals.favoriteLink;

// The picture box and the code box share one place: one shows, the other hides.
void ShowPicture(bool picture)
{
    ui.SetVisible("图片框EX1", picture);
    ui.SetVisible("编辑框EX3", !picture);
}

void InitFavoriteLinkWindow(const EventArgs&)
{
    ui.SetContent("编辑框EX2", ResourceDataAddress(kFavoriteLinkStockPicture));
    state.FavoriteCodeTemplate = ui.Content("编辑框EX3");
}

void GenerateFavoriteLinkCode(const EventArgs&)
{
    ShowPicture(false);
    TextValue part = FindFavoriteLinkPart(ConvertToText(HttpReadFile(ui.Content("编辑框EX1"))));
    if (part.empty()) {
        ShowSystemNotice(kFavoriteLinkNoMarker, StyleInformation, "提示：");
        return;
    }
    // Every ";" becomes "&", so a page's "&amp;" comes out as "&amp&": a browser reads
    // that "&amp" as "&", which leaves an empty field between two "&" in the query.
    std::replace(part.begin(), part.end(), ';', '&');
    state.LastFavoriteLink = "http:" + part;

    TemplateFill code(state.FavoriteCodeTemplate);
    code.Fill("收藏链接"_gbk, state.LastFavoriteLink);
    code.Fill("图片地址"_gbk, ui.Content("编辑框EX2"));
    // The box shows the bare address; the code goes to the clipboard only.
    ui.SetContent("编辑框EX3", state.LastFavoriteLink);
    SetClipboardText(code.Text());
}

void PreviewFavoriteButton(const EventArgs& args)
{
    GenerateFavoriteLinkCode(args);
    ShowPicture(true);
    const TextValue address = ui.Content("编辑框EX2");
    if (address.empty()) {
        ShowSystemNotice(kFavoriteLinkNoPicture, StylePlain, "提示：");
        return;
    }
    // Shown through the temporary file like every downloaded picture; a file that could
    // not be written leaves the box empty.
    ByteSet picture;
    if (const TextValue file = WriteTemporaryPicture("temp_image.jpg", HttpReadFile(address)); !file.empty())
        picture = ReadFileBytes(file);
    WriteUnitProperty(ui.Unit("图片框EX1"), PropertyPicture, picture);
    RemoveTemporaryPicture("temp_image.jpg");
}

void OpenFavoriteLink(const EventArgs&) { OpenUrl(state.LastFavoriteLink); }

void ShowFavoriteLinkHelp(const EventArgs&) { ShowKitNotice(kFavoriteLinkHelp, StylePlain, "使用帮助"); }

std::vector<HandlerBinding> Handlers()
{
    return {
        {"", EventWindowCreated, InitFavoriteLinkWindow}, {"按钮EX2", EventClicked, GenerateFavoriteLinkCode},
        {"按钮EX1", EventClicked, PreviewFavoriteButton}, {"图片框EX1", EventLeftButtonDown, OpenFavoriteLink},
        {"按钮EX3", EventClicked, ShowFavoriteLinkHelp},
    };
}

}  // namespace

const WindowClass FavoriteLinkWindow{"FavoriteLinkWindow", "layouts/favorite_link.json", Handlers};
