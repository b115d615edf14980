// The skinned widgets the host draws for the control kinds. They know nothing of the
// model: the window view feeds them values and turns their signals into events.
// Colours come from the stylesheet through the qproperty-* settings.
#pragma once

#include "platform/qt/caption_bar_metrics.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QMovie;
class QTabBar;

namespace platform::qt {

// One button of a caption bar: a drawn glyph, no text.
class CaptionButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor glyphColor MEMBER glyphColor_)
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor_)
    Q_PROPERTY(QColor closeHoverColor MEMBER closeHoverColor_)
public:
    enum class Glyph { Settings, Minimise, Close, Text };
    CaptionButton(Glyph glyph, const QString& text, QWidget* parent);
    QSize sizeHint() const override { return {kGlyphButtonWidth, kCaptionBarHeight}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    Glyph glyph_;
    QColor glyphColor_{Qt::white};
    QColor hoverColor_{255, 255, 255, 48};
    QColor closeHoverColor_{232, 17, 35};
};

// The caption bar of a skinned window (窗口EX) or of the kit's message box: icon,
// title at the left, caption buttons at the right. Dragging it moves the window.
class CaptionBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor barColor MEMBER barColor_)
    Q_PROPERTY(QColor barColorEnd MEMBER barColorEnd_)
    Q_PROPERTY(QColor titleColor MEMBER titleColor_)
public:
    static constexpr int kHeight = kCaptionBarHeight;

    // `buttons`: the caption buttons' names as the layout gives them (UTF-8 here:
    // "设置", "缩小", "关闭" get glyphs; anything else shows its text).
    CaptionBar(const QString& title, const std::vector<QString>& buttons, QWidget* parent);
    void setTitle(const QString& title);
    void setIcon(const QPixmap& icon);

signals:
    // 1-based, in layout order.
    void buttonClicked(int number);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void placeButtons();

    QString title_;
    QPixmap icon_;
    std::vector<CaptionButton*> buttons_;
    QColor barColor_{0xFF, 0x7A, 0x59};
    QColor barColorEnd_{0xFF, 0x9F, 0x5A};
    QColor titleColor_{Qt::white};
};

// 超级按钮EX: a picture above a caption, drawn flat; a tint under the mouse.
class SuperButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor_)
    Q_PROPERTY(QColor pressColor MEMBER pressColor_)
    Q_PROPERTY(QColor borderColor MEMBER borderColor_)
    Q_PROPERTY(QColor textColor MEMBER textColor_)
public:
    explicit SuperButton(QWidget* parent);
    void setPicture(const QPixmap& picture);
    void setCaptionFont(const QFont& font)
    {
        captionFont_ = font;
        hasCaptionFont_ = true;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QPixmap picture_;
    QFont captionFont_;
    bool hasCaptionFont_ = false;
    QColor hoverColor_{255, 122, 89, 28};
    QColor pressColor_{255, 122, 89, 60};
    QColor borderColor_{255, 122, 89, 110};
    QColor textColor_{0x33, 0x33, 0x33};
};

// 标签EX (and the plain 标签): text on an optional translucent background. A link
// label shows a pointing hand and underlines its text under the mouse.
class SkinLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor textColor MEMBER defaultTextColor_)
    Q_PROPERTY(QColor linkColor MEMBER linkColor_)
    Q_PROPERTY(QColor linkHoverColor MEMBER linkHoverColor_)
    Q_PROPERTY(int radius MEMBER radius_)
public:
    explicit SkinLabel(QWidget* parent);
    void setText(const QString& text);
    QString text() const { return text_; }
    // An invalid colour: no background / the skin's text colour.
    void setBackground(const QColor& c);
    void setTextColor(const QColor& c);
    void setAlignment(Qt::Alignment a);
    void setLink(bool link);
    // Draws each space of a one-line caption this many pixels wide (0: the font's own).
    void setSpaceWidth(int pixels) { spaceWidth_ = pixels; }

signals:
    void pressed(QPoint pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QString text_;
    QColor background_;
    QColor textColor_;
    QColor defaultTextColor_{0x33, 0x33, 0x33};
    QColor linkColor_{0x5A, 0x3E, 0x36};
    QColor linkHoverColor_{0xE8, 0x5D, 0x3A};
    int radius_ = 4;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool link_ = false;
    bool hover_ = false;
    int spaceWidth_ = 0;
};

// 图片框EX: shows picture bytes (PNG, JPEG, BMP, ICO; GIF animated). A picture larger
// than the box is scaled down to fit; a smaller one is centred.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);
    ~PictureBox() override;
    // Empty bytes or bytes that do not decode: no picture.
    void setPictureBytes(const QByteArray& bytes);
    bool hasPicture() const;

signals:
    void pressed(QPoint pos);
    void doubleClicked(QPoint pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void clear();

    QPixmap pixmap_;
    // A GIF plays from its own bytes: the movie reads the buffer as it goes, so both
    // live as long as the movie.
    QByteArray movieBytes_;
    std::unique_ptr<QBuffer> movieBuffer_;
    std::unique_ptr<QMovie> movie_;
};

// 选择夹EX: a framed page area; with showTabs the page captions above it.
class TabFrame : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor frameColor MEMBER frameColor_)
    Q_PROPERTY(QColor pageColor MEMBER pageColor_)
public:
    TabFrame(const std::vector<QString>& pages, bool showTabs, QWidget* parent);
    void setCurrentPage(int page);  // 1-based; no signal

signals:
    void pageChosen(int page);  // 1-based, the user's choice only

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QTabBar* tabs_ = nullptr;
    QColor frameColor_{0xF0, 0xDD, 0xD5};
    QColor pageColor_{Qt::white};
};

// 组合框EX and the plain 组合框: a drop-down list that draws its own arrow (the
// skin's stylesheet styles the box, which leaves the arrow to the widget).
class ComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QColor arrowColor MEMBER arrowColor_)
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor arrowColor_{0x9A, 0x85, 0x7C};
};

// 颜色选择器: a swatch of the current colour; a click asks the user for another.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor frameColor MEMBER frameColor_)
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor_)
public:
    explicit ColorSwatch(QWidget* parent);
    void setColor(const QColor& c);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QColor color_{Qt::black};
    QColor frameColor_{0xCF, 0xB8, 0xAF};
    QColor hoverColor_{0xFF, 0x7A, 0x59};
};

// 选择框EX and 单选框EX: a drawn indicator and the caption; the whole widget takes
// the click.
class CheckButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor accentColor MEMBER accentColor_)
    Q_PROPERTY(QColor frameColor MEMBER frameColor_)
    Q_PROPERTY(QColor textColor MEMBER textColor_)
public:
    CheckButton(bool radio, QWidget* parent);
    // Draws each space of a one-line caption this many pixels wide (0: the font's own).
    void setSpaceWidth(int pixels) { spaceWidth_ = pixels; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    bool radio_;
    QColor accentColor_{0xFF, 0x7A, 0x59};
    QColor frameColor_{0xCF, 0xB8, 0xAF};
    QColor textColor_{0x3A, 0x30, 0x2C};
    int spaceWidth_ = 0;
};

// 编辑框EX, single line. `pressed` follows the widget's own press handling, so a
// selection the program makes in answer to it stays.
class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
signals:
    void pressed(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// 编辑框EX, multi-line.
class TextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    // The text with "\n" line breaks, exactly as typed (no-break spaces kept).
    QString plainText() const;
signals:
    void pressed(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

}  // namespace platform::qt
