// The kit's skinned modal message box: a caption bar with the title, the text and
// the buttons of the style, drawn in the program's skin.
#pragma once

#include "platform/system.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <optional>

namespace platform::qt {

class KitMessageBox : public QDialog {
    Q_OBJECT
public:
    // The icon and buttons of the style as MessageBoxLookOf gives them.
    KitMessageBox(const QString& title, const QString& text, int style);
    // Shows the box modally and returns the answer of the button that ended it.
    int run();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    MessageBoxLook look_;  // closeAnswer 0: Escape and closing do nothing
};

// The colour dialog of a colour picker, titled "颜色": modal, without alpha, starting
// at `initial`, its #RRGGBB field focused and selected so that a typed code and Return
// pick that colour. Nothing when cancelled.
std::optional<QColor> AskColor(QWidget* parent, const QColor& initial);

// Shows a dialog centred over the active window of the program, or in the middle of
// the screen. Call before showing it.
void CentreOnActiveWindow(QWidget* dialog);

}  // namespace platform::qt
