// The kit's skinned modal message box: a caption bar with the title, the text and
// the buttons of the style, drawn in the program's skin.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include <optional>

namespace platform::qt {

// Windows-style answer codes, shared with the system box.
enum AnswerCode {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7
};

class KitMessageBox : public QDialog {
    Q_OBJECT
public:
    // style & 7 picks the buttons (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore,
    // 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel); style & 0x70 an icon.
    KitMessageBox(const QString& title, const QString& text, int style);
    // Shows the box modally and returns the answer code.
    int run();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int answer_ = AnswerOk;
    int escapeAnswer_ = 0;  // 0: Escape and the close button do nothing
};

// The colour dialog of a colour picker, titled "颜色": modal, without alpha, starting
// at `initial`, its #RRGGBB field focused and selected so that a typed code and Return
// pick that colour. Nothing when cancelled.
std::optional<QColor> AskColor(QWidget* parent, const QColor& initial);

// Shows a dialog centred over the active window of the program, or in the middle of
// the screen. Call before showing it.
void CentreOnActiveWindow(QWidget* dialog);

}  // namespace platform::qt
