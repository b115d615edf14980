// The Qt 6 Widgets host: real windows for the model's windows, real message boxes,
// the X11 clipboard and the default browser.
#pragma once

#include "platform/host.h"

#include <QPointer>

#include <map>

class QApplication;

namespace platform::qt {

class WindowView;

// Font, widget style, palette and the skin's stylesheet for the whole program.
// Called once, right after the QApplication is made.
void SetUpApplication(QApplication& app);

class QtHost final : public Host {
public:
    QtHost();
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    void WindowCreated(Window& w) override;
    void ShowWindow(Window& w) override;
    void ActivateWindow(Window& w) override;
    void MinimiseWindow(Window& w) override;
    void WindowDestroyed(Window& w) override;
    void ControlCreated(Window& w, Control& c) override;
    void ControlDestroyed(Window& w, Control& c) override;
    void PropertyChanged(Window& w, Control& c, PropertyIndex p) override;
    void ItemsChanged(Window& w, Control& c) override;
    void SelectText(Window& w, Control& c, std::int64_t start, std::int64_t end) override;
    void SetTimer(Window& w, Control& c, std::int64_t periodMs) override;

    int MessageBox(MessageBoxKind kind, const TextValue& text, int style, const TextValue& title) override;
    void FatalErrorBox(const TextValue& text) override;
    std::optional<TextValue> InputBox(const TextValue& prompt, const TextValue& title,
                                      const TextValue& initial) override;
    std::optional<std::size_t> PopupMenu(Window& w, const std::vector<MenuEntry>& entries, std::int64_t x,
                                         std::int64_t y) override;

    void SetClipboardText(const TextValue& text) override;
    void OpenUrl(const TextValue& address) override;
    std::int64_t MouseX() override;
    std::int64_t MouseY() override;

    void RunLoop() override;
    void Quit() override;

    // ---- Screen pixels ----
    std::optional<std::int64_t> ScreenPixel(std::int64_t x, std::int64_t y) override;

    // Tool tips and the embedded browser.
    void ToolTipChanged(Window& w, Control& c) override;
    bool NavigateBrowser(Window& w, Control& c, const TextValue& address) override;

    // ---- The font dialog ----
    std::optional<FontChoice> ChooseFont(const FontChoice& current) override;

    WindowView* ViewOf(WindowId id) const;

    // ---- Dragging a control ----
    // A nested event loop that moves the control with the pointer (ControlDrag).
    void DragControl(Window& w, Control& c) override;

private:
    std::map<WindowId, QPointer<WindowView>> views_;
    bool quitRequested_ = false;
    int placed_ = 0;  // windows shown so far, for cascading
};

}  // namespace platform::qt
