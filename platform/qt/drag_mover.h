// Moves a frameless top-level window while the user drags one of its widgets (the
// caption bar of a skinned window or dialog). One filter serves every such widget.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace platform::qt {

class DragMover : public QObject {
    Q_OBJECT
public:
    // Installs the filter on `handle`; dragging it moves handle->window().
    static void Attach(QWidget* handle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DragMover(QObject* parent) : QObject(parent) {}

    QPointer<QWidget> dragged_;
    QPoint offset_;  // cursor position within the window at the press
};

}  // namespace platform::qt
