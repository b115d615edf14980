/*
 * Keeps the in-memory model of open windows and their controls, and turns property writes and the
 * user's actions into host calls and handler calls. Every window lives in one static Model;
 * LoadWindow builds a window's controls from its layout, and the other functions reach them
 * through a ComponentRef (window id plus component id), telling CurrentHost() about each stored
 * change. Handlers run through Dispatch, which counts nesting depth and keeps a stack of event
 * sources. A close only sets destroyPending; the window is torn down once the depth is back at
 * zero, so no running handler loses its window. The host calls the User… functions, which store
 * the new value, notify the host, then fire events.
 */
#include "platform/controls.h"

#include "platform/host.h"
#include "platform/model.h"
#include "platform/layout.h"
#include "platform/resources.h"
#include "platform/runtime.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Limit for left and top (either sign) and for width and height (from 0) in WriteUnitProperty: a
// left of 40000 is stored as 32627, a width of -5 as 0.
constexpr std::int64_t kPlaceLimit = 32627;
// Keeps the low three bytes of a colour; 0x12345678 becomes 0x345678. It is applied on creation,
// on writes, on the picker and on the dialog.
constexpr std::int64_t kColorMask = 0x00FFFFFF;

struct KindEntry {
    ControlKind kind;
    std::string_view name;
};
// KindFromName searches this table front to back, so the first matching name wins and an unlisted
// name gives no kind.
constexpr std::array kKinds{
    KindEntry{ControlKind::WindowSkin, "窗口EX"},
    KindEntry{ControlKind::Button, "按钮EX"},
    KindEntry{ControlKind::SuperButton, "超级按钮EX"},
    KindEntry{ControlKind::Label, "标签EX"},
    KindEntry{ControlKind::EditBox, "编辑框EX"},
    KindEntry{ControlKind::ComboBox, "组合框EX"},
    KindEntry{ControlKind::CheckBox, "选择框EX"},
    KindEntry{ControlKind::RadioButton, "单选框EX"},
    KindEntry{ControlKind::PictureBox, "图片框EX"},
    KindEntry{ControlKind::GroupBox, "分组框EX"},
    KindEntry{ControlKind::TabControl, "选择夹EX"},
    KindEntry{ControlKind::TransparentLabel, "透明标签"},
    KindEntry{ControlKind::PlainLabel, "标签"},
    KindEntry{ControlKind::PlainEditBox, "编辑框"},
    KindEntry{ControlKind::PlainButton, "按钮"},
    KindEntry{ControlKind::PlainGroupBox, "分组框"},
    KindEntry{ControlKind::PlainComboBox, "组合框"},
    KindEntry{ControlKind::ProgressBar, "进度条"},
    KindEntry{ControlKind::Timer, "时钟"},
    KindEntry{ControlKind::ColorPicker, "颜色选择器"},
    KindEntry{ControlKind::CommonDialog, "通用对话框"},
    KindEntry{ControlKind::Browser, "超文本浏览框"},
    KindEntry{ControlKind::Menu, "菜单"},
};

enum class ValueType { Int, Text, Bytes };

// Any index not listed here is treated as an integer on read and write, so a new text or byte
// property must be added here or it will be converted with ConvertToInt.
ValueType TypeOf(PropertyIndex p)
{
    switch (p) {
    case PropertyTag:
    case PropertyContent:
    case PropertyCaption:
    case PropertyEditText:
    case PropertyFont:
    case PropertyDialogFontName: return ValueType::Text;
    case PropertyPicture:
    case PropertyIcon: return ValueType::Bytes;
    default: return ValueType::Int;
    }
}

// Windows are owned here. The id counters are not rewound by ResetModelForTests, so ids stay
// unique across resets. eventStack holds the source of each running handler, and depth counts
// those handlers; pending closes run only at depth 0.
struct Model {
    std::vector<std::unique_ptr<Window>> windows;
    WindowId nextWindow = 1;
    ComponentId nextComponent = 1;
    std::vector<ComponentRef> eventStack;
    int depth = 0;
};

// A function-local static, made on first use.
Model& M()
{
    static Model model;
    return model;
}

// Text is converted with ConvertToInt; a byte set reads as 0.
std::int64_t ToInt(const PropertyValue& v)
{
    if (auto i = std::get_if<std::int64_t>(&v))
        return *i;
    if (auto t = std::get_if<TextValue>(&v))
        return ConvertToInt(*t);
    return 0;
}

TextValue ToText(const PropertyValue& v)
{
    if (auto t = std::get_if<TextValue>(&v))
        return *t;
    if (auto i = std::get_if<std::int64_t>(&v))
        return ConvertToText(*i);
    return ConvertToText(std::get<ByteSet>(v));
}

// An integer reads as an empty byte set.
ByteSet ToBytesValue(const PropertyValue& v)
{
    if (auto b = std::get_if<ByteSet>(&v))
        return *b;
    if (auto t = std::get_if<TextValue>(&v))
        return ToBytes(*t);
    return {};
}

// Takes the next component id and stores every property from the definition, so reads find stored
// values. Booleans are stored as 0 or 1 and colours are masked. Only a common dialog gets the four
// dialog properties; other kinds read them as 0 or empty through the defaults in Int and Text.
std::unique_ptr<Control> MakeControl(const ControlDefinition& d)
{
    auto c = std::make_unique<Control>();
    c->id = M().nextComponent++;
    c->def = d;
    c->handlerName = d.name;
    c->items = d.items;
    auto& p = c->properties;
    p[PropertyLeft] = d.left;
    p[PropertyTop] = d.top;
    p[PropertyWidth] = d.width;
    p[PropertyHeight] = d.height;
    p[PropertyTag] = d.tag;
    p[PropertyVisible] = std::int64_t{d.visible};
    p[PropertyDisabled] = std::int64_t{d.disabled};
    p[PropertyContent] = d.content;
    p[PropertyCaption] = d.caption;
    p[PropertyCurrentItem] = d.currentItem;
    p[PropertyCurrentPage] = d.currentPage;
    p[PropertyChecked] = std::int64_t{d.checked};
    p[PropertyPicture] = d.picture;
    p[PropertyIcon] = d.icon;
    p[PropertyBackColorArgb] = d.backColorArgb;
    p[PropertyTextColor] = d.textColor;
    p[PropertyTimerPeriod] = d.timerPeriod;
    p[PropertyColor] = d.color & kColorMask;
    p[PropertyEditText] = d.editText;
    if (d.kind == ControlKind::CommonDialog) {
        p[PropertyDialogFontName] = d.fontName;
        p[PropertyDialogFontSize] = d.fontSize;
        p[PropertyDialogBold] = std::int64_t{d.fontBold};
        p[PropertyDialogColor] = d.color & kColorMask;
    }
    return c;
}

// Raises a runtime error naming the class when no window of it is open.
Window& OpenWindowOf(const WindowClass& cls)
{
    auto* w = FindOpenWindow(cls);
    if (!w)
        RaiseRuntimeError(0, Utf8ToGbk("窗口未载入: " + cls.name));
    return *w;
}

void Dispatch(Window& w, const std::string& controlName, ComponentRef source, EventNumber e, const EventArgs& args);

// Repeats until no window is marked, searching from the start each time because the
// destroying-handler may mark further windows. Those marks are only recorded, since depth is
// raised while it runs.
void ProcessPendingDestroys()
{
    auto& m = M();
    for (;;) {
        auto it = std::find_if(m.windows.begin(), m.windows.end(), [](const auto& w) { return w->destroyPending; });
        if (it == m.windows.end())
            break;
        Window& w = **it;
        // The destroying-handler runs while the window still exists; a destroy it asks
        // for again is already under way.
        ++m.depth;
        // Component 0 stands for the window itself as event source, as in FireWindowEvent.
        m.eventStack.push_back({w.id, 0});
        if (auto h = w.handlerMap.find({std::string{}, EventWindowDestroying}); h != w.handlerMap.end())
            h->second(EventArgs{});
        m.eventStack.pop_back();
        --m.depth;
        // The host is told while the Window object is still valid.
        CurrentHost().WindowDestroyed(w);
        // Found again by address because the handler may have opened a window, which invalidates
        // `it`.
        m.windows.erase(std::find_if(m.windows.begin(), m.windows.end(), [&](const auto& p) { return p.get() == &w; }));
        // Closing the last window ends the program through the host.
        if (m.windows.empty())
            CurrentHost().Quit();
    }
}

// Looks the handler up by control name and event; window events use the empty name. Pending closes
// are carried out when the outermost dispatch ends, even if no handler was found.
void Dispatch(Window& w, const std::string& controlName, ComponentRef source, EventNumber e, const EventArgs& args)
{
    auto& m = M();
    auto h = w.handlerMap.find({controlName, e});
    if (h != w.handlerMap.end()) {
        ++m.depth;
        m.eventStack.push_back(source);
        h->second(args);
        m.eventStack.pop_back();
        --m.depth;
    }
    if (m.depth == 0)
        ProcessPendingDestroys();
}

void Notify(ComponentRef c, PropertyIndex p)
{
    auto* w = FindWindow(c.window);
    CurrentHost().PropertyChanged(*w, ControlOf(c), p);
}

// Checking a radio button clears the others of its group: the radio buttons of the
// same container and tab page. Nothing is raised for them.
void ClearRadioGroup(Window& w, const Control& picked)
{
    // Others are changed directly rather than through SetChecked, so clearing does not recurse.
    for (auto& other : w.controls) {
        if (other.get() == &picked || other->def.kind != ControlKind::RadioButton ||
            other->container != picked.container || other->def.page != picked.def.page ||
            other->Int(PropertyChecked) == 0)
            continue;
        other->properties[PropertyChecked] = std::int64_t{0};
        CurrentHost().PropertyChanged(w, *other, PropertyChecked);
    }
}

// A timer control made with a period starts ticking at once.
void StartTimer(Window& w, Control& c)
{
    // A period of 0 or less leaves the timer unset; later period changes go through
    // WriteUnitProperty.
    if (c.def.kind == ControlKind::Timer && c.Int(PropertyTimerPeriod) > 0)
        CurrentHost().SetTimer(w, c, c.Int(PropertyTimerPeriod));
}

// The group is cleared before this one is set, so at most one radio button per group is left
// checked; the host hears of each change.
void SetChecked(Window& w, Control& c, bool checked)
{
    if (checked && c.def.kind == ControlKind::RadioButton)
        ClearRadioGroup(w, c);
    c.properties[PropertyChecked] = std::int64_t{checked};
    CurrentHost().PropertyChanged(w, c, PropertyChecked);
}

}  // namespace

// Leaves nextWindow and nextComponent as they are.
void ResetModelForTests()
{
    auto& m = M();
    m.windows.clear();
    m.eventStack.clear();
    m.depth = 0;
}

// Compares bytes exactly.
std::optional<ControlKind> KindFromName(std::string_view name)
{
    for (const auto& k : kKinds)
        if (k.name == name)
            return k.kind;
    return std::nullopt;
}

// A property never stored reads as 0; Text and Bytes below read as empty in the same case.
std::int64_t Control::Int(PropertyIndex p) const
{
    auto it = properties.find(p);
    return it == properties.end() ? 0 : ToInt(it->second);
}

TextValue Control::Text(PropertyIndex p) const
{
    auto it = properties.find(p);
    return it == properties.end() ? TextValue{} : ToText(it->second);
}

ByteSet Control::Bytes(PropertyIndex p) const
{
    auto it = properties.find(p);
    return it == properties.end() ? ByteSet{} : ToBytesValue(it->second);
}

// Skips copies (copiedFrom not 0), so a name finds the layout's control even after CopyComponent
// has added copies that carry the same name.
Control* Window::Find(std::string_view name)
{
    for (auto& c : controls)
        if (c->def.name == name && c->copiedFrom == 0)
            return c.get();
    return nullptr;
}

Control* Window::Find(ComponentId cid)
{
    for (auto& c : controls)
        if (c->id == cid)
            return c.get();
    return nullptr;
}

bool Window::IsReachable(const Control& c) { return IsShown(c) && c.Int(PropertyDisabled) == 0; }

// Walks up the containers. The control is hidden if any holder is invisible, or if it sits on a
// tab page other than its tab control's current page; page 0 shows on every page. A container id
// that no longer resolves ends the walk as shown.
bool Window::IsShown(const Control& c)
{
    if (!c.Int(PropertyVisible))
        return false;
    const Control* cur = &c;
    while (cur->container != 0) {
        const Control* holder = Find(cur->container);
        if (!holder)
            break;
        if (holder->def.kind == ControlKind::TabControl && cur->def.page != 0 &&
            holder->Int(PropertyCurrentPage) != cur->def.page)
            return false;
        if (!holder->Int(PropertyVisible))
            return false;
        cur = holder;
    }
    return true;
}

Window* FindWindow(WindowId id)
{
    for (auto& w : M().windows)
        if (w->id == id)
            return w.get();
    return nullptr;
}

// There is at most one window per class, because LoadWindow reuses an open one.
Window* FindOpenWindow(const WindowClass& cls)
{
    for (auto& w : M().windows)
        if (w->cls == &cls)
            return w.get();
    return nullptr;
}

// A snapshot; a pointer in it dangles once that window is erased.
std::vector<Window*> OpenWindows()
{
    std::vector<Window*> out;
    for (auto& w : M().windows)
        out.push_back(w.get());
    return out;
}

// Raises a runtime error when the window or the component is gone.
Control& ControlOf(ComponentRef c)
{
    auto* w = FindWindow(c.window);
    Control* control = w ? w->Find(c.component) : nullptr;
    if (!control)
        RaiseRuntimeError(0, "引用的组件不存在"_gbk);
    return *control;
}

bool IsWindowOpen(WindowRef cls) { return FindOpenWindow(cls) != nullptr; }

// An open window is activated and restored instead of made again. A container is resolved by name
// among the controls already made, so a layout must list the container before what it holds;
// otherwise the control stays top-level (container 0).
bool LoadWindow(WindowRef cls)
{
    auto& m = M();
    auto& host = CurrentHost();
    if (auto* open = FindOpenWindow(cls)) {
        host.ActivateWindow(*open);
        open->minimised = false;
        return true;
    }
    auto w = std::make_unique<Window>();
    w->id = m.nextWindow++;
    w->cls = &cls;
    w->def = LayoutOf(cls);
    for (const auto& d : w->def.controls) {
        auto c = MakeControl(d);
        if (!d.container.empty()) {
            if (auto* holder = w->Find(d.container))
                c->container = holder->id;
        }
        w->controls.push_back(std::move(c));
    }
    if (cls.handlers)
        for (auto& b : cls.handlers())
            w->handlerMap[{b.control, b.event}] = std::move(b.handler);
    // Taken before the move; moving the unique_ptr keeps the object's address.
    Window& ref = *w;
    m.windows.push_back(std::move(w));
    // The window is already in the list, so the host can find it by id.
    host.WindowCreated(ref);
    for (auto& c : ref.controls)
        StartTimer(ref, *c);
    // At depth 0 this dispatch may carry out a close the handler asked for, which is why the
    // window is looked up again below.
    Dispatch(ref, {}, ComponentRef{ref.id, 0}, EventWindowCreated, {});
    // The created-handler may have asked for the window to close again.
    if (auto* still = FindWindow(ref.id); still && !still->destroyPending)
        host.ShowWindow(*still);
    return true;
}

// The layout resource is checked first, so a missing one is a runtime error rather than an attempt
// to load.
void LoadStartWindow(WindowRef cls)
{
    if (!FindResource(cls.layoutResource))
        RaiseRuntimeError(0, "载入启动窗口失败"_gbk);
    LoadWindow(cls);
}

// Does nothing when the class has no open window. Inside a handler the close only takes effect
// once the outermost dispatch returns.
void DestroyUnit(WindowRef cls)
{
    auto* w = FindOpenWindow(cls);
    if (!w)
        return;
    w->destroyPending = true;
    if (M().depth == 0)
        ProcessPendingDestroys();
}

// Unlike a window, a control is removed at once, after the host is told.
void DestroyUnit(ComponentRef control)
{
    auto* w = FindWindow(control.window);
    if (!w)
        return;
    auto it =
        std::find_if(w->controls.begin(), w->controls.end(), [&](const auto& c) { return c->id == control.component; });
    if (it == w->controls.end())
        return;
    CurrentHost().ControlDestroyed(*w, **it);
    w->controls.erase(it);
}

ComponentRef Unit(WindowRef cls, std::string_view name)
{
    auto& w = OpenWindowOf(cls);
    auto* c = w.Find(name);
    if (!c)
        RaiseRuntimeError(0, Utf8ToGbk("窗口 " + cls.name + " 没有组件 " + std::string(name)));
    return {w.id, c->id};
}

// Menu items are skipped, and the first control in window order whose tag converts to `tag` is
// taken; a tag of "12" matches 12. A kind other than `expected` raises an error instead of
// searching on.
ComponentRef GetComponentByTag(WindowRef cls, std::int64_t tag, std::optional<ControlKind> expected)
{
    auto& w = OpenWindowOf(cls);
    for (auto& c : w.controls) {
        if (c->def.kind == ControlKind::Menu)
            continue;
        // An empty tag reads as 0.
        if (ConvertToInt(c->Text(PropertyTag)) != tag)
            continue;
        if (expected && c->def.kind != *expected)
            RaiseRuntimeError(5, "组件类型与所需类型不符"_gbk);
        return {w.id, c->id};
    }
    RaiseRuntimeError(0, "未找到指定标记的组件"_gbk);
}

// The copy is built from the layout definition, so it starts with the layout's values, not the
// source's current ones. It shares the source's container and handler name, so the same handlers
// fire for it. It is inserted right after the source.
ComponentRef CopyComponent(ComponentRef source)
{
    auto* w = FindWindow(source.window);
    auto& src = ControlOf(source);
    auto copy = MakeControl(src.def);
    copy->container = src.container;
    copy->copiedFrom = src.id;
    copy->handlerName = src.handlerName;
    ComponentRef ref{w->id, copy->id};
    auto pos = std::find_if(w->controls.begin(), w->controls.end(), [&](const auto& c) { return c->id == src.id; });
    auto inserted = w->controls.insert(pos + 1, std::move(copy));
    Control& made = **inserted;
    CurrentHost().ControlCreated(*w, made);
    StartTimer(*w, made);
    return ref;
}

// An empty ComponentRef outside any handler.
ComponentRef GetEventComponent()
{
    auto& s = M().eventStack;
    return s.empty() ? ComponentRef{} : s.back();
}

PropertyValue ReadUnitProperty(ComponentRef c, PropertyIndex p)
{
    auto& control = ControlOf(c);
    switch (TypeOf(p)) {
    case ValueType::Text: return control.Text(p);
    case ValueType::Bytes: return control.Bytes(p);
    default: return control.Int(p);
    }
}

std::int64_t ReadUnitInt(ComponentRef c, PropertyIndex p) { return ControlOf(c).Int(p); }
TextValue ReadUnitText(ComponentRef c, PropertyIndex p) { return ControlOf(c).Text(p); }
ByteSet ReadUnitBytes(ComponentRef c, PropertyIndex p) { return ControlOf(c).Bytes(p); }

// The value is first coerced to the property's type. A current item outside 1 to the item count
// becomes 0: with 3 items, writing 4 stores 0.
void WriteUnitProperty(ComponentRef c, PropertyIndex p, PropertyValue value)
{
    auto& control = ControlOf(c);
    switch (TypeOf(p)) {
    case ValueType::Text: value = ToText(value); break;
    case ValueType::Bytes: value = ToBytesValue(value); break;
    default: {
        auto n = ToInt(value);
        if (p == PropertyLeft || p == PropertyTop)
            n = std::clamp<std::int64_t>(n, -kPlaceLimit, kPlaceLimit);
        else if (p == PropertyWidth || p == PropertyHeight)
            n = std::clamp<std::int64_t>(n, 0, kPlaceLimit);
        else if (p == PropertyCurrentItem && (n < 1 || n > static_cast<std::int64_t>(control.items.size())))
            n = 0;
        else if (p == PropertyColor)
            n &= kColorMask;
        value = n;
    }
    }
    // ControlOf has already succeeded, so the window exists.
    auto& w = *FindWindow(c.window);
    if (p == PropertyChecked) {
        // By now the value holds an integer, because Checked falls to the integer case in TypeOf.
        // Going through SetChecked clears the radio group.
        SetChecked(w, control, std::get<std::int64_t>(value) != 0);
        return;
    }
    control.properties[p] = std::move(value);
    Notify(c, p);
    if (p == PropertyCurrentItem) {
        const auto item = control.Int(PropertyCurrentItem);
        if (item >= 1) {
            // Choosing an item also shows its text in the edit part, as a user's choice does.
            control.properties[PropertyEditText] = control.items[static_cast<std::size_t>(item - 1)];
            Notify(c, PropertyEditText);
        }
    } else if (p == PropertyTimerPeriod && control.def.kind == ControlKind::Timer) {
        // A negative period is passed to the host as 0.
        CurrentHost().SetTimer(w, control, std::max<std::int64_t>(0, control.Int(PropertyTimerPeriod)));
    }
}

ControlKind KindOf(ComponentRef c) { return ControlOf(c).def.kind; }

bool HasHandler(ComponentRef c, EventNumber e)
{
    auto* w = FindWindow(c.window);
    auto* control = w ? w->Find(c.component) : nullptr;
    // Looks up by handler name, so a copy answers as its source does.
    return control && w->handlerMap.count({control->handlerName, e}) > 0;
}

void AddComboItem(ComponentRef comboBox, std::string_view text)
{
    auto& control = ControlOf(comboBox);
    control.items.emplace_back(text);
    CurrentHost().ItemsChanged(*FindWindow(comboBox.window), control);
}

std::vector<TextValue> ComboItems(ComponentRef comboBox) { return ControlOf(comboBox).items; }

void SetEditSelection(ComponentRef box, std::int64_t start, std::int64_t end)
{
    CurrentHost().SelectText(*FindWindow(box.window), ControlOf(box), start, end);
}

std::int64_t EditLineCount(ComponentRef box)
{
    auto text = ControlOf(box).Text(PropertyContent);
    std::int64_t lines = 1;
    // Counts CR LF pairs only, starting at position 1; "a\r\nb\r\n" gives 3, and a lone LF starts
    // no line.
    for (std::int64_t pos = FindText(text, "\r\n", 1); pos > 0; pos = FindText(text, "\r\n", pos + 2))
        ++lines;
    return lines;
}

std::int64_t EditLineEnd(ComponentRef box, std::int64_t line)
{
    // Characters as the box counts them: a line break counts as one.
    auto text = GbkToUtf8(ControlOf(box).Text(PropertyContent));
    std::int64_t chars = 0, currentLine = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a UTF-8 continuation byte
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (byte == '\n') {
            if (currentLine == line)
                return chars;
            ++currentLine;
        }
        ++chars;
    }
    return chars;
}

// The popup lists the visible items of the named menu in control order. The host's chosen index
// maps back to them, and an index out of range is ignored. With no items, no menu is shown.
void ShowPopupMenu(WindowRef cls, std::string_view menuName, std::int64_t x, std::int64_t y)
{
    auto& w = OpenWindowOf(cls);
    std::vector<Control*> items;
    std::vector<MenuEntry> entries;
    for (auto& c : w.controls) {
        if (c->def.kind == ControlKind::Menu && c->def.menu == menuName && c->Int(PropertyVisible)) {
            items.push_back(c.get());
            entries.push_back({c->Text(PropertyCaption), c->def.shortcut});
        }
    }
    if (entries.empty())
        return;
    auto chosen = CurrentHost().PopupMenu(w, entries, x, y);
    if (chosen && *chosen < items.size()) {
        Control* item = items[*chosen];
        Dispatch(w, item->handlerName, {w.id, item->id}, EventMenuSelected, {});
    }
}

std::int64_t SendUnitMessage(ComponentRef control, std::int64_t message, std::int64_t wParam, std::int64_t)
{
    // Only a left-button press on the caption starts a drag of the control. Every case returns 0,
    // and the last argument is not read.
    if (message != kMessageNcLeftButtonDown || wParam != kHitTestCaption)
        return 0;
    auto* w = FindWindow(control.window);
    auto* c = w ? w->Find(control.component) : nullptr;
    if (c && !w->destroyPending)
        CurrentHost().DragControl(*w, *c);
    return 0;
}

void RunMessageLoop()
{
    if (M().windows.empty())
        return;
    CurrentHost().RunLoop();
}

// ---- The user's actions ----

void FireEvent(ComponentRef c, EventNumber e, EventArgs args)
{
    // Silently does nothing when the window or control is gone; handlers are found by the
    // control's handler name.
    auto* w = FindWindow(c.window);
    if (!w)
        return;
    auto* control = w->Find(c.component);
    if (!control)
        return;
    Dispatch(*w, control->handlerName, c, e, args);
}

void UserEditedContent(ComponentRef c, const TextValue& content)
{
    // Stored without notifying the host.
    ControlOf(c).properties[PropertyContent] = content;
    FireEvent(c, EventContentChanged);
}

// An item out of range is ignored. The text-changed event fires only when the item differs, and
// the item-chosen event fires every time.
void UserChoseItem(ComponentRef c, std::int64_t item)
{
    auto& control = ControlOf(c);
    if (item < 1 || item > static_cast<std::int64_t>(control.items.size()))
        return;
    const bool changed = control.Int(PropertyCurrentItem) != item;
    control.properties[PropertyCurrentItem] = item;
    control.properties[PropertyEditText] = control.items[static_cast<std::size_t>(item - 1)];
    Notify(c, PropertyCurrentItem);
    Notify(c, PropertyEditText);
    // Choosing the item already shown leaves the box's text as it was.
    if (changed)
        FireEvent(c, EventTextChanged);
    FireEvent(c, EventItemChosen);
}

// Stored only: no host call, no event.
void UserTypedEditText(ComponentRef c, const TextValue& text) { ControlOf(c).properties[PropertyEditText] = text; }

void UserToggledCheck(ComponentRef c, bool checked)
{
    auto& control = ControlOf(c);
    // A radio button cannot be unticked by a click: picking it always checks it.
    SetChecked(*FindWindow(c.window), control, checked || control.def.kind == ControlKind::RadioButton);
    FireEvent(c, EventClicked);
}

void UserPickedColor(ComponentRef c, std::int64_t bgr)
{
    ControlOf(c).properties[PropertyColor] = bgr & kColorMask;
    Notify(c, PropertyColor);
    FireEvent(c, EventColorChanged);
}

void UserChangedPage(ComponentRef c, std::int64_t page)
{
    ControlOf(c).properties[PropertyCurrentPage] = page;
    Notify(c, PropertyCurrentPage);
    FireEvent(c, EventPageChanged);
}

void UserChangedWindowState(WindowId id, bool minimised)
{
    if (auto* w = FindWindow(id))
        w->minimised = minimised;
}

// The inTimerHandler flag keeps a tick from re-entering its own handler. Ticks are also dropped
// while the window is closing or the period is 0 or less.
void TimerTicked(ComponentRef timer)
{
    auto* w = FindWindow(timer.window);
    auto* c = w ? w->Find(timer.component) : nullptr;
    if (!c || w->destroyPending || c->inTimerHandler || c->Int(PropertyTimerPeriod) <= 0)
        return;
    c->inTimerHandler = true;
    FireEvent(timer, EventTimer);
    // The handler may have closed the window or removed the timer.
    if (auto* still = FindWindow(timer.window))
        if (auto* t = still->Find(timer.component))
            t->inTimerHandler = false;
}

void UserClickedCaptionButton(WindowId id, std::int64_t button)
{
    auto* w = FindWindow(id);
    if (!w)
        return;
    // The last window-skin control in window order is the one used.
    Control* skin = nullptr;
    for (auto& c : w->controls)
        if (c->def.kind == ControlKind::WindowSkin)
            skin = c.get();
    if (!skin)
        return;
    TextValue action;
    // `button` is 1-based into the skin's caption buttons; out of range leaves the action empty,
    // so only the event fires.
    if (button >= 1 && button <= static_cast<std::int64_t>(skin->def.captionButtons.size()))
        action = skin->def.captionButtons[static_cast<std::size_t>(button - 1)];
    ++M().depth;  // the skin's own action runs before pending closes are carried out
    Dispatch(*w, skin->handlerName, {id, skin->id}, EventCaptionButtonClicked, {button, 0});
    // `w` is still valid here, since nothing is erased while depth is raised. An action text equal
    // to the first literal minimises the window; one equal to the second marks it to close.
    if (FindWindow(id) && !w->destroyPending) {
        if (action == "缩小"_gbk) {
            CurrentHost().MinimiseWindow(*w);
            w->minimised = true;
        } else if (action == "关闭"_gbk) {
            w->destroyPending = true;
        }
    }
    --M().depth;
    if (M().depth == 0)
        ProcessPendingDestroys();
}

void UserClosedWindow(WindowId id)
{
    if (auto* w = FindWindow(id)) {
        w->destroyPending = true;
        if (M().depth == 0)
            ProcessPendingDestroys();
    }
}

// ---- Window-level events and keys ----

void FireWindowEvent(WindowId id, EventNumber e, EventArgs args)
{
    // Windows being closed receive no more window events.
    auto* w = FindWindow(id);
    if (!w || w->destroyPending)
        return;
    Dispatch(*w, {}, ComponentRef{id, 0}, e, args);
}

bool HasWindowHandler(WindowId id, EventNumber e)
{
    auto* w = FindWindow(id);
    return w && w->handlerMap.count({std::string{}, e}) > 0;
}

void UserPressedKey(WindowId id, std::int64_t keyCode, std::int64_t shiftState)
{
    // Key code and shift state are passed as the event's two arguments.
    FireWindowEvent(id, EventKeyDown, {keyCode, shiftState});
}

// ---- Tool tips ----

void AddToolTip(ComponentRef control, std::string_view text, bool balloon, bool centred)
{
    // The host is told only when the tip actually changes.
    auto& c = ControlOf(control);
    ToolTip tip{TextValue(text), balloon, centred};
    if (c.toolTip == tip)
        return;
    c.toolTip = std::move(tip);
    CurrentHost().ToolTipChanged(*FindWindow(control.window), c);
}

// ---- Label fonts ----

void WriteUnitFontField(ComponentRef c, FontField field, PropertyValue value)
{
    // An unknown field is ignored without notifying the host; each known field write notifies
    // PropertyFont.
    auto& control = ControlOf(c);
    switch (field) {
    case FontFieldBold: control.font.bold = ToInt(value) != 0; break;
    case FontFieldSize: control.font.points = ToInt(value); break;
    case FontFieldName: control.font.face = ToText(value); break;
    default: return;
    }
    Notify(c, PropertyFont);
}

// Fields never set read as false, 0 or empty.
PropertyValue ReadUnitFontField(ComponentRef c, FontField field)
{
    const auto& font = ControlOf(c).font;
    switch (field) {
    case FontFieldBold: return std::int64_t{font.bold.value_or(false)};
    case FontFieldSize: return font.points.value_or(0);
    case FontFieldName: return font.face.value_or(TextValue{});
    }
    return std::int64_t{0};
}

// ---- The font dialog ----

bool OpenCommonDialog(ComponentRef dialog)
{
    // The host gets the stored values as the starting choice. It returns false when nothing was
    // chosen or the control has gone; otherwise all four values are stored and each is notified.
    const auto& c = ControlOf(dialog);
    const FontChoice current{c.Text(PropertyDialogFontName), c.Int(PropertyDialogFontSize),
                             c.Int(PropertyDialogBold) != 0, c.Int(PropertyDialogColor) & kColorMask};
    const auto chosen = CurrentHost().ChooseFont(current);
    // The dialog is modal, but its window may still have gone meanwhile.
    auto* w = FindWindow(dialog.window);
    auto* still = w ? w->Find(dialog.component) : nullptr;
    if (!chosen || !still)
        return false;
    still->properties[PropertyDialogFontName] = chosen->face;
    still->properties[PropertyDialogFontSize] = chosen->points;
    still->properties[PropertyDialogBold] = std::int64_t{chosen->bold};
    still->properties[PropertyDialogColor] = chosen->color & kColorMask;
    for (PropertyIndex p : {PropertyDialogFontName, PropertyDialogFontSize, PropertyDialogBold, PropertyDialogColor})
        Notify(dialog, p);
    return true;
}

}  // namespace platform
