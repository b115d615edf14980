// The window and control operations a window's handlers call. The model behind them
// (platform/model.h) is the single source of truth for every control's properties;
// hosts mirror it and feed the user's actions back as events (platform/host.h).
#pragma once

#include "platform/text.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using WindowId = std::uint32_t;
using ComponentId = std::uint32_t;

enum class ControlKind {
    WindowSkin,        // 窗口EX: frame, title and caption buttons of a skinned window
    Button,            // 按钮EX
    SuperButton,       // 超级按钮EX: picture above caption
    Label,             // 标签EX
    EditBox,           // 编辑框EX
    ComboBox,          // 组合框EX
    CheckBox,          // 选择框EX
    RadioButton,       // 单选框EX
    PictureBox,        // 图片框EX
    GroupBox,          // 分组框EX
    TabControl,        // 选择夹EX
    TransparentLabel,  // 透明标签
    PlainLabel,        // 标签
    PlainEditBox,      // 编辑框
    PlainButton,       // 按钮
    PlainGroupBox,     // 分组框
    PlainComboBox,     // 组合框
    ProgressBar,       // 进度条
    Timer,             // 时钟
    ColorPicker,       // 颜色选择器
    CommonDialog,      // 通用对话框
    Browser,           // 超文本浏览框
    Menu,              // 菜单 (a menu or one of its items)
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
    EventBrowserReady,  // a busy browser control can load again (platform/browser.h)
};

// A property value: integers (numbers, colours, states), texts or byte sets.
using PropertyValue = std::variant<std::int64_t, TextValue, ByteSet>;

// The arguments an event carries: a caption button number, mouse coordinates, a key code.
struct EventArgs {
    std::int64_t a = 0;
    std::int64_t b = 0;
};

using Handler = std::function<void(const EventArgs&)>;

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
    friend auto operator<=>(const ComponentRef&, const ComponentRef&) = default;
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
ComponentRef GetComponentByTag(WindowRef cls, std::int64_t tag, std::optional<ControlKind> expected = std::nullopt);
// A new control made from the source's stored definition, in the same container,
// directly below the source; its events reach the source's handlers.
ComponentRef CopyComponent(ComponentRef source);
// The control whose handler is running.
ComponentRef GetEventComponent();

PropertyValue ReadUnitProperty(ComponentRef c, PropertyIndex p);
std::int64_t ReadUnitInt(ComponentRef c, PropertyIndex p);
TextValue ReadUnitText(ComponentRef c, PropertyIndex p);
ByteSet ReadUnitBytes(ComponentRef c, PropertyIndex p);
// Writes copy the value and never raise an event. Left/top clamp to -32627..32627,
// width/height to 0..32627, a colour keeps its low 24 bits. Checking a radio button
// clears the other radio buttons of its container and tab page. A combo box's current
// item also becomes its edit text. A timer's period above 0 (re)starts it, the first
// tick one period later; 0 or below stops it.
void WriteUnitProperty(ComponentRef c, PropertyIndex p, PropertyValue value);

ControlKind KindOf(ComponentRef c);
bool HasHandler(ComponentRef c, EventNumber e);

// Skinned edit boxes: select from `start` to `end` (characters, 0-based), count the
// lines, give the end position of line `line`'s text (1-based lines).
void SetEditSelection(ComponentRef box, std::int64_t start, std::int64_t end);
std::int64_t EditLineCount(ComponentRef box);
std::int64_t EditLineEnd(ComponentRef box, std::int64_t line);
// Combo boxes.
void AddComboItem(ComponentRef comboBox, std::string_view text);
std::vector<TextValue> ComboItems(ComponentRef comboBox);

// Shows the menu `menuName` of the window at x, y and fires the chosen item's
// EventMenuSelected.
void ShowPopupMenu(WindowRef cls, std::string_view menuName, std::int64_t x, std::int64_t y);

// ---- Tool tips ----

// Gives the control the tool tip `text`, shown while the mouse rests on it; a control
// has one tip, so a new call replaces the old one (repeating the same call changes
// nothing). `balloon`: a balloon rather than a plain box; `centred`: under the
// control's middle rather than at the mouse.
void AddToolTip(ComponentRef control, std::string_view text, bool balloon, bool centred);

// ---- Label fonts: PropertyFont, read and written one field at a time ----

enum FontField : int {
    FontFieldBold = 1,  // 1 bold, 0 regular
    FontFieldSize = 5,  // points, kept as written (the host draws 0 or below at its own size)
    FontFieldName = 6,  // face name
};
// Writes never raise an event. A field never written reads as 0 or the empty text and
// leaves the skin's font in place.
void WriteUnitFontField(ComponentRef c, FontField field, PropertyValue value);
PropertyValue ReadUnitFontField(ComponentRef c, FontField field);

// ---- The font dialog (通用对话框) ----

// Shows the font dialog with the dialog control's face, size, boldness and colour.
// When the user confirms, the choice goes into PropertyDialogFontName, PropertyDialogFontSize,
// PropertyDialogBold and PropertyDialogColor and the result is true; a cancel writes nothing.
bool OpenCommonDialog(ComponentRef dialog);

// ---- Messages to a control ----

// The non-client left-button-down message and the caption hit-test code: sent
// together, they make the system drag the control with the mouse.
inline constexpr std::int64_t kMessageNcLeftButtonDown = 0xA1;
inline constexpr std::int64_t kHitTestCaption = 2;
// Sends a message to the control. Only kMessageNcLeftButtonDown with kHitTestCaption
// does anything: the control follows the mouse (its left and top change) and the call
// returns when the left button is released. Returns 0.
std::int64_t SendUnitMessage(ComponentRef control, std::int64_t message, std::int64_t wParam, std::int64_t lParam);

}  // namespace platform
