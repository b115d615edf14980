/*
 * Builds the kit's frameless message box and the colour dialog, and centres dialogs as they first
 * show. CentreOnActiveWindow picks an area, the active window's frame or else the primary screen,
 * and hands it to a filter that places the dialog on each show and resize until its first paint.
 * KitMessageBox takes its icon, buttons and close answer from MessageBoxLookOf; its buttons, the
 * caption's close button, Escape and closing each end it through done with an answer code.
 */
#include "platform/qt/kit_dialog.h"

#include "platform/qt/qt_text.h"
#include "platform/qt/widgets.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <vector>

namespace platform::qt {

namespace {

// Keeps a dialog centred on an area while it first shows: a message box settles its
// size only as it shows, so the place is worked out again on every resize until the
// first paint.
class CentreWhileShowing : public QObject {
public:
    // Parented to the dialog, so it is freed with it even if no paint ever comes.
    CentreWhileShowing(QWidget* dialog, QRect area) : QObject(dialog), area_(area) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize: place(dialog); break;
        case QEvent::Paint:
            // After the first paint the dialog stays wherever it is later put.
            dialog->removeEventFilter(this);
            deleteLater();
            break;
        default: break;
        }
        // Never eats an event: the dialog still shows, resizes and paints as usual.
        return false;
    }

private:
    void place(QWidget* dialog) const
    {
        QRect r(dialog->pos(), dialog->size());
        r.moveCenter(area_.center());
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect avail = screen->availableGeometry();
            // The std::max keeps the upper bound at or above the lower one, so a dialog wider than
            // the area is pinned to its left edge. Example: area from x 0 to 1919 and a dialog 400
            // wide: left stays within 0..1519.
            r.moveLeft(std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() - r.width())));
            r.moveTop(std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() - r.height())));
        }
        dialog->move(r.topLeft());
    }

    QRect area_;
};

}  // namespace

void CentreOnActiveWindow(QWidget* dialog)
{
    QRect area;
    // The dialog itself, or a hidden window, gives no area to centre on.
    if (QWidget* active = QApplication::activeWindow(); active && active != dialog && active->isVisible())
        area = active->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no usable window and no screen the area is empty, no filter is installed and Qt places
    // the dialog.
    if (area.isValid())
        dialog->installEventFilter(new CentreWhileShowing(dialog, area));
}

KitMessageBox::KitMessageBox(const QString& title, const QString& text, int style)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), look_(MessageBoxLookOf(style))
{
    setObjectName(QStringLiteral("lqKitBox"));
    setAttribute(Qt::WA_StyledBackground);
    setModal(true);
    setWindowTitle(title);

    std::vector<QString> captionButtons;
    // A box without a close answer gets a caption bar with no close button.
    if (look_.closeAnswer)
        captionButtons.push_back(QString::fromUtf8("关闭"));
    auto* bar = new CaptionBar(title, captionButtons, this);
    bar->setFixedHeight(CaptionBar::kHeight);
    // The close button is the bar's only button, so any click answers as closed.
    connect(bar, &CaptionBar::buttonClicked, this, [this] { done(look_.closeAnswer); });

    auto* body = new QWidget(this);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(20, 18, 20, 10);
    bodyLayout->setSpacing(14);
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (look_.icon) {
    case MessageBoxIcon::Error: icon = QStyle::SP_MessageBoxCritical; break;
    case MessageBoxIcon::Question: icon = QStyle::SP_MessageBoxQuestion; break;
    case MessageBoxIcon::Warning: icon = QStyle::SP_MessageBoxWarning; break;
    case MessageBoxIcon::Information: icon = QStyle::SP_MessageBoxInformation; break;
    case MessageBoxIcon::None: break;
    }
    if (icon != QStyle::SP_CustomBase) {
        auto* iconLabel = new QLabel(body);
        iconLabel->setPixmap(this->style()->standardIcon(icon).pixmap(32, 32));
        iconLabel->setAlignment(Qt::AlignTop);
        bodyLayout->addWidget(iconLabel);
    }
    auto* textLabel = new QLabel(body);
    textLabel->setObjectName(QStringLiteral("lqKitBoxText"));
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setWordWrap(true);
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textLabel->setText(text);
    // Short messages stay on one line; long ones wrap at a comfortable width.
    const int natural = textLabel->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), 0, text).width();
    // Example: a text 100 px wide gets a minimum of 200 and stays on one line; one 600 px wide
    // gets 440 and wraps.
    textLabel->setMinimumWidth(std::clamp(natural + 4, 200, 440));
    bodyLayout->addWidget(textLabel, 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 4, 14, 14);
    row->setSpacing(8);
    row->addStretch(1);
    bool first = true;
    for (const auto& [caption, code] : look_.buttons) {
        auto* b = new QPushButton(ToQ(caption), this);
        b->setObjectName(first ? QStringLiteral("lqButton") : QStringLiteral("lqSecondaryButton"));
        b->setMinimumSize(72, 28);
        // Only the first button is default, so Return answers with it.
        b->setAutoDefault(first);
        b->setDefault(first);
        const int answer = code;
        connect(b, &QPushButton::clicked, this, [this, answer] { done(answer); });
        row->addWidget(b);
        if (first)
            b->setFocus();
        first = false;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(body, 1);
    layout->addLayout(row);
    // The box takes its layout's size and cannot be resized by the user; that size is what the
    // centring filter follows as the box shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int KitMessageBox::run()
{
    CentreOnActiveWindow(this);
    const int code = exec();
    // A box ended without a button (a box that cannot be closed only when the program
    // ends meanwhile) answers as closed, else as its default button.
    if (code > 0)
        return code;
    // Reached when exec gives 0, QDialog's Rejected value, so answers above zero are the only ones
    // passed straight through.
    return look_.closeAnswer ? look_.closeAnswer : look_.buttons.front().answer;
}

void KitMessageBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape without a close answer is swallowed instead of reaching QDialog, which would
        // reject the box.
        if (look_.closeAnswer)
            done(look_.closeAnswer);
        return;
    }
    QDialog::keyPressEvent(e);
}

void KitMessageBox::closeEvent(QCloseEvent* e)
{
    if (!look_.closeAnswer) {
        e->ignore();
        return;
    }
    setResult(look_.closeAnswer);
    QDialog::closeEvent(e);
}

std::optional<QColor> AskColor(QWidget* parent, const QColor& initial)
{
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    dialog.setWindowTitle(QString::fromUtf8("颜色"));
    // The captions are changed on Qt's own button box found inside the non-native dialog; if none
    // is found they stay as Qt set them.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (auto* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QString::fromUtf8("确定"));
        if (auto* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(QString::fromUtf8("取消"));
    }
    // The "#RRGGBB" field is the dialog's one line edit outside its spin boxes.
    QLineEdit* codeField = nullptr;
    for (auto* edit : dialog.findChildren<QLineEdit*>()) {
        // Spin boxes hold line edits of their own, which are skipped; if several edits match, the
        // last one found is used.
        if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) && edit->text().startsWith(QLatin1Char('#')))
            codeField = edit;
    }
    if (codeField) {
        // Deferred to the event loop that exec starts, so the focus and selection are set once the
        // dialog is showing, not before.
        QTimer::singleShot(0, codeField, [codeField] {
            codeField->setFocus(Qt::OtherFocusReason);
            codeField->selectAll();
        });
    }
    CentreOnActiveWindow(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.currentColor();
}

}  // namespace platform::qt
