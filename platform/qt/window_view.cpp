/*
 * Mirrors one model window as a top-level Qt widget. The constructor builds a widget for each
 * drawable control through makeWidget, keeps it in widgets_ under the control's id, and pushes the
 * control's properties into it with applyAll; later model changes come in through apply,
 * applyItems, refreshVisibility and the other apply* methods. User actions travel the other way:
 * each widget's signals go to lambdas that capture only the control id and call fire or a user*
 * method, which report to the platform layer. The model then decides the new state and writes it
 * back. Program writes block the widget's signals so that they are not reported as user actions.
 */
#include "platform/qt/window_view.h"

#include "platform/host.h"
#include "platform/qt/browser_slot.h"
#include "platform/qt/kit_dialog.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/widgets.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace platform::qt {
namespace {

// Host-only drawing hints of a control (the layout's "style" object).
struct StyleHints {
    // Unset when "align" is absent or is none of the three words; a label then falls back to
    // centred if it is a link, otherwise to its own default.
    std::optional<Qt::Alignment> align;
    int fontSize = 0;    // pixels
    QString fontFamily;  // empty: the program's font
    bool bold = false;
    bool link = false;
    // Pixels per space in a one-line caption whose runs of spaces leave gaps for the
    // boxes laid over it (0: the font's own space).
    int spaceWidth = 0;
};

// Malformed JSON yields a null document whose object() is empty, so bad or empty input gives all
// defaults rather than failing.
StyleHints ParseHints(const std::string& extra)
{
    StyleHints h;
    if (extra.empty())
        return h;
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray(extra.data(), static_cast<qsizetype>(extra.size()))).object();
    // A missing or non-string value reads as an empty string and matches no branch.
    const QString align = o.value(QStringLiteral("align")).toString();
    if (align == QStringLiteral("center"))
        h.align = Qt::AlignCenter;
    else if (align == QStringLiteral("right"))
        h.align = Qt::AlignRight | Qt::AlignVCenter;
    else if (align == QStringLiteral("left"))
        h.align = Qt::AlignLeft | Qt::AlignVCenter;
    // A missing or non-numeric value reads as 0, meaning unset; HintedFont also treats negative
    // sizes as unset.
    h.fontSize = o.value(QStringLiteral("fontSize")).toInt(0);
    h.fontFamily = o.value(QStringLiteral("fontFamily")).toString();
    h.bold = o.value(QStringLiteral("bold")).toBool(false);
    h.link = o.value(QStringLiteral("link")).toBool(false);
    h.spaceWidth = o.value(QStringLiteral("spaceWidth")).toInt(0);
    return h;
}

// The font a control's hints make of `base`.
QFont HintedFont(QFont base, const StyleHints& h)
{
    // With no hint at all, the widget's font is returned untouched, including its own boldness.
    if (h.fontSize <= 0 && !h.bold && h.fontFamily.isEmpty())
        return base;
    if (!h.fontFamily.isEmpty())
        base.setFamily(h.fontFamily);
    if (h.fontSize > 0)
        base.setPixelSize(h.fontSize);
    // Applied whenever any hint is present, so a hint giving only fontSize also forces the font to
    // non-bold.
    base.setBold(h.bold);
    return base;
}

// Label sizes beyond this many points are drawn at it: a typed 99999 must not ask the
// font engine for giant glyphs.
constexpr std::int64_t kMaxLabelPoints = 200;

// Tells "not set" apart from a stored 0: both an absent property and one holding a non-integer
// value give nullopt.
std::optional<std::int64_t> OptInt(const Control& c, PropertyIndex p)
{
    auto it = c.properties.find(p);
    if (it == c.properties.end())
        return std::nullopt;
    if (const auto* v = std::get_if<std::int64_t>(&it->second))
        return *v;
    return std::nullopt;
}

// Qt reads "&" in button and tab texts as a mnemonic marker; the program's texts are literal.
QString Literal(const QString& s)
{
    // For example, "Save & Exit" becomes "Save && Exit", which Qt shows as "Save & Exit" with no
    // underlined letter.
    QString out = s;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}

// Empty or undecodable bytes leave a null pixmap, which callers take to mean no picture.
QPixmap PixmapFrom(const ByteSet& bytes)
{
    QPixmap p;
    if (!bytes.empty())
        p.loadFromData(ToQBytes(bytes));
    return p;
}

// The Windows virtual-key code of a Qt key; nothing for a key without one here.
std::optional<std::int64_t> VirtualKeyOf(int key)
{
    // Qt's codes for these keys equal their ASCII values, for example Key_A is 65, the same as the
    // virtual key for A.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // the same upper-case ASCII codes
    // F1 maps to 112 and F5 to 116, because the function keys are consecutive in both schemes.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return std::nullopt;
    }
}

// Reports the mouse moving over a widget (with mouse tracking, also with no button
// down): for controls whose window handles EventMouseMoved.
class MouseMoveRelay : public QObject {
public:
    // Parented to the target, so the relay is deleted with its widget. Mouse tracking makes moves
    // arrive with no button held.
    MouseMoveRelay(QWidget* target, std::function<void(QPoint)> moved) : QObject(target), moved_(std::move(moved))
    {
        target->setMouseTracking(true);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove)
            moved_(static_cast<QMouseEvent*>(e)->position().toPoint());
        // Never consumes the event: the widget still handles its own mouse moves.
        return false;
    }

private:
    std::function<void(QPoint)> moved_;
};

// Shows a widget's tool tip under the middle of the widget instead of at the mouse
// while the widget's property kCentredTip is true.
constexpr char kCentredTip[] = "lqCentredTip";

class CentredToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    // Acts only on tool-tip events of a widget with a non-empty tip and the property set true. In
    // every other case the normal tip at the mouse is shown.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (e->type() != QEvent::ToolTip || !widget || widget->toolTip().isEmpty() ||
            !widget->property(kCentredTip).toBool())
            return false;
        // Anchors the tip at the bottom-centre of the widget, (width/2, height) mapped to the
        // screen. Returning true stops Qt from also showing it at the mouse.
        QToolTip::showText(widget->mapToGlobal(QPoint(widget->width() / 2, widget->height())), widget->toolTip(),
                           widget);
        return true;
    }
};

// A window is skinned when any of its controls is a 窗口EX; the view then drops the system frame.
bool HasSkin(const Window& w)
{
    return std::any_of(w.controls.begin(), w.controls.end(),
                       [](const auto& c) { return c->def.kind == ControlKind::WindowSkin; });
}

}  // namespace

WindowView::WindowView(Window& w) : QWidget(nullptr), id_(w.id)
{
    setObjectName(QStringLiteral("lqWindow"));
    setAttribute(Qt::WA_StyledBackground);
    // A window skinned by its 窗口EX draws its own caption bar; a plain window keeps
    // the window manager's frame.
    Qt::WindowFlags flags = Qt::Window;
    if (HasSkin(w))
        flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);
    // A zero or negative size from the layout is clamped to 1 pixel, so a width of 0 becomes 1.
    // The window cannot be resized.
    setFixedSize(static_cast<int>(std::max<std::int64_t>(1, w.def.width)),
                 static_cast<int>(std::max<std::int64_t>(1, w.def.height)));
    if (!w.def.title.empty())
        setWindowTitle(ToQ(w.def.title));
    // Clicks on controls that take no focus themselves give it to the window.
    takesKeys_ = platform::HasWindowHandler(w.id, EventKeyDown);
    if (takesKeys_)
        setFocusPolicy(Qt::StrongFocus);

    // Controls without a widget, such as timers, menus and common dialogs, get no entry in
    // widgets_. All later lookups skip them.
    for (auto& c : w.controls) {
        if (QWidget* widget = makeWidget(w, *c)) {
            widgets_[c->id] = widget;
            applyAll(w, *c);
        }
    }
    // Visibility is settled once, after every widget exists, because whether a control is shown
    // can depend on other controls.
    refreshVisibility(w);
}

// Yields nullptr for an id without an entry. Every apply path checks for this and then does
// nothing.
QWidget* WindowView::widgetOf(ComponentId id) const
{
    auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : it->second.data();
}

// Creates and connects the widget for one control, or returns nullptr for kinds that draw nothing.
// It does not register the widget or apply properties; the constructor and addControl do that.
QWidget* WindowView::makeWidget(Window& w, Control& c)
{
    const ComponentId id = c.id;
    const StyleHints hints = ParseHints(c.def.extra);
    QWidget* widget = nullptr;

    switch (c.def.kind) {
    case ControlKind::WindowSkin: {
        std::vector<QString> buttons;
        for (const auto& b : c.def.captionButtons)
            buttons.push_back(ToQ(b));
        auto* bar = new CaptionBar(ToQ(c.Text(PropertyCaption)), buttons, this);
        // Spans the top of the window at the bar's fixed height. applyGeometry skips this kind, so
        // the control's rectangle never moves it.
        bar->setGeometry(0, 0, width(), CaptionBar::kHeight);
        connect(bar, &CaptionBar::buttonClicked, this, [this](int n) { userCaptionButton(n); });
        caption_ = bar;
        return bar;  // placed by the window, not by the control's rectangle
    }
    case ControlKind::Button:
    case ControlKind::PlainButton: {
        auto* b = new QPushButton(this);
        b->setObjectName(c.def.kind == ControlKind::Button ? QStringLiteral("lqButton")
                                                           : QStringLiteral("lqPlainButton"));
        // TabFocus: a mouse click does not take focus from, for example, an edit box being typed
        // in.
        b->setFocusPolicy(Qt::TabFocus);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, id] { fire(id, EventClicked); });
        widget = b;
        break;
    }
    case ControlKind::SuperButton: {
        auto* b = new SuperButton(this);
        b->setObjectName(QStringLiteral("lqSuperButton"));
        connect(b, &SuperButton::clicked, this, [this, id] { fire(id, EventClicked); });
        widget = b;
        break;
    }
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
    case ControlKind::PlainLabel: {
        auto* l = new SkinLabel(this);
        l->setObjectName(c.def.kind == ControlKind::PlainLabel ? QStringLiteral("lqPlainLabel")
                                                               : QStringLiteral("lqLabel"));
        // A label looks like a link when the hints ask for it or when the program handles presses
        // on it.
        const bool link = hints.link || platform::HasHandler(ComponentRef{id_, id}, EventLeftButtonDown);
        l->setLink(link);
        l->setSpaceWidth(hints.spaceWidth);
        // An explicit alignment hint wins; without one, a link is centred and other labels keep
        // SkinLabel's left alignment.
        if (hints.align)
            l->setAlignment(*hints.align);
        else if (link)
            l->setAlignment(Qt::AlignCenter);
        connect(l, &SkinLabel::pressed, this, [this, id](QPoint p) { fire(id, EventLeftButtonDown, p.x(), p.y()); });
        widget = l;
        break;
    }
    case ControlKind::EditBox:
    case ControlKind::PlainEditBox: {
        const QString name =
            c.def.kind == ControlKind::EditBox ? QStringLiteral("lqEdit") : QStringLiteral("lqPlainEdit");
        if (c.def.multiline) {
            auto* e = new TextEdit(this);
            e->setObjectName(name);
            e->setReadOnly(c.def.readOnly);
            e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            // Tab inserts a tab character into the text instead of moving focus to the next
            // control.
            e->setTabChangesFocus(false);
            // textChanged also fires on program writes, but apply blocks this widget's signals
            // while writing, so only user typing reaches userEdited.
            connect(e, &QPlainTextEdit::textChanged, this, [this, id, e] { userEdited(id, e->plainText()); });
            connect(e, &TextEdit::pressed, this, [this, id](QPoint p) { fire(id, EventLeftButtonDown, p.x(), p.y()); });
            widget = e;
        } else {
            auto* e = new LineEdit(this);
            e->setObjectName(name);
            e->setReadOnly(c.def.readOnly);
            // textEdited comes from the user only; program writes use setText.
            connect(e, &QLineEdit::textEdited, this, [this, id](const QString& t) { userEdited(id, t); });
            connect(e, &LineEdit::pressed, this, [this, id](QPoint p) { fire(id, EventLeftButtonDown, p.x(), p.y()); });
            widget = e;
        }
        break;
    }
    case ControlKind::ComboBox:
    case ControlKind::PlainComboBox: {
        auto* box = new ComboBox(this);
        box->setObjectName(c.def.kind == ControlKind::ComboBox ? QStringLiteral("lqCombo")
                                                               : QStringLiteral("lqPlainCombo"));
        // In an editable box, typed text is reported on its own through UserTypedEditText,
        // separate from choosing an item.
        box->setEditable(c.def.editable);
        if (c.def.editable) {
            // Typed text stays as typed: no completion, no new items, and Return does not
            // pick an item of the same text.
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setDuplicatesEnabled(true);
            box->setCompleter(nullptr);
            connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, id](const QString& t) {
                platform::UserTypedEditText(ComponentRef{id_, id}, FromQ(t));
            });
        }
        box->setFocusPolicy(Qt::StrongFocus);
        // The list shows at most 12 rows before it scrolls.
        box->setMaxVisibleItems(12);
        // activated comes from the user only, also when the same item is chosen again.
        connect(box, &QComboBox::activated, this, [this, id](int index) { userChose(id, index); });
        widget = box;
        break;
    }
    case ControlKind::CheckBox: {
        auto* b = new CheckButton(false, this);
        b->setObjectName(QStringLiteral("lqCheck"));
        b->setSpaceWidth(hints.spaceWidth);
        // clicked carries the state after the click's toggle; the model may still overrule it.
        connect(b, &QAbstractButton::clicked, this, [this, id](bool on) { userToggled(id, on); });
        widget = b;
        break;
    }
    case ControlKind::RadioButton: {
        // Not auto-exclusive: the model clears the rest of the group.
        auto* b = new CheckButton(true, this);
        b->setObjectName(QStringLiteral("lqRadio"));
        // A radio button always reports true, also when the user clicks one that is already on.
        connect(b, &QAbstractButton::clicked, this, [this, id](bool) { userToggled(id, true); });
        widget = b;
        break;
    }
    case ControlKind::ColorPicker: {
        auto* swatch = new ColorSwatch(this);
        swatch->setObjectName(QStringLiteral("lqColorPicker"));
        connect(swatch, &QAbstractButton::clicked, this, [this, id] { userPickingColor(id); });
        widget = swatch;
        break;
    }
    case ControlKind::PictureBox: {
        auto* p = new PictureBox(this);
        p->setObjectName(QStringLiteral("lqPicture"));
        connect(p, &PictureBox::pressed, this,
                [this, id](QPoint pt) { fire(id, EventLeftButtonDown, pt.x(), pt.y()); });
        connect(p, &PictureBox::doubleClicked, this,
                [this, id](QPoint pt) { fire(id, EventDoubleClicked, pt.x(), pt.y()); });
        widget = p;
        break;
    }
    case ControlKind::GroupBox:
    case ControlKind::PlainGroupBox: {
        auto* g = new QGroupBox(this);
        g->setObjectName(c.def.kind == ControlKind::GroupBox ? QStringLiteral("lqGroup")
                                                             : QStringLiteral("lqPlainGroup"));
        widget = g;
        break;
    }
    case ControlKind::TabControl: {
        std::vector<QString> pages;
        for (const auto& p : c.def.pages)
            pages.push_back(Literal(ToQ(p)));
        auto* t = new TabFrame(pages, c.def.showTabs, this);
        t->setObjectName(QStringLiteral("lqTab"));
        connect(t, &TabFrame::pageChosen, this, [this, id](int page) { userChangedPage(id, page); });
        widget = t;
        break;
    }
    case ControlKind::ProgressBar: {
        // A styled empty widget; nothing in this view feeds it a value.
        widget = new QWidget(this);
        widget->setObjectName(QStringLiteral("lqProgress"));
        widget->setAttribute(Qt::WA_StyledBackground);
        break;
    }
    case ControlKind::Browser: {
        auto* slot = new BrowserSlot(this);
        const ComponentRef browser{id_, id};
        // The model hears at once if the browser is not ready yet, before any navigation is tried.
        if (slot->waiting())
            platform::BrowserBusy(browser);
        // The model hears that the browser can load again from the event loop, as of a
        // user's action, not from inside the engine's signal or the trial's verdict.
        slot->whenReady([this, browser] {
            // Queued, so BrowserReady runs on a later turn of the event loop rather than inside
            // the callback.
            QMetaObject::invokeMethod(
                this, [browser] { platform::BrowserReady(browser); }, Qt::QueuedConnection);
        });
        widget = slot;
        break;
    }
    case ControlKind::Timer:
    case ControlKind::Menu:
    case ControlKind::CommonDialog: return nullptr;  // nothing to draw
    default:
        // A kind this host does not draw yet: an empty place keeper.
        widget = new QWidget(this);
        widget->setObjectName(QStringLiteral("lqPlaceholder"));
        break;
    }

    // Font hints apply to any widget kind. A 超级按钮EX takes them only for its caption, so the
    // widget's own font stays as it was.
    if (hints.fontSize > 0 || hints.bold || !hints.fontFamily.isEmpty()) {
        const QFont f = HintedFont(widget->font(), hints);
        if (auto* sb = qobject_cast<SuperButton*>(widget))
            sb->setCaptionFont(f);
        else
            widget->setFont(f);
    }
    // The relay is installed only when a handler exists, so other widgets do not switch on mouse
    // tracking.
    if (platform::HasHandler(ComponentRef{id_, id}, EventMouseMoved)) {
        const auto moved = [this, id](QPoint p) { fire(id, EventMouseMoved, p.x(), p.y()); };
        new MouseMoveRelay(widget, moved);
        // A scrolling widget gets the mouse in its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            new MouseMoveRelay(area->viewport(), [area, moved](QPoint p) { moved(area->viewport()->mapTo(area, p)); });
    }
    (void)w;
    return widget;
}

// Adds a control created after the window was built. Beyond what the constructor does, it must
// place the new widget in the stacking order and set its visibility itself.
void WindowView::addControl(Window& w, Control& c)
{
    QWidget* widget = makeWidget(w, c);
    if (!widget)
        return;
    widgets_[c.id] = widget;
    applyAll(w, c);
    // A copy goes directly under its source; any other new control under the first
    // widget of a later control, so that it keeps its place in control order.
    QWidget* next = c.copiedFrom ? widgetOf(c.copiedFrom) : nullptr;
    if (!next) {
        // Scans the controls after c for the first one with a widget. For controls A, B (new), T
        // (a timer) and D, B goes under D. With no later widget, the new one is raised to the top.
        auto it = std::find_if(w.controls.begin(), w.controls.end(), [&](const auto& p) { return p.get() == &c; });
        if (it != w.controls.end()) {
            for (++it; it != w.controls.end() && !next; ++it)
                next = widgetOf((*it)->id);
        }
    }
    if (next)
        widget->stackUnder(next);
    else
        widget->raise();
    // Only this control's visibility is set; the rest of the window is left as it was.
    widget->setVisible(w.IsShown(c));
}

void WindowView::removeControl(const Control& c)
{
    // The timer is stopped at once, so no further tick is reported for a removed control.
    if (auto t = timers_.find(c.id); t != timers_.end()) {
        if (QTimer* timer = t->second) {
            timer->stop();
            timer->deleteLater();  // its own tick may be running
        }
        timers_.erase(t);
    }
    auto it = widgets_.find(c.id);
    if (it == widgets_.end())
        return;
    if (QWidget* widget = it->second) {
        widget->hide();
        widget->deleteLater();  // it may be the widget whose event is running
    }
    widgets_.erase(it);
}

// Order matters: the current item is applied while the list may still be empty, so applyItems runs
// afterwards to fill the list and set the index again. PropertyLeft stands for the whole
// rectangle, and PropertyTextColor for all colours.
void WindowView::applyAll(Window& w, Control& c)
{
    for (PropertyIndex p : {PropertyLeft, PropertyDisabled, PropertyCaption, PropertyContent, PropertyCurrentItem,
                            PropertyChecked, PropertyPicture, PropertyIcon, PropertyTextColor, PropertyColor})
        apply(w, c, p);
    applyItems(c);
    // The tab frame's page is set without a signal, so the model is not told of its own value.
    if (auto* t = qobject_cast<TabFrame*>(widgetOf(c.id)))
        t->setCurrentPage(static_cast<int>(c.Int(PropertyCurrentPage)));
}

void WindowView::applyGeometry(Control& c)
{
    QWidget* widget = widgetOf(c.id);
    // The caption bar is placed by the window itself; other values are cast straight to int.
    if (!widget || c.def.kind == ControlKind::WindowSkin)
        return;
    widget->setGeometry(static_cast<int>(c.Int(PropertyLeft)), static_cast<int>(c.Int(PropertyTop)),
                        static_cast<int>(c.Int(PropertyWidth)), static_cast<int>(c.Int(PropertyHeight)));
}

// Only the 窗口EX carries the window's icon. A null pixmap clears both the caption bar's icon and
// the window's icon.
void WindowView::applyIcon(Control& c)
{
    if (c.def.kind != ControlKind::WindowSkin)
        return;
    const QPixmap icon = PixmapFrom(c.Bytes(PropertyIcon));
    if (caption_)
        caption_->setIcon(icon);
    setWindowIcon(icon.isNull() ? QIcon() : QIcon(icon));
}

void WindowView::applyColours(Control& c)
{
    QWidget* widget = widgetOf(c.id);
    if (!widget)
        return;
    const auto textColour = OptInt(c, PropertyTextColor);
    // A missing or negative text colour gives an invalid QColor, which the widgets read as "use
    // the skin's colour".
    const QColor text = textColour && *textColour >= 0 ? FromBgr(*textColour) : QColor();
    if (auto* l = qobject_cast<SkinLabel*>(widget)) {
        QColor back;
        // A non-zero ARGB background wins. A BGR background counts only for the plain label, so an
        // ARGB value of 0 and any other label kind leave no background.
        if (const auto argb = OptInt(c, PropertyBackColorArgb); argb && *argb != 0)
            back = FromArgb(*argb);
        else if (const auto bgr = OptInt(c, PropertyBackColor);
                 bgr && *bgr >= 0 && c.def.kind == ControlKind::PlainLabel)
            back = FromBgr(*bgr);
        l->setBackground(back);
        l->setTextColor(text);
        return;
    }
    // Only labels and edit boxes take colours here; other widget kinds ignore them.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) {
        // A widget-level rule: the skin's stylesheet would override a palette change.
        widget->setStyleSheet(text.isValid() ? QStringLiteral("color: %1;").arg(text.name()) : QString());
    }
}

void WindowView::applyFont(Control& c)
{
    // Only labels follow the program's font changes.
    auto* label = qobject_cast<SkinLabel*>(widgetOf(c.id));
    if (!label)
        return;
    // The fields the program set go over the font the layout gives the label.
    QFont f = HintedFont(QApplication::font(label), ParseHints(c.def.extra));
    // Each field the program set overrides the font built from the application font and the layout
    // hints; unset fields keep that value.
    if (c.font.face && !c.font.face->empty())
        f.setFamilies({ToQ(*c.font.face)});
    if (c.font.bold)
        f.setBold(*c.font.bold);
    // Points of 0 or below keep the size the label had.
    if (c.font.points && *c.font.points > 0)
        f.setPointSize(static_cast<int>(std::min(*c.font.points, kMaxLabelPoints)));
    label->setFont(f);
}

// Routes one changed property to the widget; properties the widget does not use, and controls
// without a widget, are ignored.
void WindowView::apply(Window& w, Control& c, PropertyIndex p)
{
    QWidget* widget = widgetOf(c.id);
    if (!widget)
        return;
    switch (p) {
    case PropertyLeft:
    case PropertyTop:
    case PropertyWidth:
    case PropertyHeight: applyGeometry(c); break;
    case PropertyVisible:
    // Showing a control or changing a tab page can show or hide other controls, so the whole
    // window's visibility is recomputed.
    case PropertyCurrentPage:
        if (auto* t = qobject_cast<TabFrame*>(widget))
            t->setCurrentPage(static_cast<int>(c.Int(PropertyCurrentPage)));
        refreshVisibility(w);
        break;
    case PropertyDisabled:
        // The caption bar is never disabled.
        if (c.def.kind != ControlKind::WindowSkin)
            widget->setEnabled(c.Int(PropertyDisabled) == 0);
        break;
    case PropertyCaption: {
        const QString caption = ToQ(c.Text(PropertyCaption));
        if (c.def.kind == ControlKind::WindowSkin) {
            if (caption_)
                caption_->setTitle(caption);
            // The window title follows the caption only when the layout gave the window no title
            // of its own.
            if (w.def.title.empty())
                setWindowTitle(caption);
        } else if (auto* l = qobject_cast<SkinLabel*>(widget)) {
            // Labels convert the model text with ModelToWidgetText, unlike the plain conversion
            // the other widgets get.
            l->setText(ModelToWidgetText(c.Text(PropertyCaption)));
        } else if (qobject_cast<SuperButton*>(widget) || qobject_cast<CheckButton*>(widget)) {
            static_cast<QAbstractButton*>(widget)->setText(caption);  // drawn: no mnemonics
        } else if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
            b->setText(Literal(caption));
        } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
            g->setTitle(Literal(caption));
        }
        break;
    }
    case PropertyContent: {
        const QString text = ModelToWidgetText(c.Text(PropertyContent));
        if (auto* e = qobject_cast<LineEdit*>(widget)) {
            // Writing only on a real difference keeps the cursor and selection when the model
            // sends back the text the user just typed.
            if (e->text() != text) {
                const QSignalBlocker block(e);
                e->setText(text);
                // A long text the program writes shows from its start, unless the user
                // is typing in the box.
                if (!e->hasFocus())
                    e->setCursorPosition(0);
            }
        } else if (auto* e = qobject_cast<TextEdit*>(widget)) {
            if (e->plainText() != text) {
                // Without the blocker, setPlainText would emit textChanged and report the
                // program's own write as a user edit.
                const QSignalBlocker block(e);
                e->setPlainText(text);
            }
        }
        break;
    }
    case PropertyCurrentItem:
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const auto item = c.Int(PropertyCurrentItem);
            const QSignalBlocker block(box);
            // Model items are 1-based and Qt's are 0-based; an index out of range, such as item 3
            // of 2 or item 0, shows no selection (-1).
            box->setCurrentIndex(item >= 1 && item <= box->count() ? static_cast<int>(item - 1) : -1);
            // Setting the index rewrites an editable box's text: the model's edit text holds.
            apply(w, c, PropertyEditText);
        }
        break;
    case PropertyEditText:
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const QString text = ToQ(c.Text(PropertyEditText));
            const QSignalBlocker block(box);
            if (box->isEditable()) {
                // Rewriting equal text would move the cursor of a user who is typing.
                if (box->currentText() != text)
                    box->setEditText(text);
            } else {
                // Shown while no item is chosen.
                box->setPlaceholderText(text);
            }
        }
        break;
    case PropertyColor:
        if (auto* swatch = qobject_cast<ColorSwatch*>(widget))
            swatch->setColor(FromBgr(c.Int(PropertyColor)));
        break;
    case PropertyChecked:
        // Only checkable buttons hold a state; the blocker keeps the write from being reported as
        // a toggle.
        if (auto* b = qobject_cast<QAbstractButton*>(widget); b && b->isCheckable()) {
            const QSignalBlocker block(b);
            b->setChecked(c.Int(PropertyChecked) != 0);
        }
        break;
    case PropertyPicture:
        // The picture box gets the raw bytes so it can play a GIF; the super button gets a decoded
        // still picture.
        if (auto* pb = qobject_cast<PictureBox*>(widget))
            pb->setPictureBytes(ToQBytes(c.Bytes(PropertyPicture)));
        else if (auto* sb = qobject_cast<SuperButton*>(widget))
            sb->setPicture(PixmapFrom(c.Bytes(PropertyPicture)));
        break;
    case PropertyIcon: applyIcon(c); break;
    case PropertyTextColor:
    case PropertyBackColor:
    case PropertyBackColorArgb: applyColours(c); break;
    case PropertyFont: applyFont(c); break;
    default: break;
    }
}

// Rebuilds the whole list with signals blocked, so clearing and refilling report no choice. The
// edit text is reapplied last because changing the index rewrites it; it is skipped if the window
// can no longer be found.
void WindowView::applyItems(Control& c)
{
    auto* box = qobject_cast<QComboBox*>(widgetOf(c.id));
    if (!box)
        return;
    const QSignalBlocker block(box);
    box->clear();
    for (const auto& item : c.items)
        box->addItem(ToQ(item));
    const auto current = c.Int(PropertyCurrentItem);
    box->setCurrentIndex(current >= 1 && current <= box->count() ? static_cast<int>(current - 1) : -1);
    if (Window* w = platform::FindWindow(id_))
        apply(*w, c, PropertyEditText);
}

void WindowView::refreshVisibility(Window& w)
{
    for (auto& c : w.controls) {
        QWidget* widget = widgetOf(c->id);
        if (!widget)
            continue;
        // The caption bar stays visible whatever the control's own visibility.
        if (c->def.kind == ControlKind::WindowSkin) {
            widget->setVisible(true);
            continue;
        }
        // The frame's page is synced before visibility is set, so the frame shows the page the
        // model holds.
        if (auto* t = qobject_cast<TabFrame*>(widget))
            t->setCurrentPage(static_cast<int>(c->Int(PropertyCurrentPage)));
        widget->setVisible(w.IsShown(*c));
    }
}

// Selects characters start to end in an edit box; for any other widget it does nothing. Negative
// positions count as 0, positions past the end stop at the end, and an end before the start gives
// an empty selection at the start.
void WindowView::selectText(Control& c, std::int64_t start, std::int64_t end)
{
    QWidget* widget = widgetOf(c.id);
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(widget))
        text = e->text();
    else if (auto* e = qobject_cast<TextEdit*>(widget))
        text = e->plainText();
    else
        return;
    // Character positions count code points; the widget counts UTF-16 units.
    auto unitOf = [&](std::int64_t chars) {
        int unit = 0;
        // For "a😀b", two characters are three UTF-16 units: 'a' counts 1 and the surrogate pair
        // counts 2. A lone high surrogate at the end counts as 1.
        for (std::int64_t n = 0; n < chars && unit < text.size(); ++n)
            unit += (text.at(unit).isHighSurrogate() && unit + 1 < text.size()) ? 2 : 1;
        return unit;
    };
    const int from = unitOf(std::max<std::int64_t>(0, start));
    const int to = std::max(from, unitOf(std::max<std::int64_t>(0, end)));
    if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        e->setSelection(from, to - from);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(widget)) {
        QTextCursor cursor = e->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        e->setTextCursor(cursor);
    }
}

// ---- The user's actions ----

void WindowView::fire(ComponentId id, EventNumber e, std::int64_t a, std::int64_t b)
{
    // Only presses need extra care; every other event goes straight to the model with its two
    // arguments.
    if (e != EventLeftButtonDown) {
        platform::FireEvent(ComponentRef{id_, id}, e, EventArgs{a, b});
        return;
    }
    // A press's handler may drag the control: it measures from here.
    QWidget* widget = widgetOf(id);
    // The press point arrives in widget coordinates and is stored on the screen, so a drag can
    // measure from it even after the control moves.
    const QPoint at = widget ? widget->mapToGlobal(QPoint(static_cast<int>(a), static_cast<int>(b))) : QPoint();
    // The handler may destroy this view, so pressed_ is cleared only if the view still exists.
    QPointer<WindowView> self(this);
    // While the handler runs, pressPosition answers for this control.
    pressed_ = id;
    pressedAt_ = at;
    platform::FireEvent(ComponentRef{id_, id}, e, EventArgs{a, b});
    if (self)
        pressed_ = 0;
}

std::optional<QPoint> WindowView::pressPosition(ComponentId id) const
{
    // An answer is given only during the press handler of that same control; id 0 never matches.
    if (id == 0 || id != pressed_)
        return std::nullopt;
    return pressedAt_;
}

void WindowView::userEdited(ComponentId id, const QString& text)
{
    platform::UserEditedContent(ComponentRef{id_, id}, WidgetToModelText(text));
}

// Qt's 0-based index becomes the model's 1-based item number.
void WindowView::userChose(ComponentId id, int index) { platform::UserChoseItem(ComponentRef{id_, id}, index + 1); }

void WindowView::userToggled(ComponentId id, bool checked)
{
    // The model decides the states (a picked radio button stays checked, the rest of its
    // group goes off) and tells the view.
    platform::UserToggledCheck(ComponentRef{id_, id}, checked);
}

void WindowView::userPickingColor(ComponentId id)
{
    Window* w = platform::FindWindow(id_);
    Control* c = w ? w->Find(id) : nullptr;
    if (!c)
        return;
    // The dialog starts from the model's colour, not the swatch's.
    const auto chosen = AskColor(this, FromBgr(c->Int(PropertyColor)));
    // The window or the picker may have gone while the dialog was open.
    if (!chosen || !platform::FindWindow(id_) || !platform::FindWindow(id_)->Find(id))
        return;
    platform::UserPickedColor(ComponentRef{id_, id}, ToBgr(*chosen));
}

void WindowView::setTimer(const Control& c, std::int64_t periodMs)
{
    // The map entry is created on first use. A timer that is stopped is kept and restarted by a
    // later positive period.
    QPointer<QTimer>& timer = timers_[c.id];
    if (periodMs <= 0) {
        if (timer)
            timer->stop();
        return;
    }
    if (!timer) {
        timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        const ComponentId id = c.id;
        // Captures the id rather than the control, so a tick after the control is gone reaches the
        // model as a plain id.
        connect(timer, &QTimer::timeout, this, [this, id] { platform::TimerTicked(ComponentRef{id_, id}); });
    }
    // Periods beyond an int are clamped, so 3,000,000,000 ms runs at 2,147,483,647 ms.
    timer->start(static_cast<int>(std::min<std::int64_t>(periodMs, std::numeric_limits<int>::max())));
}

void WindowView::applyToolTip(const Control& c)
{
    QWidget* widget = widgetOf(c.id);
    // A control without a tip leaves the widget's current tip in place.
    if (!widget || !c.toolTip)
        return;
    QString text = ToQ(c.toolTip->text);
    // The tip is plain text even when it looks like markup.
    if (Qt::mightBeRichText(text))
        text = QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
    // One tip per widget: a new one replaces the old. The skin's stylesheet draws
    // every tip as a balloon.
    widget->setToolTip(text);
    // The filter is installed only while the property has never been set. Once set, even to false,
    // it is valid and no second filter is added.
    if (c.toolTip->centred && !widget->property(kCentredTip).isValid())
        widget->installEventFilter(new CentredToolTip(widget));
    widget->setProperty(kCentredTip, c.toolTip->centred);
}

// Returns false when the control has no browser slot or the address does not parse as a URL.
// Otherwise it returns whether the slot is still waiting after the navigation.
bool WindowView::navigateBrowser(const Control& c, const TextValue& address)
{
    auto* slot = dynamic_cast<BrowserSlot*>(widgetOf(c.id));
    const QUrl url(ToQ(address), QUrl::TolerantMode);
    if (!slot || !url.isValid())
        return false;
    slot->navigate(url);
    return slot->waiting();
}

void WindowView::userChangedPage(ComponentId id, int page)
{
    QPointer<WindowView> self(this);
    // The model may switch pages or destroy this view, so visibility is refreshed only if both the
    // view and its window remain.
    platform::UserChangedPage(ComponentRef{id_, id}, page);
    Window* w = platform::FindWindow(id_);
    if (self && w)
        refreshVisibility(*w);
}

void WindowView::userCaptionButton(int number) { platform::UserClickedCaptionButton(id_, number); }

void WindowView::closeEvent(QCloseEvent* e)
{
    // The model decides: it destroys the view through WindowDestroyed.
    e->ignore();
    // The close is always refused here; the model's reply decides whether the window goes.
    platform::UserClosedWindow(id_);
}

void WindowView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Focus is taken on show so key presses reach keyPressEvent without a first click.
    if (takesKeys_)
        setFocus(Qt::ActiveWindowFocusReason);
}

void WindowView::keyPressEvent(QKeyEvent* e)
{
    // Keys go to the model only when the window handles them and the key has a virtual-key code;
    // all others get Qt's default handling.
    const auto code = takesKeys_ ? VirtualKeyOf(e->key()) : std::nullopt;
    if (!code) {
        QWidget::keyPressEvent(e);
        return;
    }
    // The modifiers are combined as flags, so Ctrl+Shift sets both KeyStateCtrl and KeyStateShift.
    std::int64_t shift = 0;
    if (e->modifiers() & Qt::ControlModifier)
        shift |= KeyStateCtrl;
    if (e->modifiers() & Qt::ShiftModifier)
        shift |= KeyStateShift;
    if (e->modifiers() & Qt::AltModifier)
        shift |= KeyStateAlt;
    // Auto-repeat comes as further presses and raises the event again, as on Windows.
    platform::UserPressedKey(id_, *code, shift);
    // Accepted, so the key is not passed on to the parent.
    e->accept();
}

void WindowView::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange)
        platform::UserChangedWindowState(id_, isMinimized());
    QWidget::changeEvent(e);
}

}  // namespace platform::qt
