// The system's move loop for one control, as a control-drag message asks for it: a
// nested event loop in which the control follows the pointer while the left button
// stays down.
#pragma once

#include "platform/controls.h"

#include <QEventLoop>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform::qt {

class ControlDrag : public QObject {
public:
    // `widget` shows `control`; `grab` is the pointer's screen position at the press.
    ControlDrag(ComponentRef control, QWidget* widget, QPoint grab);

    // Returns when the left button is released (anywhere), when it is found up, when
    // the application or the control's window is deactivated, or when the control or
    // its window is gone or closing; at once when the button is not held. Meanwhile
    // every move writes the control's left and top through the model, by exactly the
    // pointer's displacement, and other presses, double clicks, wheel turns and keys
    // are eaten, so that no handler runs during the drag.
    void run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool StillThere() const;
    void MoveTo(QPoint global);
    void Finish();

    ComponentRef control_;
    QPointer<QWidget> widget_;
    QPoint start_;  // the control's left and top at the press
    QPoint grab_;
    QEventLoop loop_;
    QTimer watch_;  // finds the button up or the control gone without an event
};

}  // namespace platform::qt
