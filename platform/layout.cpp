/*
 * Turns a window's stored layout (UTF-8 JSON) into a WindowDefinition. ParseLayout reads the
 * window's own fields, then each entry of "controls" in order: texts are converted to GBK,
 * pictures are loaded from the program's resources, and a control placed in a group box or tab
 * control is moved into window coordinates by that container's origin. Any JSON or type error,
 * including those thrown by the helpers, is caught once and raised as a fatal run-time error
 * naming the resource. LayoutOf parses a class's layout on its first request and keeps the result
 * for the rest of the run.
 */
#include "platform/layout.h"

#include "platform/model.h"
#include "platform/resources.h"
#include "platform/runtime.h"

#include <nlohmann/json.hpp>

#include <map>

namespace platform {
namespace {

using nlohmann::json;

// Height of the caption row of a tab control that shows its tabs; its pages' controls start this
// far below the control's top.
constexpr std::int64_t kTabCaptionHeight = 26;

// A string goes from UTF-8 to GBK and an integer becomes its text (a tag of 5 gives "5"); a
// missing or null key, or any other type, gives the fallback.
TextValue GbkField(const json& j, const char* key, const TextValue& fallback = {})
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return fallback;
    if (it->is_string())
        return Utf8ToGbk(it->get<std::string>());
    if (it->is_number_integer())
        return ConvertToText(it->get<std::int64_t>());
    return fallback;
}

// A missing key or a non-array gives an empty list; an element that is not a string makes get
// throw, which ParseLayout reports as a layout error.
std::vector<TextValue> GbkList(const json& j, const char* key)
{
    std::vector<TextValue> out;
    auto it = j.find(key);
    if (it != j.end() && it->is_array())
        for (const auto& v : *it)
            out.push_back(Utf8ToGbk(v.get<std::string>()));
    return out;
}

// A missing or non-string key gives no bytes; a path that names no resource raises a run-time
// error naming both the path and the layout.
ByteSet PictureField(const json& j, const char* key, std::string_view resourceName)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        return {};
    auto path = it->get<std::string>();
    auto data = FindResource(path);
    if (!data)
        RaiseRuntimeError(0, Utf8ToGbk("界面资源缺失: " + path + " (" + std::string(resourceName) + ")"));
    return ByteSet(data->begin(), data->end());
}

// A colour: a number, or its hexadecimal text "0x00BBGGRR" (easier to read in a layout).
std::int64_t ColorField(const json& j, const char* key, std::int64_t fallback)
{
    auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    // A value that is neither an integer nor a string makes get throw here.
    const auto text = it->get<std::string>();
    // Only "0x" (lower case) followed by one to eight hex digits passes: "0x00FF0000" gives
    // 16711680, while "0X12" or "0x" alone throws.
    if (text.size() < 3 || text.size() > 10 || text.compare(0, 2, "0x") != 0 ||
        text.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        throw std::runtime_error("bad colour " + text);
    return std::stoll(text.substr(2), nullptr, 16);
}

}  // namespace

WindowDefinition ParseLayout(std::string_view text, std::string_view resourceName)
{
    WindowDefinition def;
    try {
        const json j = json::parse(text.begin(), text.end());
        def.name = j.value("window", std::string{});
        def.width = j.value("width", std::int64_t{0});
        def.height = j.value("height", std::int64_t{0});
        def.title = GbkField(j, "title");
        // The position must be an array whose first two elements are integers; at throws
        // otherwise.
        if (auto pos = j.find("position"); pos != j.end())
            def.position = {{pos->at(0).get<std::int64_t>(), pos->at(1).get<std::int64_t>()}};

        // Origins of containers in window coordinates, for controls placed inside them.
        struct Origin {
            std::int64_t left, top;
        };
        // Keyed by control name; only tab controls and group boxes add entries.
        std::map<std::string, Origin> origins;

        for (const auto& c : j.at("controls")) {
            ControlDefinition d;
            auto kindName = c.at("kind").get<std::string>();
            auto kind = KindFromName(kindName);
            if (!kind)
                throw std::runtime_error("unknown control kind " + kindName);
            d.kind = *kind;
            d.name = c.at("name").get<std::string>();
            if (auto r = c.find("rect"); r != c.end()) {
                d.left = r->at(0).get<std::int64_t>();
                d.top = r->at(1).get<std::int64_t>();
                d.width = r->at(2).get<std::int64_t>();
                d.height = r->at(3).get<std::int64_t>();
            }
            d.tag = GbkField(c, "tag");
            d.visible = c.value("visible", true);
            d.disabled = c.value("disabled", false);
            d.caption = GbkField(c, "caption");
            d.content = GbkField(c, "content");
            // A default text that is a stock picture's data address (the picture a
            // generated code refers to without an outside host).
            if (auto r = c.find("contentDataAddress"); r != c.end()) {
                PictureField(c, "contentDataAddress", resourceName);  // must exist
                d.content = ResourceDataAddress(r->get<std::string>());
            }
            d.items = GbkList(c, "items");
            d.editText = GbkField(c, "editText");
            d.editable = c.value("editable", false);
            d.pages = GbkList(c, "pages");
            d.currentItem = c.value("currentItem", std::int64_t{0});
            // Pages count from 1, so the first page is current by default.
            d.currentPage = c.value("currentPage", std::int64_t{1});
            d.checked = c.value("checked", false);
            d.picture = PictureField(c, "picture", resourceName);
            d.icon = PictureField(c, "icon", resourceName);
            d.backColorArgb = c.value("backColorArgb", std::int64_t{0});
            d.textColor = ColorField(c, "textColor", -1);
            d.color = ColorField(c, "color", 0);
            d.timerPeriod = c.value("timerPeriod", std::int64_t{0});
            d.multiline = c.value("multiline", false);
            d.readOnly = c.value("readOnly", false);
            d.showTabs = c.value("showTabs", false);
            d.captionButtons = GbkList(c, "captionButtons");
            d.shortcut = GbkField(c, "shortcut");
            d.container = c.value("container", std::string{});
            d.page = c.value("page", std::int64_t{0});
            d.menu = c.value("menu", std::string{});
            d.fontName = GbkField(c, "fontName");
            d.fontSize = c.value("fontSize", std::int64_t{0});
            d.fontBold = c.value("fontBold", false);
            if (auto s = c.find("style"); s != c.end())
                d.extra = s->dump();

            // A container must come earlier in the list, as its origin is recorded only once it is
            // read. A child at (5,5) in a group box at (10,20) ends at (15,25).
            if (!d.container.empty()) {
                auto o = origins.find(d.container);
                if (o == origins.end())
                    throw std::runtime_error("container " + d.container + " must come before " + d.name);
                d.left += o->second.left;
                d.top += o->second.top;
            }
            // The origin uses the container's already shifted position, so nested containers add
            // up: a tab control at (10,20) with shown tabs puts its child at (0,0) at (10,46).
            if (d.kind == ControlKind::TabControl)
                origins[d.name] = {d.left, d.top + (d.showTabs ? kTabCaptionHeight : 0)};
            else if (d.kind == ControlKind::GroupBox || d.kind == ControlKind::PlainGroupBox)
                origins[d.name] = {d.left, d.top};
            def.controls.push_back(std::move(d));
        }
    } catch (const std::exception& e) {
        // Every std::exception from parsing or the helpers ends here, with the resource name and
        // the exception's message.
        RaiseRuntimeError(0, Utf8ToGbk("界面定义有误: " + std::string(resourceName) + ": " + e.what()));
    }
    return def;
}

const WindowDefinition& LayoutOf(const WindowClass& cls)
{
    // Keyed by the class object's address; entries are never removed, so the returned reference
    // stays valid for the run.
    static std::map<const WindowClass*, WindowDefinition> cache;
    auto it = cache.find(&cls);
    if (it == cache.end()) {
        auto data = FindResource(cls.layoutResource);
        if (!data)
            RaiseRuntimeError(0, Utf8ToGbk("界面定义缺失: " + cls.layoutResource));
        it = cache.emplace(&cls, ParseLayout(*data, cls.layoutResource)).first;
    }
    return it->second;
}

}  // namespace platform
