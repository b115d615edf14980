/*
 * Custom-painted Qt widgets for skinned windows: a caption bar of glyph or text buttons, picture
 * buttons, labels, an animated or still picture box, a tab frame, check and radio buttons, a combo
 * box arrow, a colour swatch, and edit boxes that report left presses. Most paint everything
 * themselves from colour members, so a look change means a setter plus update(). Clicks and
 * presses reach the owner as signals, and button and page numbers count from 1.
 */
#include "platform/qt/widgets.h"

#include "platform/qt/drag_mover.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace platform::qt {

// ---- CaptionButton ----

CaptionButton::CaptionButton(Glyph glyph, const QString& text, QWidget* parent) : QAbstractButton(parent), glyph_(glyph)
{
    setText(text);
    setToolTip(text);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Text buttons are as wide as their caption plus 16 px of margin, glyph buttons share
    // kGlyphButtonWidth, and every button is as tall as the bar.
    if (glyph_ == Glyph::Text)
        setFixedSize(fontMetrics().horizontalAdvance(text) + 16, CaptionBar::kHeight);
    else
        setFixedSize(kGlyphButtonWidth, CaptionBar::kHeight);
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pressing uses the hover fill darkened, and the close button has its own hover colour; an
    // idle button draws only its glyph.
    const bool hot = underMouse() || isDown();
    if (hot) {
        QColor fill = glyph_ == Glyph::Close ? closeHoverColor_ : hoverColor_;
        if (isDown())
            fill = fill.darker(115);
        p.fillRect(rect(), fill);
    }
    // Each glyph is centred on the button and drawn with a 1.4 px round-capped pen in glyphColor_.
    const QPointF c = QRectF(rect()).center();
    QPen pen(glyphColor_, 1.4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    switch (glyph_) {
    case Glyph::Minimise: p.drawLine(QPointF(c.x() - 5, c.y() + 0.5), QPointF(c.x() + 5, c.y() + 0.5)); break;
    case Glyph::Close:
        p.drawLine(QPointF(c.x() - 4.5, c.y() - 4.5), QPointF(c.x() + 4.5, c.y() + 4.5));
        p.drawLine(QPointF(c.x() - 4.5, c.y() + 4.5), QPointF(c.x() + 4.5, c.y() - 4.5));
        break;
    case Glyph::Settings: {
        // A gear: a ring with eight teeth.
        QPainterPath gear;
        // The ring has radius 4.6; each tooth spans 3.6 to 6.6 px above the centre before
        // rotation, so it overlaps the ring by 1 px and sticks out 2 px, and eight 45° turns place
        // the teeth evenly.
        gear.addEllipse(c, 4.6, 4.6);
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            tooth.addRect(QRectF(-1.3, -6.6, 2.6, 3.0));
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(i * 45.0);
            gear = gear.united(t.map(tooth));
        }
        QPainterPath hole;
        hole.addEllipse(c, 2.0, 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(glyphColor_);
        // The gear is filled with no outline, and the 2 px hole is cut out as a true gap.
        p.drawPath(gear.subtracted(hole));
        break;
    }
    case Glyph::Text: p.drawText(rect(), Qt::AlignCenter, text()); break;
    }
}

// ---- CaptionBar ----

namespace {
// Only the exact captions for settings, the two minimise captions and close get drawn glyphs;
// every other name becomes a text button showing the name itself.
CaptionButton::Glyph GlyphFor(const QString& name)
{
    if (name == QString::fromUtf8("设置"))
        return CaptionButton::Glyph::Settings;
    if (name == QString::fromUtf8("缩小") || name == QString::fromUtf8("最小化"))
        return CaptionButton::Glyph::Minimise;
    if (name == QString::fromUtf8("关闭"))
        return CaptionButton::Glyph::Close;
    return CaptionButton::Glyph::Text;
}
}  // namespace

CaptionBar::CaptionBar(const QString& title, const std::vector<QString>& buttons, QWidget* parent)
    : QWidget(parent), title_(title)
{
    setObjectName(QStringLiteral("lqCaptionBar"));
    // Buttons are numbered from 1 in list order, and each lambda captures its own number by value,
    // so the third button emits buttonClicked(3).
    int number = 1;
    for (const auto& name : buttons) {
        auto* b = new CaptionButton(GlyphFor(name), name, this);
        b->setObjectName(QStringLiteral("lqCaptionButton"));
        const int n = number++;
        connect(b, &QAbstractButton::clicked, this, [this, n] { emit buttonClicked(n); });
        buttons_.push_back(b);
    }
    DragMover::Attach(this);
}

void CaptionBar::setTitle(const QString& title)
{
    title_ = title;
    update();
}

void CaptionBar::setIcon(const QPixmap& icon)
{
    icon_ = icon;
    update();
}

void CaptionBar::resizeEvent(QResizeEvent*) { placeButtons(); }

// Buttons are packed flush right from last to first: at width 300 with two 28 px buttons, the last
// sits at 272 and the first at 244. Button widths are fixed in their constructors, so a resize is
// the only time placement changes.
void CaptionBar::placeButtons()
{
    int x = width();
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        x -= (*it)->width();
        (*it)->move(x, 0);
    }
}

void CaptionBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, barColor_);
    g.setColorAt(1, barColorEnd_);
    p.fillRect(rect(), g);

    // A non-null icon is drawn at 16×16, 9 px from the left and vertically centred, and moves the
    // title start to x = 31.
    int x = 9;
    if (!icon_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(x, (height() - 16) / 2, 16, 16), icon_);
        x += 22;
    }
    int right = width();
    for (auto* b : buttons_)
        right -= b->width();
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(titleColor_);
    // The title stops 6 px before the first button and is elided on the right; with width 300, 56
    // px of buttons and an icon it gets 244 − 31 − 6 = 207 px. A negative width is clamped to 0.
    const QRect textRect(x, 0, std::max(0, right - x - 6), height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(f).elidedText(title_, Qt::ElideRight, textRect.width()));
}

// ---- SuperButton ----

SuperButton::SuperButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SuperButton::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void SuperButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The rounded frame and fill appear only while hovered or pressed; at rest only the picture
    // and caption are drawn.
    if (isDown() || underMouse()) {
        p.setPen(QPen(borderColor_, 1));
        p.setBrush(isDown() ? pressColor_ : hoverColor_);
        p.drawRoundedRect(frame, 6, 6);
    }

    const QFont f = hasCaptionFont_ ? captionFont_ : font();
    const QFontMetrics fm(f);
    // The caption band is one line of the caption font plus 4 px.
    const int textHeight = fm.height() + 4;
    const int down = isDown() ? 1 : 0;
    // The picture fills the area above the caption, scaled down only when it must be.
    const QRect area(4, 4, width() - 8, height() - 8 - textHeight);
    if (!picture_.isNull() && area.width() > 0 && area.height() > 0) {
        QSize s = picture_.size();
        // Pictures are shrunk to fit with their aspect kept but never enlarged, then centred;
        // while pressed both the picture and the caption shift down 1 px.
        if (s.width() > area.width() || s.height() > area.height())
            s.scale(area.size(), Qt::KeepAspectRatio);
        const QRect target(area.x() + (area.width() - s.width()) / 2,
                           area.y() + (area.height() - s.height()) / 2 + down, s.width(), s.height());
        p.drawPixmap(target, picture_);
    }
    p.setFont(f);
    p.setPen(isEnabled() ? textColor_ : palette().color(QPalette::Disabled, QPalette::WindowText));
    const QRect textRect(2, height() - textHeight - 4 + down, width() - 4, textHeight);
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, fm.elidedText(text(), Qt::ElideRight, textRect.width()));
}

// ---- SkinLabel ----

SkinLabel::SkinLabel(QWidget* parent) : QWidget(parent) {}

void SkinLabel::setText(const QString& text)
{
    text_ = text;
    update();
}

void SkinLabel::setBackground(const QColor& c)
{
    background_ = c;
    update();
}

void SkinLabel::setTextColor(const QColor& c)
{
    textColor_ = c;
    update();
}

void SkinLabel::setAlignment(Qt::Alignment a)
{
    alignment_ = a;
    update();
}

void SkinLabel::setLink(bool link)
{
    link_ = link;
    setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void SkinLabel::enterEvent(QEnterEvent*)
{
    hover_ = true;
    // Only link labels change their look on hover, so others skip the repaint.
    if (link_)
        update();
}

void SkinLabel::leaveEvent(QEvent*)
{
    hover_ = false;
    if (link_)
        update();
}

void SkinLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pressed(e->position().toPoint());
}

namespace {

// A one-line caption with runs of spaces that leave gaps for boxes laid over it, drawn
// left-aligned and vertically centred with every space `spaceWidth` pixels wide, so the
// gaps keep the widths the layout was made for whatever the font's own space.
void DrawSpacedText(QPainter& p, const QRect& r, const QString& text, int spaceWidth)
{
    const QFontMetrics fm(p.font());
    int x = r.left();
    qsizetype i = 0;
    // The text alternates runs of spaces and words: a space run moves x by its length times
    // spaceWidth, and a word moves x by its font advance. With spaceWidth 4, "Name   box" puts
    // "box" 12 px after the end of "Name". Drawing stops once x reaches the right edge.
    while (i < text.size() && x < r.right()) {
        qsizetype j = i;
        if (text[i] == QLatin1Char(' ')) {
            while (j < text.size() && text[j] == QLatin1Char(' '))
                ++j;
            x += static_cast<int>(j - i) * spaceWidth;
        } else {
            while (j < text.size() && text[j] != QLatin1Char(' '))
                ++j;
            const QString piece = text.mid(i, j - i);
            // Each word gets the whole rest of the row, so a word that overruns is clipped at the
            // edge rather than elided.
            p.drawText(QRect(x, r.top(), r.right() - x + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter, piece);
            x += fm.horizontalAdvance(piece);
        }
        i = j;
    }
}

}  // namespace

void SkinLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is drawn only when the colour is valid and not fully transparent. A hovered
    // link doubles its alpha up to 255, so 100 becomes 200 and 200 becomes 255.
    if (background_.isValid() && background_.alpha() > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor fill = background_;
        if (link_ && hover_)
            fill.setAlpha(std::min(255, fill.alpha() * 2));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), radius_, radius_);
    }
    // An explicit text colour wins over the link and default colours, hover on a link overrides
    // that, and the disabled palette colour overrides everything.
    QColor colour = textColor_.isValid() ? textColor_ : (link_ ? linkColor_ : defaultTextColor_);
    if (link_ && hover_)
        colour = linkHoverColor_;
    if (!isEnabled())
        colour = palette().color(QPalette::Disabled, QPalette::WindowText);
    QFont f = font();
    if (link_ && hover_)
        f.setUnderline(true);
    p.setFont(f);
    p.setPen(colour);
    // Wrap only where the label has room for two lines: one-line labels often hold
    // runs of spaces that leave gaps for the boxes laid over them.
    const QFontMetrics fm(f);
    int flags = static_cast<int>(alignment_);
    // Word wrap is turned on only when the label is at least two font lines tall.
    if (height() >= 2 * fm.height())
        flags |= Qt::TextWordWrap;
    // Links are inset 2 px on each side.
    const QRect r = rect().adjusted(link_ ? 2 : 0, 0, link_ ? -2 : 0, 0);
    // This branch handles labels shorter than one line that hold a single line of non-empty text;
    // it returns early, so space runs and wrapping do not apply to it.
    if (height() < fm.height() && !text_.isEmpty() && !text_.contains(QLatin1Char('\n'))) {
        // A label lower than its line (a divider of dashes) shows the middle of the
        // text's ink, not the top of the line, drawn crisp in the text colour.
        f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        const QRect ink = fm.tightBoundingRect(text_);
        const int advance = fm.horizontalAdvance(text_);
        int x = r.left();
        if (alignment_ & Qt::AlignHCenter)
            x = r.left() + (r.width() - advance) / 2;
        else if (alignment_ & Qt::AlignRight)
            x = r.right() + 1 - advance;
        // The baseline is chosen so the ink's vertical middle sits on the label's middle. With
        // height 6 and ink from 5 to 3 px above the baseline, y = 3 − (−5 + 1) = 7, which puts the
        // ink at rows 2 to 4.
        p.drawText(QPointF(x, height() / 2.0 - (ink.top() + ink.height() / 2.0)), text_);
        return;
    }
    // Spaced drawing happens only for unwrapped text with a positive spaceWidth_, and it is always
    // left-aligned whatever alignment_ says.
    if (spaceWidth_ > 0 && !(flags & Qt::TextWordWrap))
        DrawSpacedText(p, r, text_, spaceWidth_);
    else
        p.drawText(r, flags, text_);
}

// ---- PictureBox ----

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

// clear() frees the movie before the buffer it reads and the buffer before the bytes it wraps, so
// no device is released while still in use.
PictureBox::~PictureBox() { clear(); }

void PictureBox::clear()
{
    if (movie_) {
        movie_->stop();
        movie_.reset();
    }
    movieBuffer_.reset();
    movieBytes_.clear();
    pixmap_ = QPixmap();
}

bool PictureBox::hasPicture() const { return movie_ || !pixmap_.isNull(); }

void PictureBox::setPictureBytes(const QByteArray& bytes)
{
    clear();
    // Empty bytes leave the box blank and repaint it.
    if (bytes.isEmpty()) {
        update();
        return;
    }
    // Data starting with the GIF signature is played as a movie. The bytes are kept in a member so
    // the QBuffer, which reads them in place, stays valid for the movie's whole life.
    if (bytes.startsWith("GIF8")) {
        movieBytes_ = bytes;
        movieBuffer_ = std::make_unique<QBuffer>(&movieBytes_);
        movieBuffer_->open(QIODevice::ReadOnly);
        movie_ = std::make_unique<QMovie>(movieBuffer_.get(), QByteArrayLiteral("gif"));
        if (movie_->isValid()) {
            // Each new frame triggers a repaint, and paintEvent draws the movie's current frame.
            connect(movie_.get(), &QMovie::frameChanged, this, [this] { update(); });
            movie_->start();
            update();
            return;
        }
        // A GIF the movie cannot read is torn down in dependency order, and the same bytes are
        // then tried as a still image.
        movie_.reset();
        movieBuffer_.reset();
        movieBytes_.clear();
    }
    // If the still image fails to load, the pixmap is left null and nothing is drawn.
    if (!pixmap_.loadFromData(bytes))
        pixmap_ = QPixmap();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const QPixmap frame = movie_ ? movie_->currentPixmap() : pixmap_;
    if (frame.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize s = frame.size();
    // Frames are shrunk to fit with their aspect kept but never enlarged, then centred in the box.
    if (s.width() > width() || s.height() > height())
        s.scale(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height()), frame);
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit pressed(e->position().toPoint());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit doubleClicked(e->position().toPoint());
}

// ---- TabFrame ----

TabFrame::TabFrame(const std::vector<QString>& pages, bool showTabs, QWidget* parent) : QWidget(parent)
{
    if (showTabs) {
        tabs_ = new QTabBar(this);
        tabs_->setObjectName(QStringLiteral("lqTabBar"));
        tabs_->setDrawBase(false);
        tabs_->setExpanding(false);
        tabs_->setFocusPolicy(Qt::NoFocus);
        for (const auto& page : pages)
            tabs_->addTab(page);
        // tabBarClicked reports −1 for a click outside any tab, so no signal is sent then;
        // otherwise the page is sent 1-based.
        connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
            if (index >= 0)
                emit pageChosen(index + 1);
        });
    }
}

void TabFrame::setCurrentPage(int page)
{
    if (!tabs_)
        return;
    // Blocking the bar's signals keeps a page set by code from emitting anything. Out-of-range
    // pages are ignored, and without tabs the call does nothing.
    const QSignalBlocker block(tabs_);
    if (page >= 1 && page <= tabs_->count())
        tabs_->setCurrentIndex(page - 1);
}

void TabFrame::resizeEvent(QResizeEvent*)
{
    // The bar is 26 px tall while the page starts at y = 25, so the tabs overlap the frame's top
    // line by 1 px.
    if (tabs_)
        tabs_->setGeometry(0, 0, width(), 26);
}

void TabFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int top = tabs_ ? 25 : 0;
    const QRect page(0, top, width(), height() - top);
    p.fillRect(page, pageColor_);
    p.setPen(frameColor_);
    p.drawRect(page.adjusted(0, 0, -1, -1));
}

// ---- CheckButton ----

CheckButton::CheckButton(bool radio, QWidget* parent) : QAbstractButton(parent), radio_(radio)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void CheckButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = 14;
    // The mark is a 13 px square 1.5 px from the left and vertically centred.
    const QRectF box(1.5, (height() - side) / 2.0, side - 1, side - 1);
    const bool on = isChecked();
    // A disabled button gets a lightened frame; a hovered or checked one gets the accent colour;
    // otherwise the plain frame colour is used.
    const QColor frame = !isEnabled() ? frameColor_.lighter(120) : (underMouse() || on) ? accentColor_ : frameColor_;
    if (radio_) {
        p.setPen(QPen(frame, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(box);
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(isEnabled() ? accentColor_ : frameColor_);
            p.drawEllipse(box.center(), 3.6, 3.6);
        }
    } else {
        p.setPen(on ? Qt::NoPen : QPen(frame, 1.2));
        p.setBrush(on ? (isEnabled() ? accentColor_ : frameColor_) : QColor(Qt::white));
        p.drawRoundedRect(box, 3, 3);
        if (on) {
            QPen tick(Qt::white, 1.8);
            tick.setCapStyle(Qt::RoundCap);
            tick.setJoinStyle(Qt::RoundJoin);
            p.setPen(tick);
            p.setBrush(Qt::NoBrush);
            const QPointF o = box.topLeft();
            // The three tick points are offsets inside the box, so the tick follows the box's
            // vertical centring.
            p.drawPolyline(QPolygonF({o + QPointF(3.2, 6.8), o + QPointF(5.6, 9.2), o + QPointF(9.9, 4.0)}));
        }
    }
    p.setPen(isEnabled() ? textColor_ : palette().color(QPalette::Disabled, QPalette::WindowText));
    // The caption starts 19 px in, past the 14 px mark and a 5 px gap. Spaced text is not elided;
    // plain text is elided on the right.
    const QRect textRect(static_cast<int>(side) + 5, 0, width() - static_cast<int>(side) - 5, height());
    if (spaceWidth_ > 0)
        DrawSpacedText(p, textRect, text(), spaceWidth_);
    else
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

// ---- ComboBox ----

void ComboBox::paintEvent(QPaintEvent* e)
{
    // The base class paints first, and the chevron is drawn over it 10.5 px from the right edge: 7
    // px wide, 2 px deep, shifted down 1 px.
    QComboBox::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(isEnabled() ? arrowColor_ : palette().color(QPalette::Disabled, QPalette::WindowText), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    const QPointF c(width() - 10.5, height() / 2.0 + 0.5);
    p.drawPolyline(QPolygonF({QPointF(c.x() - 3.5, c.y() - 2), c, QPointF(c.x() + 3.5, c.y() - 2)}).translated(0, 1));
}

// ---- ColorSwatch ----

ColorSwatch::ColorSwatch(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ColorSwatch::setColor(const QColor& c)
{
    color_ = c;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The border shows the hover colour while hovered or focused. The colour fill is inset 3 px
    // and lightened while disabled.
    p.setPen(QPen(underMouse() || hasFocus() ? hoverColor_ : frameColor_, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? color_ : color_.lighter(140));
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 2, 2);
}

// ---- Edit boxes ----

void LineEdit::mousePressEvent(QMouseEvent* e)
{
    // The base handler runs first, so the caret is already placed when pressed is emitted.
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        emit pressed(e->position().toPoint());
}

QString TextEdit::plainText() const
{
    // toPlainText() would turn no-break spaces into spaces; the raw text keeps them and
    // marks block ends with the paragraph separator.
    QString s = document()->toRawText();
    // Both separators become "\n", so every line break comes out in one form.
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

void TextEdit::mousePressEvent(QMouseEvent* e)
{
    QPlainTextEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        emit pressed(e->position().toPoint());
}

}  // namespace platform::qt
