// The window and control model: the single source of truth for every control's
// properties. Hosts mirror it and feed the user's actions back as events.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using WindowId = std::uint32_t;
using ComponentId = std::uint32_t;

enum class ControlKind {
    WindowSkin,       // 窗口EX: frame, title and caption buttons of a skinned window
    Button,           // 按钮EX
    SuperButton,      // 超级按钮EX: picture above caption
    Label,            // 标签EX
    EditBox,          // 编辑框EX
    ComboBox,         // 组合框EX
    CheckBox,         // 选择框EX
    RadioButton,      // 单选框EX
    PictureBox,       // 图片框EX
    GroupBox,         // 分组框EX
    TabControl,       // 选择夹EX
    TransparentLabel, // 透明标签
    PlainLabel,       // 标签
    PlainEditBox,     // 编辑框
    PlainButton,      // 按钮
    PlainGroupBox,    // 分组框
    PlainComboBox,    // 组合框
    ProgressBar,      // 进度条
    Timer,            // 时钟
    ColorPicker,      // 颜色选择器
    CommonDialog,     // 通用对话框
    Browser,          // 超文本浏览框
    Menu,             // 菜单 (a menu or one of its items)
};

// The kind a layout names ("编辑框EX", ...; UTF-8).
std::optional<ControlKind> KindFromName(std::string_view name);

enum PropertyIndex : int {
    PropertyLeft = 0,
    PropertyTop = 1,
    PropertyWidth = 2,
    PropertyHeight = 3,
    PropertyTag = 4,
    PropertyVisible = 5,
    PropertyDisabled = 6,
    PropertyMousePointer = 7,
    PropertyContent = 8,
    PropertyCaption,
    PropertyCurrentItem,
    PropertyEditText,
    PropertyCurrentPage,
    PropertyChecked,
    PropertyPicture,
    PropertyIcon,
    PropertyColor,
    PropertyTextColor,
    PropertyBackColor,
    PropertyBackColorArgb,
    PropertyFont,
    PropertyTimerPeriod,
    PropertyDialogColor,
    PropertyDialogBold,
    PropertyDialogFontName,
    PropertyDialogFontSize,
};

enum EventNumber : int {
    EventWindowCreated,
    EventWindowDestroying,
    EventClicked,
    EventContentChanged,
    EventTextChanged,
    EventItemChosen,
    EventPageChanged,
    EventCaptionButtonClicked,
    EventLeftButtonDown,
    EventDoubleClicked,
    EventTimer,
    EventKeyDown,
    EventMouseMoved,
    EventColorChanged,
    EventMenuSelected,
};

// A property value: integers (numbers, colours, states), texts or byte sets.
using PropertyValue = std::variant<std::int64_t, TextValue, ByteSet>;

// The arguments an event carries: a caption button number, mouse coordinates, a key code.
struct EventArgs {
    std::int64_t a = 0;
    std::int64_t b = 0;
};

using Handler = std::function<void(const EventArgs&)>;

// One control as the stored layout defines it.
struct ControlDefinition {
    ControlKind kind = ControlKind::Label;
    std::string name;                 // UTF-8, unique within the window
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    TextValue tag;                    // PropertyTag: a number stored as text
    bool visible = true;
    bool disabled = false;
    TextValue caption;                // labels, buttons, the skin's title, menu items
    TextValue content;                // edit boxes
    std::vector<TextValue> items;     // combo boxes
    std::vector<TextValue> pages;     // tab controls: page captions
    std::int64_t currentItem = 0;
    std::int64_t currentPage = 1;
    bool checked = false;
    ByteSet picture;
    ByteSet icon;
    std::int64_t backColorArgb = 0;   // 0: the skin's own
    std::int64_t textColor = -1;      // -1: the skin's own (0x00BBGGRR)
    std::int64_t timerPeriod = 0;
    bool multiline = false;           // edit boxes
    bool readOnly = false;
    bool showTabs = false;            // tab controls: whether the page captions are drawn
    std::vector<TextValue> captionButtons;  // window skin: "设置", "缩小", "关闭"
    TextValue shortcut;               // menu items: key text shown beside the caption
    std::string container;            // group box or tab control holding it; empty: the window
    std::int64_t page = 0;            // tab page (1-based) when the container is a tab control
    std::string menu;                 // menu items: the menu they belong to
    std::string extra;                // kind-specific settings the host reads (UTF-8 JSON)
};

struct WindowDefinition {
    std::string name;                 // UTF-8
    std::int64_t width = 0, height = 0;
    TextValue title;                  // the caption the window manager shows
    std::vector<ControlDefinition> controls;
};

class Control {
public:
    ComponentId id = 0;
    ControlDefinition def;            // as stored; copies are made from this
    std::map<int, PropertyValue> properties;
    std::vector<TextValue> items;     // combo-box items
    ComponentId container = 0;        // 0: the window
    ComponentId copiedFrom = 0;       // the source of a CopyComponent copy
    std::string handlerName;          // name whose handlers this control uses (a copy: its source)

    std::int64_t Int(PropertyIndex p) const;
    TextValue Text(PropertyIndex p) const;
    ByteSet Bytes(PropertyIndex p) const;
};

struct WindowClass;

class Window {
public:
    WindowId id = 0;
    const WindowClass* cls = nullptr;
    WindowDefinition def;
    std::vector<std::unique_ptr<Control>> controls;  // control order
    bool destroyPending = false;
    bool minimised = false;
    std::map<std::pair<std::string, int>, Handler> handlerMap;  // (control name, event)

    Control* Find(std::string_view name);
    Control* Find(ComponentId id);
    // Whether the control is shown: visible itself and on the current page of every
    // tab control that holds it.
    bool IsShown(const Control& c);
};

struct HandlerBinding {
    std::string control;  // control name (UTF-8); empty: the window itself
    EventNumber event;
    Handler handler;
};

// A window of the program: its layout resource and its handlers.
struct WindowClass {
    std::string name;            // e.g. "MainWindow"
    std::string layoutResource;  // e.g. "layouts/main_window.json"
    std::function<std::vector<HandlerBinding>()> handlers;
};

using WindowRef = const WindowClass&;

// A control of a live window.
struct ComponentRef {
    WindowId window = 0;
    ComponentId component = 0;
    bool IsNull() const { return component == 0; }
    friend bool operator==(const ComponentRef&, const ComponentRef&) = default;
};

// ---- Window operations ----

// Builds and shows the first window and fires its EventWindowCreated; a failure is
// the fatal run-time error "载入启动窗口失败".
void LoadStartWindow(WindowRef cls);
// Builds the window from its layout and fires EventWindowCreated; a window that is
// already open is restored when minimised and activated otherwise.
bool LoadWindow(WindowRef cls);
// A window closes after the running handler returns; a copied control goes at once.
void DestroyUnit(WindowRef cls);
void DestroyUnit(ComponentRef control);
bool IsWindowOpen(WindowRef cls);

// The control `name` of the open window `cls`. A name the layout lacks is a fatal error.
ComponentRef Unit(WindowRef cls, std::string_view name);

// The first control, in control order and skipping menu items, whose tag read as a
// decimal integer equals `tag`; none: fatal "未找到指定标记的组件". When `expected`
// is given, a control of another kind is a fatal error too.
ComponentRef GetComponentByTag(WindowRef cls, std::int64_t tag,
                               std::optional<ControlKind> expected = std::nullopt);
// A new control made from the source's stored definition, in the same container,
// directly below the source; its events reach the source's handlers.
ComponentRef CopyComponent(ComponentRef source);
// The control whose handler is running.
ComponentRef GetEventComponent();

PropertyValue ReadUnitProperty(ComponentRef c, PropertyIndex p);
std::int64_t ReadUnitInt(ComponentRef c, PropertyIndex p);
TextValue ReadUnitText(ComponentRef c, PropertyIndex p);
ByteSet ReadUnitBytes(ComponentRef c, PropertyIndex p);
// Writes copy the value; left/top clamp to -32627..32627, width/height to 0..32627.
// A write never raises an event.
void WriteUnitProperty(ComponentRef c, PropertyIndex p, PropertyValue value);

ControlKind KindOf(ComponentRef c);
bool HasHandler(ComponentRef c, EventNumber e);

// Skinned edit boxes: select from `start` to `end` (characters, 0-based), count the
// lines, give the end position of line `line`'s text (1-based lines).
void exui_zhixuanzhongxinxi_EditboxEx(ComponentRef box, std::int64_t start, std::int64_t end);
std::int64_t exui_quzongxingshu_EditboxEx(ComponentRef box);
std::int64_t exui_quxingwenbenjieshuweizhi_EditboxEx(ComponentRef box, std::int64_t line);
// Combo boxes.
void exui_jiaruxiangmu_ComboboxEx(ComponentRef comboBox, std::string_view text);
std::vector<TextValue> ComboItems(ComponentRef comboBox);

// Shows the menu `menuName` of the window at x, y and fires the chosen item's
// EventMenuSelected.
void ShowPopupMenu(WindowRef cls, std::string_view menuName, std::int64_t x, std::int64_t y);

// ---- For hosts and tests: the model as data ----

Window* FindWindow(WindowId id);
Window* FindOpenWindow(const WindowClass& cls);
std::vector<Window*> OpenWindows();
Control& ControlOf(ComponentRef c);

}  // namespace platform
