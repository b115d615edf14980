/*
 * Moves a handle's top-level window with the pointer: a left press records the pointer's offset
 * from the window frame's corner, each move keeps that offset, and a left release ends it.
 */
#include "platform/qt/drag_mover.h"

#include <QMouseEvent>

namespace platform::qt {

void DragMover::Attach(QWidget* handle) { handle->installEventFilter(new DragMover(handle)); }

bool DragMover::eventFilter(QObject* watched, QEvent* event)
{
    auto* handle = qobject_cast<QWidget*>(watched);
    if (!handle)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            break;
        dragged_ = handle->window();
        // Example: frame at (100, 50), press at (130, 60): offset (30, 10); a move to (200, 300)
        // puts the frame at (170, 290).
        offset_ = e->globalPosition().toPoint() - dragged_->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!dragged_ || !(e->buttons() & Qt::LeftButton))
            break;
        dragged_->move(e->globalPosition().toPoint() - offset_);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (dragged_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            dragged_ = nullptr;
            return true;
        }
        break;
    default: break;
    }
    return false;
}

}  // namespace platform::qt
