/*
 * Connects the platform model to Qt. SetUpApplication sets the style, font, palette, stylesheet,
 * icon and translation; main calls it before the host is made. QtHost keeps one WindowView per
 * model window, keyed by its id; the model's calls about a window or its controls go to that view
 * and do nothing when the window has none. The message boxes, input box, popup menu, font dialog
 * and control drag run modal loops of their own and return the user's answer; RunLoop and Quit
 * start and end the application's event loop.
 */
#include "platform/qt/qt_host.h"

#include "platform/qt/control_drag.h"
#include "platform/qt/font_dialog.h"
#include "platform/qt/kit_dialog.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_view.h"
#include "platform/resources.h"
#include "platform/system.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFont>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QUrl>

#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace platform::qt {

namespace {

// Fusion, without the icons it would put on dialog buttons.
class SkinStyle : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the Fusion style it wraps and forwards every other hint to
    // it.
    SkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The system box: Escape and the window's close ask for the box's close answer, and do
// nothing on a box that has none (Qt would take No or Abort for them).
class SystemMessageBox : public QMessageBox {
public:
    explicit SystemMessageBox(bool closable) : closable_(closable) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Without a close answer Escape stops here, instead of letting QMessageBox pick a button
        // for it.
        if (!closable_ && e->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!closable_) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool closable_;
};

// The Qt button of an answer: Qt lays the buttons out and picks their roles by it.
QMessageBox::StandardButton StandardButtonOf(int answer)
{
    switch (answer) {
    case AnswerCancel: return QMessageBox::Cancel;
    case AnswerAbort: return QMessageBox::Abort;
    case AnswerRetry: return QMessageBox::Retry;
    case AnswerIgnore: return QMessageBox::Ignore;
    case AnswerYes: return QMessageBox::Yes;
    case AnswerNo: return QMessageBox::No;
    // Answers without a Qt button of their own are laid out and given roles as Ok.
    default: return QMessageBox::Ok;
    }
}

}  // namespace

void SetUpApplication(QApplication& app)
{
    // Windows close through the model; the run ends when it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own dialogs (colour, font, input) speak the program's language.
    auto* translator = new QTranslator(&app);
    // Looks for the qtbase catalogue for Chinese (China) in Qt's translations folder; when it is
    // missing the translator is not installed and Qt's dialogs keep their built-in text.
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    QApplication::setApplicationName(QStringLiteral("lanque-assistant"));
    QApplication::setStyle(new SkinStyle);

    // The layouts are fixed in pixels and their boxes are 24 px high: a 12 px CJK font fits.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    // A pixel size rather than points, to match the pixel-fixed layouts.
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);

    QPalette palette = app.palette();
    palette.setColor(QPalette::Highlight, QColor(0xFF, 0x7A, 0x59));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Window, QColor(0xFB, 0xF8, 0xF6));
    palette.setColor(QPalette::Link, QColor(0xE8, 0x5D, 0x3A));
    QApplication::setPalette(palette);

    // Without this resource the application keeps Fusion and the palette above unstyled.
    if (auto qss = FindResource("skin/skin.qss"))
        app.setStyleSheet(QString::fromUtf8(qss->data(), static_cast<qsizetype>(qss->size())));
    if (auto icon = FindResource("pictures/app_icon.ico")) {
        QPixmap pixmap;
        // Bytes that fail to decode leave Qt's default window icon.
        if (pixmap.loadFromData(reinterpret_cast<const uchar*>(icon->data()), static_cast<uint>(icon->size())))
            QApplication::setWindowIcon(QIcon(pixmap));
    }
}

QtHost::QtHost() = default;

QtHost::~QtHost()
{
    for (auto& [id, view] : views_)
        delete view.data();
}

WindowView* QtHost::ViewOf(WindowId id) const
{
    auto it = views_.find(id);
    return it == views_.end() ? nullptr : it->second.data();
}

void QtHost::WindowCreated(Window& w) { views_[w.id] = new WindowView(w); }

void QtHost::ShowWindow(Window& w)
{
    WindowView* view = ViewOf(w.id);
    if (!view)
        return;
    // No window manager may be there to place the window: a layout's own place, or
    // centred, each further window a little down and to the right.
    if (w.def.position) {
        // The layout's 64-bit coordinates are cut to int for Qt.
        view->move(static_cast<int>(w.def.position->first), static_cast<int>(w.def.position->second));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        QRect r(QPoint(0, 0), view->size());
        r.moveCenter(avail.center());
        // The offset cycles through 0, 28, 56, 84, 112 and 140 pixels, so the seventh window
        // (placed_ 6) is centred again. The clamps then keep it on the available area, pinning a
        // window larger than the area to its top-left corner.
        const int step = 28 * (placed_ % 6);
        r.translate(step, step);
        r.moveLeft(std::max(avail.left(), std::min(r.left(), avail.right() - r.width())));
        r.moveTop(std::max(avail.top(), std::min(r.top(), avail.bottom() - r.height())));
        view->move(r.topLeft());
    }
    // Counted for windows with a place of their own too, so they also advance the cascade.
    ++placed_;
    view->show();
    view->raise();
    view->activateWindow();
}

void QtHost::ActivateWindow(Window& w)
{
    WindowView* view = ViewOf(w.id);
    if (!view)
        return;
    // Raising alone would leave a minimised window minimised.
    if (view->isMinimized())
        view->showNormal();
    view->raise();
    view->activateWindow();
}

void QtHost::MinimiseWindow(Window& w)
{
    if (WindowView* view = ViewOf(w.id))
        view->showMinimized();
}

void QtHost::WindowDestroyed(Window& w)
{
    auto it = views_.find(w.id);
    if (it == views_.end())
        return;
    if (WindowView* view = it->second) {
        view->hide();
        view->deleteLater();  // the destruction may come from inside one of its events
    }
    // The entry goes even when its view was already deleted, so later calls for this id find no
    // view.
    views_.erase(it);
}

void QtHost::ControlCreated(Window& w, Control& c)
{
    if (WindowView* view = ViewOf(w.id))
        view->addControl(w, c);
}

void QtHost::ControlDestroyed(Window& w, Control& c)
{
    if (WindowView* view = ViewOf(w.id))
        view->removeControl(c);
}

void QtHost::PropertyChanged(Window& w, Control& c, PropertyIndex p)
{
    if (WindowView* view = ViewOf(w.id))
        view->apply(w, c, p);
}

void QtHost::ItemsChanged(Window& w, Control& c)
{
    if (WindowView* view = ViewOf(w.id))
        view->applyItems(c);
}

int QtHost::MessageBox(MessageBoxKind kind, const TextValue& text, int style, const TextValue& title)
{
    // Kit boxes are the skinned dialog; any other kind uses Qt's QMessageBox.
    if (kind == MessageBoxKind::Kit) {
        KitMessageBox box(ToQ(title), ModelToWidgetText(text), style);
        return box.run();
    }

    const MessageBoxLook look = MessageBoxLookOf(style);
    SystemMessageBox box(look.closeAnswer != 0);
    // An empty title falls back to "信息：".
    box.setWindowTitle(title.empty() ? QString::fromUtf8("信息：") : ToQ(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(ModelToWidgetText(text));
    switch (look.icon) {
    case MessageBoxIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageBoxIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageBoxIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageBoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageBoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (const auto& [caption, answer] : look.buttons) {
        // Each answer gets a standard button for Qt's layout and roles, then the style's own
        // caption.
        QPushButton* b = box.addButton(StandardButtonOf(answer));
        b->setText(ToQ(caption));
        buttons.emplace_back(b, answer);
        // The close answer's button becomes the escape button, so Escape and closing the window
        // click it and the loop below finds its answer.
        if (answer == look.closeAnswer)
            box.setEscapeButton(b);
    }
    // The style's first button is the default, so Return answers with it.
    box.setDefaultButton(buttons.front().first);
    CentreOnActiveWindow(&box);
    box.exec();
    for (const auto& [b, answer] : buttons) {
        if (b == box.clickedButton())
            return answer;
    }
    // Reached when no listed button was clicked, as when the box ends without one.
    return look.closeAnswer ? look.closeAnswer : look.buttons.front().answer;
}

void QtHost::FatalErrorBox(const TextValue& text)
{
    const std::string utf8 = GbkToUtf8(text);
    // Written to stderr first, so the text is kept even where no box can be shown; GbkToUtf8 turns
    // the model's bytes into UTF-8 for the stream.
    std::fprintf(stderr, "%s\n", utf8.c_str());
    std::fflush(stderr);
    // Without an application object no widget can be made, so the stream is the only output.
    if (!qApp)
        return;
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8("错误"), ModelToWidgetText(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8("确定"));
    CentreOnActiveWindow(&box);
    box.exec();
}

std::optional<TextValue> QtHost::InputBox(const TextValue& prompt, const TextValue& title, const TextValue& initial)
{
    QInputDialog dialog;
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQ(title));
    dialog.setLabelText(ModelToWidgetText(prompt));
    dialog.setTextValue(ToQ(initial));
    dialog.setOkButtonText(QString::fromUtf8("确定"));
    dialog.setCancelButtonText(QString::fromUtf8("取消"));
    CentreOnActiveWindow(&dialog);
    // Cancel gives nothing, which keeps an accepted empty text distinct from a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FromQ(dialog.textValue());
}

std::optional<std::size_t> QtHost::PopupMenu(Window& w, const std::vector<MenuEntry>& entries, std::int64_t x,
                                             std::int64_t y)
{
    QMenu menu(ViewOf(w.id));
    menu.setObjectName(QStringLiteral("lqPopupMenu"));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QString text = ToQ(entries[i].caption);
        // Doubling keeps a literal '&' rather than a mnemonic marker: "A&B" shows as "A&B", not
        // "AB" with B underlined.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // "caption\tshortcut": the menu shows the key text at the right.
        if (!entries[i].shortcut.empty())
            text += QLatin1Char('\t') + ToQ(entries[i].shortcut);
        QAction* action = menu.addAction(text);
        // The action carries the entry's index, which is what comes back.
        action->setData(static_cast<qulonglong>(i));
    }
    // Blocks until an entry is picked or the menu is dismissed; x and y are global screen
    // coordinates cut to int.
    QAction* chosen = menu.exec(QPoint(static_cast<int>(x), static_cast<int>(y)));
    if (!chosen)
        return std::nullopt;
    return static_cast<std::size_t>(chosen->data().toULongLong());
}

void QtHost::SetClipboardText(const TextValue& text)
{
    // Unicode text from the program's bytes; line breaks stay as they are.
    QGuiApplication::clipboard()->setText(ToQ(text), QClipboard::Clipboard);
}

void QtHost::OpenUrl(const TextValue& address)
{
    const QUrl url(ToQ(address), QUrl::TolerantMode);
    // An address QUrl cannot parse even tolerantly is dropped without a message.
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

std::int64_t QtHost::MouseX() { return QCursor::pos().x(); }

std::int64_t QtHost::MouseY() { return QCursor::pos().y(); }

void QtHost::RunLoop()
{
    // QCoreApplication::quit does nothing while no event loop runs, so a Quit made before the loop
    // starts is remembered here and ends the run at once.
    if (quitRequested_)
        return;
    QApplication::exec();
}

void QtHost::Quit()
{
    quitRequested_ = true;
    QCoreApplication::quit();
}

void QtHost::SetTimer(Window& w, Control& c, std::int64_t periodMs)
{
    if (WindowView* view = ViewOf(w.id))
        view->setTimer(c, periodMs);
}

void QtHost::SelectText(Window& w, Control& c, std::int64_t start, std::int64_t end)
{
    if (WindowView* view = ViewOf(w.id))
        view->selectText(c, start, end);
}

// ---- Screen pixels ----

std::optional<std::int64_t> QtHost::ScreenPixel(std::int64_t x, std::int64_t y)
{
    // Coordinates outside int would wrap when cast, so they give nothing.
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max() ||
        y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max())
        return std::nullopt;
    const QPoint point(static_cast<int>(x), static_cast<int>(y));
    // A point on no screen would give a black pixel, not a failure: say so here.
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        return std::nullopt;
    // With no window given, the grab counts from the corner of this screen.
    const QRect g = screen->geometry();
    // The offsets are the point relative to this screen's top-left corner; the grab is a single
    // pixel.
    const QPixmap pixmap = screen->grabWindow(0, point.x() - g.x(), point.y() - g.y(), 1, 1);
    if (pixmap.isNull())
        return std::nullopt;  // a display that gives no pixels out (Wayland)
    const QImage image = pixmap.toImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    const QRgb rgb = image.pixel(0, 0);
    // Red goes in the low byte, then green, then blue in bits 16 to 23: pure red gives 255, pure
    // blue 16711680.
    return std::int64_t{qRed(rgb)} | (std::int64_t{qGreen(rgb)} << 8) | (std::int64_t{qBlue(rgb)} << 16);
}

// ---- Tool tips and the embedded browser ----

void QtHost::ToolTipChanged(Window& w, Control& c)
{
    if (WindowView* view = ViewOf(w.id))
        view->applyToolTip(c);
}

bool QtHost::NavigateBrowser(Window& w, Control& c, const TextValue& address)
{
    WindowView* view = ViewOf(w.id);
    // False when the window has no view; otherwise the view's own answer.
    return view && view->navigateBrowser(c, address);
}

// ---- The font dialog ----

std::optional<FontChoice> QtHost::ChooseFont(const FontChoice& current) { return AskFont(nullptr, current); }

// ---- Dragging a control ----

void QtHost::DragControl(Window& w, Control& c)
{
    WindowView* view = ViewOf(w.id);
    // A window without a view, or a control without a widget, is not dragged.
    QWidget* widget = view ? view->widgetOf(c.id) : nullptr;
    if (!widget)
        return;
    // Measured from the press that started the drag when that is known, so that the
    // pointer's whole displacement counts.
    const QPoint grab = view->pressPosition(c.id).value_or(QCursor::pos());
    ControlDrag drag(ComponentRef{w.id, c.id}, widget, grab);
    // Blocks until the drag ends; the ControlDrag lives on this stack frame only for that time.
    drag.run();
}

}  // namespace platform::qt
