// The window and control model as data: stored layout definitions, live windows and
// their controls. Hosts and tests read it; window handlers go through the operations
// of platform/controls.h instead.
#pragma once

#include "platform/controls.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One control as the stored layout defines it.
struct ControlDefinition {
    ControlKind kind = ControlKind::Label;
    std::string name;  // UTF-8, unique within the window
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    TextValue tag;  // PropertyTag: a number stored as text
    bool visible = true;
    bool disabled = false;
    TextValue caption;             // labels, buttons, the skin's title, menu items
    TextValue content;             // edit boxes
    std::vector<TextValue> items;  // combo boxes
    TextValue editText;            // combo boxes: the text shown in the edit field
    bool editable = false;         // combo boxes: the user may type into the edit field
    std::vector<TextValue> pages;  // tab controls: page captions
    std::int64_t currentItem = 0;
    std::int64_t currentPage = 1;
    bool checked = false;
    ByteSet picture;
    ByteSet icon;
    std::int64_t backColorArgb = 0;  // 0: the skin's own
    std::int64_t textColor = -1;     // -1: the skin's own (0x00BBGGRR)
    std::int64_t color = 0;          // colour pickers (0x00BBGGRR)
    std::int64_t timerPeriod = 0;
    bool multiline = false;  // edit boxes
    bool readOnly = false;
    bool showTabs = false;                  // tab controls: whether the page captions are drawn
    std::vector<TextValue> captionButtons;  // window skin: "设置", "缩小", "关闭"
    TextValue shortcut;                     // menu items: key text shown beside the caption
    std::string container;                  // group box or tab control holding it; empty: the window
    std::int64_t page = 0;                  // tab page (1-based) when the container is a tab control
    std::string menu;                       // menu items: the menu they belong to
    std::string extra;                      // kind-specific settings the host reads (UTF-8 JSON)

    // Font dialogs (通用对话框): the font they start with.
    TextValue fontName;
    std::int64_t fontSize = 0;  // points
    bool fontBold = false;      // its colour is `color`
};

struct WindowDefinition {
    std::string name;  // UTF-8
    std::int64_t width = 0, height = 0;
    TextValue title;  // the caption the window manager shows
    // Where the window first shows on the screen; none: centred.
    std::optional<std::pair<std::int64_t, std::int64_t>> position;
    std::vector<ControlDefinition> controls;
};

// A control's tool tip (AddToolTip): one per control, a new one replaces it.
struct ToolTip {
    TextValue text;
    bool balloon = false;  // drawn as a balloon rather than a plain box
    bool centred = false;  // centred under the control rather than at the mouse
    friend bool operator==(const ToolTip&, const ToolTip&) = default;
};

class Control {
public:
    ComponentId id = 0;
    ControlDefinition def;  // as stored; copies are made from this
    std::map<int, PropertyValue> properties;
    std::vector<TextValue> items;    // combo-box items
    ComponentId container = 0;       // 0: the window
    ComponentId copiedFrom = 0;      // the source of a CopyComponent copy
    std::string handlerName;         // name whose handlers this control uses (a copy: its source)
    bool inTimerHandler = false;     // timers: a tick's handler is running
    std::optional<ToolTip> toolTip;  // none until AddToolTip gives it one
    bool browserBusy = false;        // browsers: a page given now would not load in its turn

    // A label's font as the program set it, field by field (PropertyFont); a field not
    // set yet is the skin's.
    struct FontFields {
        std::optional<bool> bold;
        std::optional<std::int64_t> points;
        std::optional<TextValue> face;
    };
    FontFields font;

    std::int64_t Int(PropertyIndex p) const;
    TextValue Text(PropertyIndex p) const;
    ByteSet Bytes(PropertyIndex p) const;
};

class Window {
public:
    WindowId id = 0;
    const WindowClass* cls = nullptr;
    WindowDefinition def;
    std::vector<std::unique_ptr<Control>> controls;  // control order
    bool destroyPending = false;
    bool minimised = false;                                     // decided by the model; hosts only report
    std::map<std::pair<std::string, int>, Handler> handlerMap;  // (control name, event)

    Control* Find(std::string_view name);
    Control* Find(ComponentId id);
    // Whether the control is shown: visible itself and on the current page of every
    // tab control that holds it.
    bool IsShown(const Control& c);
    // Whether the user can reach the control: shown and not disabled.
    bool IsReachable(const Control& c);
};

Window* FindWindow(WindowId id);
Window* FindOpenWindow(const WindowClass& cls);
std::vector<Window*> OpenWindows();
Control& ControlOf(ComponentRef c);

}  // namespace platform
