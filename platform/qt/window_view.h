// The view of one model window: a top-level widget with one child widget per
// control, placed at the control's window client coordinates, in control order so
// that a control stacks above the containers listed before it.
#pragma once

#include "platform/controls.h"
#include "platform/model.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <unordered_map>

namespace platform::qt {

class CaptionBar;

class WindowView : public QWidget {
    Q_OBJECT
public:
    explicit WindowView(Window& w);

    WindowId windowId() const { return id_; }
    QWidget* widgetOf(ComponentId id) const;

    // A control made at run time (a copy: its widget goes directly under its source's).
    void addControl(Window& w, Control& c);
    void removeControl(const Control& c);
    // Mirrors one property the program wrote; raises no event.
    void apply(Window& w, Control& c, PropertyIndex p);
    void applyItems(Control& c);
    // Shows exactly the controls the model shows (visibility and tab pages).
    void refreshVisibility(Window& w);
    // Selects characters start..end of an edit box (0-based, end exclusive, clamped;
    // a line break counts as one character).
    void selectText(Control& c, std::int64_t start, std::int64_t end);
    // Starts (period above 0) or stops a timer control's ticks.
    void setTimer(const Control& c, std::int64_t periodMs);

    // ---- Tool tips and the embedded browser ----
    // Shows the control's tool tip from the model.
    void applyToolTip(const Control& c);
    // A browser control starts loading the address (an http or https one); true while
    // the load has yet to start (the model hears when it can load again).
    bool navigateBrowser(const Control& c, const TextValue& address);

    // The pointer's screen position at the latest left-button press of this control,
    // while that press's handler runs; nothing otherwise.
    std::optional<QPoint> pressPosition(ComponentId id) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    // A window that handles key-down itself takes the keyboard focus when shown and
    // when clicked, and gets the keys its controls leave.
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* makeWidget(Window& w, Control& c);
    void applyAll(Window& w, Control& c);
    void applyGeometry(Control& c);
    void applyIcon(Control& c);
    void applyColours(Control& c);
    void applyFont(Control& c);
    // The user's actions; each re-reads the model afterwards, since a handler may
    // have changed or destroyed anything.
    void fire(ComponentId id, EventNumber e, std::int64_t a = 0, std::int64_t b = 0);
    void userEdited(ComponentId id, const QString& text);
    void userChose(ComponentId id, int index);
    void userPickingColor(ComponentId id);
    void userToggled(ComponentId id, bool checked);
    void userChangedPage(ComponentId id, int page);
    void userCaptionButton(int number);

    WindowId id_ = 0;
    std::unordered_map<ComponentId, QPointer<QWidget>> widgets_;
    std::unordered_map<ComponentId, QPointer<QTimer>> timers_;
    QPointer<CaptionBar> caption_;
    bool takesKeys_ = false;
    // The control whose left-button-down handler runs, and where the pointer pressed it.
    ComponentId pressed_ = 0;
    QPoint pressedAt_;
};

}  // namespace platform::qt
