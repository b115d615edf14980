/*
 * Runs a nested event loop in which one model control follows the pointer. The constructor reads
 * the control's left and top from the model; run installs an application-wide filter and a 30 ms
 * poll, either of which ends the loop through Finish. Each move writes the new left and top
 * through WriteUnitProperty, after StillThere has confirmed the control and its window remain.
 */
#include "platform/qt/control_drag.h"

#include "platform/model.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>

namespace platform::qt {

ControlDrag::ControlDrag(ComponentRef control, QWidget* widget, QPoint grab)
    : control_(control), widget_(widget), grab_(grab)
{
    if (StillThere()) {
        const Control& c = ControlOf(control_);
        start_ = QPoint(static_cast<int>(c.Int(PropertyLeft)), static_cast<int>(c.Int(PropertyTop)));
    }
    watch_.setInterval(30);
    // The poll catches a release outside the program's windows, or a removal, that brings no event
    // to the filter.
    connect(&watch_, &QTimer::timeout, this, [this] {
        if (!StillThere() || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
            Finish();
    });
}

bool ControlDrag::StillThere() const
{
    Window* w = FindWindow(control_.window);
    return widget_ && w && !w->destroyPending && w->Find(control_.component);
}

void ControlDrag::run()
{
    if (!StillThere() || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    // Filtering the whole application sees moves and releases over any window, not only the
    // dragged widget.
    qApp->installEventFilter(this);
    watch_.start();
    loop_.exec();
    watch_.stop();
    // Removed only after the loop ends, so no event after the drag is eaten.
    qApp->removeEventFilter(this);
}

void ControlDrag::MoveTo(QPoint global)
{
    if (!StillThere()) {
        Finish();
        return;
    }
    // Example: control at (10, 20), press at (300, 400), pointer now at (315, 390): d is (15,
    // -10), so left becomes 25 and top 10.
    const QPoint d = global - grab_;
    WriteUnitProperty(control_, PropertyLeft, std::int64_t{start_.x()} + d.x());
    WriteUnitProperty(control_, PropertyTop, std::int64_t{start_.y()} + d.y());
}

void ControlDrag::Finish() { loop_.quit(); }

bool ControlDrag::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A move without the left button means the release was missed, so the drag ends and this
        // move passes on.
        if (!(e->buttons() & Qt::LeftButton)) {
            Finish();
            return false;
        }
        MoveTo(e->globalPosition().toPoint());
        // Eaten, so widgets under the pointer see no moves while dragging.
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return true;
        // The release goes on to the widgets: Qt's own record of the pressed widget
        // ends with it, so that later clicks and moves go where they belong.
        Finish();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu: return true;
    case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            Finish();
        return false;
    case QEvent::WindowDeactivate:
        if (widget_ && watched == widget_->window())
            Finish();
        return false;
    default: return false;
    }
}

}  // namespace platform::qt
