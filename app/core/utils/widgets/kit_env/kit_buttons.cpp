/*
 * Paints an icon button, a pill button and a spinner by hand. The buttons take colours and
 * measures from a Look value; setLook() stores it, updates the size and asks for a repaint, while
 * enter and leave events flip a hover flag that the next paint reads. Clicking is left to
 * QAbstractButton. The spinner turns on a timer that runs only between its show and hide events.
 */
#include "core/utils/widgets/kit_env/kit_buttons.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin::ui {

KitIconButton::KitIconButton(Glyph glyph, QWidget* parent) : QAbstractButton(parent), m_glyph(glyph)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(m_look.size, m_look.size);
    // Tab can reach the button, but clicking it doesn't take the focus away from another widget.
    setFocusPolicy(Qt::TabFocus);
}

void KitIconButton::setGlyph(Glyph g)
{
    m_glyph = g;
    update();
}

void KitIconButton::setLook(const Look& look)
{
    m_look = look;
    setFixedSize(look.size, look.size);
    update();
}

void KitIconButton::setCaption(const QString& caption)
{
    m_caption = caption;
    // The caption is painted by hand and isn't the button's text(), so assistive tools need it as
    // the accessible name.
    setAccessibleName(caption);
    update();
}

void KitIconButton::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void KitIconButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void KitIconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hot = m_hover && isEnabled();
    // A pen is centred on the outline it draws, so the box shrinks by half the border on each
    // side. With a border of 2 the inset is 1 and the stroke stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(m_look.borderWidth / 2, m_look.borderWidth / 2, -m_look.borderWidth / 2,
                                               -m_look.borderWidth / 2);
    QColor border = hot ? m_look.hoverBorder : m_look.border;
    p.setPen(m_look.borderWidth > 0 && border.alpha() > 0 ? QPen(border, m_look.borderWidth) : Qt::NoPen);
    p.setBrush(hot ? m_look.hoverFill : m_look.fill);
    if (m_look.circle)
        p.drawEllipse(box);
    else
        p.drawRoundedRect(box, m_look.radius, m_look.radius);
    // An unset hoverIcon is an invalid colour and means the icon keeps its normal colour under the
    // pointer.
    QColor icon = hot && m_look.hoverIcon.isValid() ? m_look.hoverIcon : m_look.icon;
    if (!isEnabled())
        icon.setAlphaF(icon.alphaF() * 0.35f);
    const int is = m_look.iconSize;
    if (m_caption.isEmpty()) {
        paintGlyph(p, m_glyph, QRectF((width() - is) / 2.0, (height() - is) / 2.0, is, is), icon);
    } else {
        // Nine pixels are set aside for the caption. With size 36 and icon 18, top is 4.5 and the
        // caption starts at 22.5.
        const double top = (height() - is - 9) / 2.0;
        paintGlyph(p, m_glyph, QRectF((width() - is) / 2.0, top, is, is), icon);
        QFont f = font();
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        p.setPen(icon);
        p.drawText(QRectF(0, top + is, width(), 10), Qt::AlignHCenter | Qt::AlignTop, m_caption);
    }
}

KitPillButton::KitPillButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

void KitPillButton::setLook(const Look& look)
{
    m_look = look;
    setFont(look.font);
    // The size hint depends on the look, so layouts must be told to ask for it again.
    updateGeometry();
    update();
}

QSize KitPillButton::sizeHint() const
{
    const QFontMetrics fm(m_look.font);
    // A label 40 wide with a 14 pixel glyph and the default padding and gap gives 40 + 20 + 14 + 4
    // = 78. The gap counts only when there is a label to separate from the glyph.
    int w = fm.horizontalAdvance(text()) + 2 * m_look.padX;
    if (m_look.glyph)
        w += m_look.iconSize + (text().isEmpty() ? 0 : m_look.gap);
    // A fixed height ignores padY and the font. Otherwise the taller of text and glyph counts:
    // font height 16 and glyph 14 give 16 + 8 = 24.
    int h = m_look.height > 0 ? m_look.height : std::max(fm.height(), m_look.glyph ? m_look.iconSize : 0) + 2 * m_look.padY;
    // The drop shadow gets its own strip below, so a pill with one is as tall as one without.
    if (m_look.shadow.alpha() > 0)
        h += 3;
    return {w, h};
}

void KitPillButton::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void KitPillButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void KitPillButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double bw = m_look.borderWidth;
    QRectF box = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    if (m_look.shadow.alpha() > 0) {
        // Frees the strip that sizeHint() added. The shadow is the same shape moved down by 2 and
        // is drawn first, so the pill lies on top of it.
        box.adjust(0, 0, 0, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(m_look.shadow);
        const double r = std::min<double>(m_look.radius, box.height() / 2);
        p.drawRoundedRect(box.translated(0, 2), r, r);
    }
    // Capped at half the height, so the default radius of 999 gives round ends: a box 24 high uses
    // 12.
    const double r = std::min<double>(m_look.radius, box.height() / 2);
    p.setPen(m_look.border.alpha() > 0 && bw > 0 ? QPen(m_look.border, bw) : Qt::NoPen);
    p.setBrush(m_hover && m_look.hoverFill.alpha() > 0 ? m_look.hoverFill : m_look.fill);
    p.drawRoundedRect(box, r, r);
    QColor fg = m_look.text;
    if (!isEnabled())
        fg.setAlphaF(fg.alphaF() * 0.4f);
    p.setPen(fg);
    p.setFont(m_look.font);
    const QFontMetrics fm(m_look.font);
    const int tw = fm.horizontalAdvance(text());
    // Must add up the same parts as sizeHint(), without the padding; spare width is then split
    // evenly on both sides.
    int contentW = tw + (m_look.glyph ? m_look.iconSize + (text().isEmpty() ? 0 : m_look.gap) : 0);
    double x = (width() - contentW) / 2.0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (m_look.glyph) {
        // With width 100, text 40, glyph 14 and gap 4, the content is 58 wide and x is 21. Left to
        // right, the glyph sits at 21 and the text at 39; right to left, the text starts at 21 and
        // the glyph at 65.
        const double gx = rtl ? x + contentW - m_look.iconSize : x;
        paintGlyph(p, *m_look.glyph, QRectF(gx, (box.height() - m_look.iconSize) / 2.0 + box.top(), m_look.iconSize, m_look.iconSize), fg);
        if (!rtl)
            x += m_look.iconSize + m_look.gap;
    }
    p.drawText(QRectF(x, box.top(), tw + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

KitSpinner::KitSpinner(int size, double stroke, QWidget* parent) : QWidget(parent), m_size(size), m_stroke(stroke)
{
    setFixedSize(size, size);
}

void KitSpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QRectF r = QRectF(rect()).adjusted(m_stroke, m_stroke, -m_stroke, -m_stroke);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the negated angle makes the
    // arc turn clockwise. A span of 270 leaves a quarter open.
    p.drawArc(r, -m_angle * 16, 270 * 16);
}

void KitSpinner::timerEvent(QTimerEvent*)
{
    // Twelve steps of 30 degrees at 80 ms each make one turn in about a second.
    m_angle = (m_angle + 30) % 360;
    update();
}

void KitSpinner::showEvent(QShowEvent*)
{
    // A show event can come while the timer is already running. Starting another would overwrite
    // the first id, and hideEvent() could no longer stop it.
    if (!m_timer)
        m_timer = startTimer(80);
}

void KitSpinner::hideEvent(QHideEvent*)
{
    if (m_timer)
        killTimer(m_timer);
    // Zero means no timer, which lets the next showEvent() start one.
    m_timer = 0;
}

} // namespace tavrin::ui
