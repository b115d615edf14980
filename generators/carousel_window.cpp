#include "generators/carousel_window.h"

#include "generators/templates/carousel_templates.h"
#include "generators/window_support.h"
#include "platform/files.h"
#include "platform/fill.h"
#include "platform/http.h"
#include "platform/image_size.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/temp_pictures.h"

#include <cmath>
#include <string>

using namespace platform;

namespace {

constexpr int kRows = 6;

constexpr WindowControls ui{CarouselWindow};

// The slide grid: row k's boxes are 编辑框EX0k_1 (picture), _2 (thumbnail), _3 (link).
enum Column { kPicture = 1, kThumbnail = 2, kLink = 3 };

std::string GridBox(int row, Column column)
{
    return "编辑框EX0" + std::to_string(row) + "_" + std::to_string(static_cast<int>(column));
}

// Row k's downloaded picture, named .jpg whatever its format.
std::string SlidePictureName(int row) { return "temp_image" + std::to_string(row) + ".jpg"; }

void ShowDefaultPreview() { WriteUnitProperty(ui.Unit("图片框EX1"), PropertyPicture, DefaultCarouselPreview()); }

// ---- The window ----

void InitCarouselWindow(const EventArgs&)
{
    for (const auto& edition : kCarouselEditions)
        AddComboItem(ui.Unit("组合框EX_店铺版本"), Utf8ToGbk(edition.name));
    WriteUnitProperty(ui.Unit("组合框EX_店铺版本"), PropertyCurrentItem, 1);
    for (int count = 1; count <= kRows; ++count)
        AddComboItem(ui.Unit("组合框EX_轮播张数"), ConvertToText(count));
    for (const auto type : kCarouselArrowTypes)
        AddComboItem(ui.Unit("组合框EX_箭头类型"), Utf8ToGbk(type));
    WriteUnitProperty(ui.Unit("组合框EX_箭头类型"), PropertyCurrentItem, 2);
    ShowDefaultPreview();
    ui.SetVisible("颜色选择器1", false);
    const TextValue images = GetRunDirectory() + "\\images";
    if (!CheckFileExists(images))
        MakeDirectory(images);
}

void DeleteSlidePictures(const EventArgs&)
{
    for (int row = 1; row <= kRows; ++row)
        RemoveTemporaryPicture(SlidePictureName(row));
}

// Downloads row k's picture into its file, measures it into the size boxes and previews
// it. Only a file written now is measured and shown: a failed write gives 0 x 0 and an
// empty preview, never an older download.
void LoadSlidePicture(int row)
{
    const ByteSet picture = HttpReadFile(ui.Content(GridBox(row, kPicture)));
    std::int64_t width = 0;
    std::int64_t height = 0;
    ByteSet preview;
    if (const TextValue file = WriteTemporaryPicture(SlidePictureName(row), picture); !file.empty()) {
        width = GetImageWidth(file);
        height = GetImageHeight(file);
        preview = ReadFileBytes(file);
    }
    ui.SetContent("编辑框EX_轮播图宽度", ConvertToText(width));
    ui.SetContent("编辑框EX_轮播图高度", ConvertToText(height));
    WriteUnitProperty(ui.Unit("图片框EX1"), PropertyPicture, preview);
}

// Shows row k's last download again (nothing when the row was never downloaded).
void PreviewSlidePicture(int row)
{
    SelectAllText(ui.Unit(GridBox(row, kPicture)));
    WriteUnitProperty(ui.Unit("图片框EX1"), PropertyPicture,
                      ReadFileBytes(TemporaryPicturePath(SlidePictureName(row))));
}

// The three navigation styles: a click leaves at most the clicked box checked (the kit
// has toggled it already) and shows the style's page of options.
struct StyleSwitch {
    std::string_view box;
    std::string_view others[2];
    bool pickerShown;
    std::int64_t page;
};

constexpr StyleSwitch kStyleSwitches[] = {
    {"选择框EX_控制柄式", {"选择框EX_左右箭头式", "选择框EX_缩略图式"}, false, 1},
    {"选择框EX_左右箭头式", {"选择框EX_控制柄式", "选择框EX_缩略图式"}, false, 2},
    {"选择框EX_缩略图式", {"选择框EX_控制柄式", "选择框EX_左右箭头式"}, true, 3},
};

void SwitchNavigationStyle(const StyleSwitch& style)
{
    for (const auto other : style.others)
        ui.SetChecked(other, false);
    ui.SetVisible("颜色选择器1", style.pickerShown);
    WriteUnitProperty(ui.Unit("选择夹EX1"), PropertyCurrentPage, style.page);
}

// Custom arrows: the two address boxes take the place of the arrow-type list.
void SwitchCustomArrows(const EventArgs&)
{
    if (ui.Checked("选择框EX_自定义箭头")) {
        ui.SetVisible("标签EX_箭头类型", false);
        ui.SetVisible("组合框EX_箭头类型", false);
        ui.SetVisible("标签EX_箭头地址", true);
        ui.SetVisible("编辑框EX_右箭头", true);
        ui.SetVisible("编辑框EX_左箭头", true);
        WriteUnitProperty(ui.Unit("编辑框EX_右箭头"), PropertyTextColor, 0);
        WriteUnitProperty(ui.Unit("编辑框EX_左箭头"), PropertyTextColor, 0);
    } else {
        ui.SetVisible("编辑框EX_右箭头", false);
        ui.SetVisible("编辑框EX_左箭头", false);
        ui.SetVisible("标签EX_箭头地址", false);
        ui.SetVisible("标签EX_箭头类型", true);
        ui.SetVisible("组合框EX_箭头类型", true);
    }
}

void RestoreCarouselDefaults(const EventArgs&)
{
    ShowDefaultPreview();
    ui.SetContent("编辑框EX_轮播时间", "5"_gbk);
    ui.SetContent("编辑框EX_间隙", "10"_gbk);
    ui.SetChecked("单选框EX_左右轮播", true);
    ui.SetChecked("选择框EX_控制柄式", true);
    WriteUnitProperty(ui.Unit("选择夹EX1"), PropertyCurrentPage, 1);
    // The picker belongs to the thumbnail page; left shown, it would lie over the
    // third handle style of page 1 and take its clicks.
    ui.SetVisible("颜色选择器1", false);
    ui.SetChecked("单选框EX_样式1", true);
    ui.SetChecked("选择框EX_缩略图式", false);
    ui.SetChecked("选择框EX_左右箭头式", false);
}

// Empties the grid. Program writes raise no change event, so nothing is downloaded and
// the files of earlier downloads stay until the window closes.
void ClearSlideGrid(const EventArgs&)
{
    ShowDefaultPreview();
    for (int row = 1; row <= kRows; ++row)
        for (const Column column : {kPicture, kThumbnail, kLink})
            ui.SetContent(GridBox(row, column), TextValue{});
}

// ---- The code ----

struct Effect {
    std::string_view radio;
    std::string_view word;
    bool elastic;  // the easing becomes "elasticBoth"
};

constexpr Effect kEffects[] = {
    {"单选框EX_左右轮播", "scrollx", false}, {"单选框EX_上下轮播", "scrolly", false},
    {"单选框EX_抖动进出", "scrollx", true},  {"单选框EX_渐变切换", "fade", false},
    {"单选框EX_无特效", "none", false},
};

constexpr std::string_view kHandleStyles[] = {"单选框EX_样式1", "单选框EX_样式2", "单选框EX_样式3",
                                              "单选框EX_样式4", "单选框EX_样式5", "单选框EX_样式6"};

// The handles: the first list shows n active looks, the navigation list n normal looks,
// all of the chosen style's sprite.
TextValue HandleBlock(std::int64_t slides)
{
    int style = 1;
    for (int s = 1; s <= 6; ++s) {
        if (ui.Checked(kHandleStyles[s - 1])) {
            style = s;
            break;
        }
    }
    const TextValue url = StockHandlePicture(style);
    TemplateFill active(Utf8ToGbk(HandleItemActive));
    active.Fill("控制柄地址"_gbk, url);
    TemplateFill normal(Utf8ToGbk(HandleItemNormal));
    normal.Fill("控制柄地址"_gbk, url);

    TemplateFill block(Utf8ToGbk(HandleBlockTemplate));
    for (std::int64_t k = 1; k <= slides; ++k) {
        const std::int64_t count = k == slides ? 11 : 0;
        block.Fill("控制柄单元1"_gbk, active.Text(), 1, count);
        block.Fill("控制柄单元2"_gbk, normal.Text(), 1, count);
    }
    return block.Text();
}

// The arrows: the user's own pictures when 自定义箭头 is ticked, else the stock pair.
TextValue ArrowBlock()
{
    TemplateFill block(Utf8ToGbk(ArrowBlockTemplate));
    block.Fill("箭头间距"_gbk, TrimBothEnds(ui.Content("编辑框EX_箭头间距")));
    std::pair<TextValue, TextValue> arrows;
    if (ui.Checked("选择框EX_自定义箭头"))
        arrows = {ui.Content("编辑框EX_左箭头"), ui.Content("编辑框EX_右箭头")};
    else
        arrows = StockArrowPictures(static_cast<int>(ReadUnitInt(ui.Unit("组合框EX_箭头类型"), PropertyCurrentItem)));
    block.Fill("左箭头地址"_gbk, arrows.first);
    block.Fill("右箭头地址"_gbk, arrows.second);
    return block.Text();
}

// The thumbnails: both lists get the same n framed pictures in slide order.
TextValue ThumbnailBlock(std::int64_t slides)
{
    TemplateFill base(Utf8ToGbk(ThumbnailItemTemplate));
    base.Fill("缩略图高"_gbk, TrimBothEnds(ui.Content("编辑框EX_缩略图高")));
    const TextValue colour = HexColorFromBgr(ReadUnitInt(ui.Unit("颜色选择器1"), PropertyColor));
    const TextValue border = TrimBothEnds(ui.Content("编辑框EX_缩略图边宽"));
    for (int side = 0; side < 4; ++side) {
        base.Fill("颜色"_gbk, colour);
        base.Fill("边框"_gbk, border);
    }

    // A filled first thumbnail box means the rows give their own thumbnails; a row that
    // leaves its box empty shows its picture rather than an empty address.
    const bool ownThumbnails = !ui.Content(GridBox(1, kThumbnail)).empty();
    const TextValue slot = "缩略图单元"_gbk;
    TemplateFill block(Utf8ToGbk(ThumbnailBlockTemplate));
    for (std::int64_t k = 1; k <= slides; ++k) {
        const int row = static_cast<int>(k);
        TextValue thumb = ownThumbnails ? ui.Content(GridBox(row, kThumbnail)) : TextValue{};
        if (thumb.empty())
            thumb = ui.Content(GridBox(row, kPicture));
        TemplateFill img = base;  // keeps what base's fills inserted
        img.Fill("缩略图地址"_gbk, thumb);
        if (k == slides) {
            block.Fill(slot, img.Text(), 1);
            block.Fill(slot, img.Text(), k * 100 + 600);
        } else {
            block.Fill(slot, img.Text(), 1, 0);
            const std::int64_t first = block.Find(slot, 1);
            block.Fill(slot, img.Text(), first + 10, 0);
        }
    }
    return block.Text();
}

void GenerateCarouselCode(const EventArgs&)
{
    const double count = ConvertToNumber(ReadUnitText(ui.Unit("组合框EX_轮播张数"), PropertyEditText));
    if (count - 2 < -0.0000001) {
        ShowKitNotice(kCarouselTooFewSlides, StylePlain, "温馨提示 :");
        return;
    }
    // The grid has six rows, and the last slide is the one whose number is the count.
    const std::int64_t slides = TruncateToInt64(count);
    if (slides > kRows || std::fabs(static_cast<double>(slides) - count) > 0.0000001) {
        ShowKitNotice(kCarouselBadSlideCount, StylePlain, "温馨提示 :");
        return;
    }
    if (!ui.Checked("选择框EX_缩略图式") && !ui.Checked("选择框EX_控制柄式") && !ui.Checked("选择框EX_左右箭头式")) {
        ShowKitNotice(kCarouselNoStyle, StylePlain, "温馨提示 :");
        return;
    }
    // The list always keeps a choice; should it ever lose it, keep the clipboard.
    const CarouselEdition* edition = ChosenRow(ui.Unit("组合框EX_店铺版本"), kCarouselEditions);
    if (!edition)
        return;
    const TextValue versionWidth(edition->versionWidth);

    // The frame.
    const TextValue widthText = ui.Content("编辑框EX_轮播图宽度");
    const TextValue heightText = ui.Content("编辑框EX_轮播图高度");
    TemplateFill code(Utf8ToGbk(CarouselTemplate));
    code.Fill("模块高"_gbk, ConvertToText(ConvertToNumber(heightText) - ConvertToNumber(ui.Content("编辑框EX_间隙"))));
    Effect effect{};
    for (const Effect& e : kEffects) {
        if (ui.Checked(e.radio)) {
            effect = e;
            break;
        }
    }
    if (effect.elastic)
        code.Fill("easeOutStrong", "elasticBoth");
    code.Fill("轮播特效"_gbk, effect.word);
    code.Fill("轮播时间"_gbk, ui.Content("编辑框EX_轮播时间"));
    code.Fill("版本宽"_gbk, versionWidth);
    code.Fill("图高"_gbk, heightText);
    code.Fill("图高"_gbk, heightText);
    code.Fill("图宽"_gbk, widthText);
    // The box sits at "left:-扩展px", half the excess width to the left. Slides narrower
    // than the area move right instead: "-扩展" then takes the plain distance, so no
    // second minus follows the template's own.
    const double extension = (ConvertToNumber(widthText) - ConvertToNumber(versionWidth)) / 2;
    if (extension < 0)
        code.Fill("-扩展"_gbk, ConvertToText(-extension));
    else
        code.Fill("扩展"_gbk, ConvertToText(extension));

    // The slides, in order, in the slot's place.
    const TextValue trimmedWidth = TrimBothEnds(widthText);
    const TextValue trimmedHeight = TrimBothEnds(heightText);
    for (std::int64_t k = 1; k <= slides; ++k) {
        const int row = static_cast<int>(k);
        TemplateFill item(Utf8ToGbk(CarouselSlideItem));
        item.Fill("图宽"_gbk, trimmedWidth);
        item.Fill("图高"_gbk, trimmedHeight);
        item.Fill("链接地址"_gbk, ui.Content(GridBox(row, kLink)));
        item.Fill("图片地址"_gbk, ui.Content(GridBox(row, kPicture)));
        code.Fill("图片单元"_gbk, item.Text(), k * 100 + 600, k == slides ? 8 : 0);
    }

    // The navigation block of the options page on show.
    TextValue block;
    switch (ReadUnitInt(ui.Unit("选择夹EX1"), PropertyCurrentPage)) {
    case 1: block = HandleBlock(slides); break;
    case 2: block = ArrowBlock(); break;
    case 3: block = ThumbnailBlock(slides); break;
    default: break;
    }
    code.Fill(Utf8ToGbk(CarouselNavigationSlot), block, (slides + 1) * 100 + 600);

    SetClipboardText(code.Text());
    ShowKitNotice(kCarouselDone, StylePlain, "温馨提示 :");
}

std::vector<HandlerBinding> Handlers()
{
    std::vector<HandlerBinding> bindings{
        {"", EventWindowCreated, InitCarouselWindow},
        {"", EventWindowDestroying, DeleteSlidePictures},
        {"选择框EX_自定义箭头", EventClicked, SwitchCustomArrows},
        {"按钮EX_恢复默认", EventClicked, RestoreCarouselDefaults},
        {"按钮EX_清空数据", EventClicked, ClearSlideGrid},
        {"按钮EX_生成代码", EventClicked, GenerateCarouselCode},
    };
    for (int row = 1; row <= kRows; ++row) {
        bindings.push_back(
            {GridBox(row, kPicture), EventContentChanged, [row](const EventArgs&) { LoadSlidePicture(row); }});
        bindings.push_back(
            {GridBox(row, kPicture), EventLeftButtonDown, [row](const EventArgs&) { PreviewSlidePicture(row); }});
    }
    std::vector<std::string> selectAll;
    for (int row = 1; row <= kRows; ++row) {
        selectAll.push_back(GridBox(row, kThumbnail));
        selectAll.push_back(GridBox(row, kLink));
    }
    selectAll.push_back("编辑框EX_左箭头");
    selectAll.push_back("编辑框EX_右箭头");
    for (const auto& name : selectAll)
        bindings.push_back({name, EventLeftButtonDown, [name](const EventArgs&) { SelectAllText(ui.Unit(name)); }});
    for (const StyleSwitch& style : kStyleSwitches)
        bindings.push_back(
            {std::string(style.box), EventClicked, [&style](const EventArgs&) { SwitchNavigationStyle(style); }});
    return bindings;
}

}  // namespace

const WindowClass CarouselWindow{"CarouselWindow", "layouts/carousel.json", Handlers};

TextValue StockHandlePicture(int style)
{
    if (style < 1 || style > static_cast<int>(kStockHandlePictureFiles.size()))
        return {};
    return ResourceDataAddress(kStockHandlePictureFiles[static_cast<std::size_t>(style - 1)]);
}

std::pair<TextValue, TextValue> StockArrowPictures(int type)
{
    if (type < 1 || type > static_cast<int>(kStockArrowPictureFiles.size()))
        return {};
    const StockArrowFiles& files = kStockArrowPictureFiles[static_cast<std::size_t>(type - 1)];
    return {ResourceDataAddress(files.left), ResourceDataAddress(files.right)};
}

ByteSet DefaultCarouselPreview() { return ResourceBytes(kDefaultCarouselPreviewFile); }
