#include "platform/qt/font_dialog.h"

#include "platform/qt/kit_dialog.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/widgets.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::qt {

namespace {

// The chooser's own size list ends at 72; a typed size may go further.
constexpr std::int64_t kMaxShownPoints = 999;

// Return inside the embedded chooser would end at the chooser, which has no buttons
// left: it confirms the dialog instead.
class ReturnConfirms : public QObject {
public:
    explicit ReturnConfirms(QDialog* dialog) : QObject(dialog), dialog_(dialog) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        dialog_->accept();
        return true;
    }

private:
    QDialog* dialog_;
};

}  // namespace

std::optional<FontChoice> AskFont(QWidget* parent, const FontChoice& current)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("lqFontDialog"));
    dialog.setWindowTitle(QString::fromUtf8("字体"));
    dialog.setModal(true);

    // The stock chooser, embedded as a plain widget: its own buttons give way to ours.
    auto* chooser = new QFontDialog(&dialog);
    chooser->setWindowFlags(Qt::Widget);
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QFont start = QApplication::font();
    if (!current.face.empty())
        start.setFamilies({ToQ(current.face)});
    start.setPointSize(static_cast<int>(std::clamp<std::int64_t>(current.points, 1, kMaxShownPoints)));
    start.setBold(current.bold);
    chooser->setCurrentFont(start);
    // A face that is not installed shows as the nearest one the chooser has, and a bold
    // face that has no bold style as regular: what the user leaves as shown comes back
    // as it was given.
    const QString shownFamily = chooser->currentFont().family();
    const bool shownBold = chooser->currentFont().bold();
    // Escape inside the chooser ends the chooser alone: it has to end the dialog.
    QObject::connect(chooser, &QDialog::rejected, &dialog, &QDialog::reject);
    QObject::connect(chooser, &QDialog::accepted, &dialog, &QDialog::accept);
    chooser->installEventFilter(new ReturnConfirms(&dialog));

    auto* colourRow = new QHBoxLayout;
    auto* colourLabel = new QLabel(QString::fromUtf8("颜色："), &dialog);
    auto* swatch = new ColorSwatch(&dialog);
    swatch->setObjectName(QStringLiteral("lqColorPicker"));
    swatch->setFixedSize(40, 24);
    swatch->setColor(FromBgr(current.color));
    QObject::connect(swatch, &QAbstractButton::clicked, &dialog, [&dialog, swatch] {
        if (const auto picked = AskColor(&dialog, swatch->color()))
            swatch->setColor(*picked);
    });
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(swatch);
    colourRow->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    colourRow->addWidget(buttons);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(chooser, 1);
    layout->addLayout(colourRow);
    chooser->setVisible(true);

    CentreOnActiveWindow(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    const QFont chosen = chooser->currentFont();
    FontChoice choice;
    choice.face = chosen.family() == shownFamily ? current.face : FromQ(chosen.family());
    int points = chosen.pointSize();
    if (points <= 0)
        points = QFontInfo(chosen).pointSize();
    choice.points = std::max(1, points);
    choice.bold = chosen.bold() == shownBold ? current.bold : chosen.bold();
    choice.color = ToBgr(swatch->color());
    return choice;
}

}  // namespace platform::qt
