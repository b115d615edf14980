// Tells the end-to-end tests where a control of a window stands, so that they click and
// drag controls by name:  e2e_control_rect <layouts folder> <window title> [<control>]
//                         e2e_control_rect <layouts folder> <window title> --place
//
// The window is the layout of the folder whose title is <window title> (a plain
// window's title, or its 窗口EX's caption). The control's rectangle goes to the output
// as "left top width height" in window coordinates, worked out by ParseLayout as the
// program does it (a container's place, a tab control's caption). A 窗口EX's own name
// gives its caption bar, and "<窗口EX name>.<button>" (窗口EX1.关闭) one of the caption
// buttons, placed as the Qt host places them. Without a control, every control with a
// place and every caption button with a known place, one a line: "name left top width
// height". With --place, "left top" of the window's place on the screen when it first
// shows, as its layout gives it.
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/qt/caption_bar_metrics.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::ControlDefinition;
using platform::ControlKind;
using platform::WindowDefinition;

// The Qt host's caption bar spans the window's top; its glyph buttons stand in a row
// from the right in layout order. A button with text is as wide as its text in the
// skin's font, which only the host knows.
using platform::qt::kCaptionBarHeight;
using platform::qt::kGlyphButtonWidth;

struct Rect {
    std::int64_t left, top, width, height;
};

const ControlDefinition* SkinOf(const WindowDefinition& w)
{
    for (const auto& c : w.controls)
        if (c.kind == ControlKind::WindowSkin)
            return &c;
    return nullptr;
}

std::string TitleOf(const WindowDefinition& w)
{
    if (const auto* skin = SkinOf(w))
        return platform::GbkToUtf8(skin->caption);
    return platform::GbkToUtf8(w.title);
}

bool IsGlyphButton(const std::string& name)
{
    return name == "设置" || name == "缩小" || name == "最小化" || name == "关闭";
}

// The caption buttons whose places are known, from the right: the glyph buttons up to
// the first one with text.
std::vector<std::pair<std::string, Rect>> GlyphButtons(const WindowDefinition& w, const ControlDefinition& skin)
{
    std::vector<std::pair<std::string, Rect>> buttons;
    std::int64_t right = w.width;
    for (auto it = skin.captionButtons.rbegin(); it != skin.captionButtons.rend(); ++it) {
        std::string name = platform::GbkToUtf8(*it);
        if (!IsGlyphButton(name))
            break;
        right -= kGlyphButtonWidth;
        buttons.emplace_back(std::move(name), Rect{right, 0, kGlyphButtonWidth, kCaptionBarHeight});
    }
    return buttons;
}

// The caption button `button` of the skin, or nothing with a message.
std::optional<Rect> CaptionButton(const WindowDefinition& w, const ControlDefinition& skin, const std::string& button)
{
    const auto glyphs = GlyphButtons(w, skin);
    for (const auto& [name, rect] : glyphs)
        if (name == button)
            return rect;
    if (glyphs.size() < skin.captionButtons.size()) {
        const std::string text =
            platform::GbkToUtf8(skin.captionButtons[skin.captionButtons.size() - 1 - glyphs.size()]);
        std::fprintf(stderr, "e2e_control_rect: the caption button %s has text: its width is the font's\n",
                     text.c_str());
        return std::nullopt;
    }
    std::fprintf(stderr, "e2e_control_rect: %s has no caption button %s\n", skin.name.c_str(), button.c_str());
    return std::nullopt;
}

std::optional<Rect> Find(const WindowDefinition& w, const std::string& name)
{
    const auto dot = name.find('.');
    const std::string control = name.substr(0, dot);
    const auto it = std::find_if(w.controls.begin(), w.controls.end(),
                                 [&](const ControlDefinition& c) { return c.name == control; });
    if (it == w.controls.end()) {
        std::fprintf(stderr, "e2e_control_rect: the window has no control %s\n", control.c_str());
        return std::nullopt;
    }
    if (it->kind == ControlKind::WindowSkin) {
        if (dot != std::string::npos)
            return CaptionButton(w, *it, name.substr(dot + 1));
        return Rect{0, 0, w.width, kCaptionBarHeight};
    }
    if (dot != std::string::npos || it->width <= 0 || it->height <= 0) {
        std::fprintf(stderr, "e2e_control_rect: %s has no place in the window\n", name.c_str());
        return std::nullopt;
    }
    return Rect{it->left, it->top, it->width, it->height};
}

void Print(const Rect& r)
{
    std::printf("%lld %lld %lld %lld\n", static_cast<long long>(r.left), static_cast<long long>(r.top),
                static_cast<long long>(r.width), static_cast<long long>(r.height));
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <layouts folder> <window title> [<control>]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string title = argv[2];
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (error || files.empty()) {
        std::fprintf(stderr, "e2e_control_rect: no layouts in %s\n", folder.c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());

    std::vector<WindowDefinition> found;
    std::ostringstream titles;
    for (const auto& file : files) {
        // A malformed layout ends the run with a message naming it, as in the program.
        auto w = platform::ParseLayout(ReadFile(file), file.filename().string());
        titles << "\n  " << TitleOf(w) << " (" << file.filename().string() << ")";
        if (TitleOf(w) == title)
            found.push_back(std::move(w));
    }
    if (found.size() != 1) {
        std::fprintf(stderr, "e2e_control_rect: %s window titled %s; the layouts' titles:%s\n",
                     found.empty() ? "no" : "more than one", title.c_str(), titles.str().c_str());
        return 1;
    }
    const WindowDefinition& w = found.front();

    if (argc == 4 && std::string(argv[3]) == "--place") {
        if (!w.position) {
            std::fprintf(stderr, "e2e_control_rect: the layout gives %s no place: it shows centred\n", title.c_str());
            return 1;
        }
        std::printf("%lld %lld\n", static_cast<long long>(w.position->first),
                    static_cast<long long>(w.position->second));
        return 0;
    }
    if (argc == 3) {
        for (const auto& c : w.controls) {
            if (c.width <= 0 && c.kind != ControlKind::WindowSkin)
                continue;
            std::printf("%s ", c.name.c_str());
            Print(*Find(w, c.name));
            if (c.kind == ControlKind::WindowSkin) {
                for (const auto& [button, rect] : GlyphButtons(w, c)) {
                    std::printf("%s.%s ", c.name.c_str(), button.c_str());
                    Print(rect);
                }
            }
        }
        return 0;
    }
    const auto r = Find(w, argv[3]);
    if (!r)
        return 1;
    Print(*r);
    return 0;
}
