#include "platform/qt/kit_dialog.h"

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

#include <utility>
#include <vector>

namespace platform::qt {

namespace {

// Keeps a dialog centred on an area while it first shows: a message box settles its
// size only as it shows, so the place is worked out again on every resize until the
// first paint.
class CentreWhileShowing : public QObject {
public:
    CentreWhileShowing(QWidget* dialog, QRect area) : QObject(dialog), area_(area) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
            place(dialog);
            break;
        case QEvent::Paint:
            dialog->removeEventFilter(this);
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place(QWidget* dialog) const
    {
        QRect r(dialog->pos(), dialog->size());
        r.moveCenter(area_.center());
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect avail = screen->availableGeometry();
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
    if (QWidget* active = QApplication::activeWindow(); active && active != dialog && active->isVisible())
        area = active->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        dialog->installEventFilter(new CentreWhileShowing(dialog, area));
}

KitMessageBox::KitMessageBox(const QString& title, const QString& text, int style)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("lqKitBox"));
    setAttribute(Qt::WA_StyledBackground);
    setModal(true);
    setWindowTitle(title);

    std::vector<std::pair<QString, int>> buttons;
    switch (style & 7) {
    case 1:
        buttons = {{QString::fromUtf8("确定"), AnswerOk}, {QString::fromUtf8("取消"), AnswerCancel}};
        escapeAnswer_ = AnswerCancel;
        break;
    case 2:
        buttons = {{QString::fromUtf8("中止"), AnswerAbort},
                   {QString::fromUtf8("重试"), AnswerRetry},
                   {QString::fromUtf8("忽略"), AnswerIgnore}};
        break;
    case 3:
        buttons = {{QString::fromUtf8("是"), AnswerYes},
                   {QString::fromUtf8("否"), AnswerNo},
                   {QString::fromUtf8("取消"), AnswerCancel}};
        escapeAnswer_ = AnswerCancel;
        break;
    case 4:
        buttons = {{QString::fromUtf8("是"), AnswerYes}, {QString::fromUtf8("否"), AnswerNo}};
        break;
    case 5:
        buttons = {{QString::fromUtf8("重试"), AnswerRetry}, {QString::fromUtf8("取消"), AnswerCancel}};
        escapeAnswer_ = AnswerCancel;
        break;
    default:
        buttons = {{QString::fromUtf8("确定"), AnswerOk}};
        escapeAnswer_ = AnswerOk;
        break;
    }

    std::vector<QString> captionButtons;
    if (escapeAnswer_)
        captionButtons.push_back(QString::fromUtf8("关闭"));
    auto* bar = new CaptionBar(title, captionButtons, this);
    bar->setFixedHeight(CaptionBar::kHeight);
    connect(bar, &CaptionBar::buttonClicked, this, [this] { done(escapeAnswer_); });

    auto* body = new QWidget(this);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(20, 18, 20, 10);
    bodyLayout->setSpacing(14);
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (style & 0x70) {
    case 16:
        icon = QStyle::SP_MessageBoxCritical;
        break;
    case 32:
        icon = QStyle::SP_MessageBoxQuestion;
        break;
    case 48:
        icon = QStyle::SP_MessageBoxWarning;
        break;
    case 64:
        icon = QStyle::SP_MessageBoxInformation;
        break;
    default:
        break;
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
    textLabel->setMinimumWidth(std::clamp(natural + 4, 200, 440));
    bodyLayout->addWidget(textLabel, 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 4, 14, 14);
    row->setSpacing(8);
    row->addStretch(1);
    bool first = true;
    for (const auto& [caption, code] : buttons) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(first ? QStringLiteral("lqButton") : QStringLiteral("lqSecondaryButton"));
        b->setMinimumSize(72, 28);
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
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int KitMessageBox::run()
{
    CentreOnActiveWindow(this);
    const int code = exec();
    return code > 0 ? code : (escapeAnswer_ ? escapeAnswer_ : AnswerOk);
}

void KitMessageBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (escapeAnswer_)
            done(escapeAnswer_);
        return;
    }
    QDialog::keyPressEvent(e);
}

void KitMessageBox::closeEvent(QCloseEvent* e)
{
    if (!escapeAnswer_) {
        e->ignore();
        return;
    }
    setResult(escapeAnswer_);
    QDialog::closeEvent(e);
}

std::optional<QColor> AskColor(QWidget* parent, const QColor& initial)
{
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    dialog.setWindowTitle(QString::fromUtf8("颜色"));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (auto* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QString::fromUtf8("确定"));
        if (auto* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(QString::fromUtf8("取消"));
    }
    // The "#RRGGBB" field is the dialog's one line edit outside its spin boxes.
    QLineEdit* codeField = nullptr;
    for (auto* edit : dialog.findChildren<QLineEdit*>()) {
        if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) && edit->text().startsWith(QLatin1Char('#')))
            codeField = edit;
    }
    if (codeField) {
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
