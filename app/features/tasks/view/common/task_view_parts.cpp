/*
 * Provides small drawing and measuring pieces for the task views: name initials, an outlined
 * surface, date text, a label limited to a number of lines, a round avatar and line-drawn glyphs.
 * ClampedLabel breaks its text through one function for both measuring and painting, so the height
 * it asks for fits the lines it draws. Its setters call updateGeometry, which makes the layout ask
 * for the size again. The avatar has a fixed size, so its setters only store values and repaint.
 */
#include "features/tasks/view/common/task_view_parts.h"

#include "core/l10n/localized_date.h"
#include "core/utils/widgets/common/elided_text.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace tavrin::tasks {

QString initialsOf(const std::optional<QString>& name, InitialsCase letters)
{
    // Trimming first makes a blank name count as missing and guarantees that the first and last
    // words are not empty. "site  lead" splits into "site", "" and "lead" and gives "sl", or "SL"
    // in upper case; a single word gives one letter.
    const QString trimmed = name ? name->trimmed() : QString();
    if (trimmed.isEmpty())
        return QStringLiteral("--");
    // Split at single blanks, as typed: a double blank makes an empty word, which has no letter.
    const QStringList parts = trimmed.split(QLatin1Char(' '));
    QString out = parts.first().left(1);
    if (parts.size() > 1)
        out += parts.last().left(1);
    return letters == InitialsCase::upper ? out.toUpper() : out;
}

void paintOutlinedSurface(QWidget* box)
{
    const ui::ColorScheme& s = ui::themeOf(box).scheme;
    QPainter p(box);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::withOpacity(s.outline, 0.25), 0.8));
    p.setBrush(s.surface);
    // The 0.8 wide outline reaches 0.4 to each side of its path, so the inset of 0.5 keeps it
    // inside the widget; on the bare rectangle its outer half would be cut off.
    p.drawRoundedRect(QRectF(box->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

QString taskDateText(const QDate& date, const QString& languageCode)
{
    return localizedDate(languageCode, date,
                         {QStringLiteral("M"), QStringLiteral(" "), QStringLiteral("d"), QStringLiteral(", "), QStringLiteral("yyyy")});
}

// --- ClampedLabel

ClampedLabel::ClampedLabel(int maxLines, QWidget* parent) : QLabel(parent), m_maxLines(std::max(1, maxLines))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeading | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void ClampedLabel::setMaxLines(int lines)
{
    // At least one line, as in the constructor. The new limit can change the height, and the
    // repaint is needed even when the size stays the same.
    m_maxLines = std::max(1, lines);
    updateGeometry();
    update();
}

void ClampedLabel::setStyle(const ui::TextStyle& style, const QColor& color)
{
    setFont(style.font());
    ui::setLabelColor(this, color);
    // Kept beside the font because QFont carries no line height; measuring and painting both use
    // the larger of this and the font's own height.
    m_lineHeight = style.lineHeightPx();
    updateGeometry();
}

QStringList ClampedLabel::linesAt(int width) const
{
    // The width is that of the text area, so callers take the margins off first.
    return ui::clampedLines(text(), font(), layoutDirection(), width, m_maxLines).lines;
}

QStringList ClampedLabel::shownLines() const { return linesAt(contentsRect().width()); }

int ClampedLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // Empty text still counts as one line, so the label does not collapse. Three lines at 19.5
    // give 58.5, rounded up to 59 before the margins are added; rounding after the multiplication
    // avoids adding up an error per line.
    const int lines = std::max<int>(1, int(linesAt(width - m.left() - m.right()).size()));
    const double line = std::max(QFontMetricsF(font()).height(), m_lineHeight);
    return int(std::ceil(lines * line)) + m.top() + m.bottom();
}

QSize ClampedLabel::sizeHint() const
{
    const QFontMetricsF fm(font());
    // simplified() turns line breaks into blanks, so this is the width of the text on a single
    // line. It is capped at 320: a text 500 wide with margins of 4 on each side asks for 328, and
    // heightForWidth takes the 8 off again to wrap at 320.
    const int w = int(std::ceil(fm.horizontalAdvance(text().simplified())));
    const QMargins m = contentsMargins();
    return {std::min(w, 320) + m.left() + m.right(), heightForWidth(std::min(w, 320) + m.left() + m.right())};
}

QSize ClampedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // A minimum width of 0 lets a layout squeeze the label freely, while one full line of height
    // is kept.
    return {0, int(std::ceil(std::max(QFontMetricsF(font()).height(), m_lineHeight))) + m.top() + m.bottom()};
}

void ClampedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QRect r = contentsRect();
    const double line = std::max(QFontMetricsF(font()).height(), m_lineHeight);
    // The leading edge becomes left or right according to the label's direction. The result is
    // marked absolute, so the painter does not mirror it a second time.
    const Qt::Alignment h = QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask);
    double y = r.top();
    for (const QString& l : linesAt(r.width())) {
        p.drawText(QRectF(r.left(), y, r.width(), line), int(h | Qt::AlignVCenter), l);
        y += line;
    }
}

// --- InitialsAvatar

InitialsAvatar::InitialsAvatar(int radius, QWidget* parent) : QWidget(parent), m_radius(radius)
{
    // The square fixed size is what makes the ellipse in paintEvent a circle.
    setFixedSize(2 * radius, 2 * radius);
}

void InitialsAvatar::setLook(const QColor& fill, const QColor& ink, const ui::TextStyle& style)
{
    m_fill = fill;
    m_ink = ink;
    m_style = style;
    update();
}

void InitialsAvatar::setInitials(const QString& initials)
{
    if (initials == m_initials)
        return;
    m_initials = initials;
    setAccessibleName(initials);
    update();
}

void InitialsAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawEllipse(QRectF(rect()));
    // Initials read as written, whatever the page's direction.
    ui::drawText(p, QRectF(rect()), m_initials, m_style, m_ink, Qt::AlignCenter);
}

// --- glyphs

QPixmap taskGlyph(TaskGlyph glyph, int size, const QColor& color, qreal dpr)
{
    // The pixmap is allocated in device pixels, 48 by 48 for size 24 at a ratio of 2. Setting the
    // ratio before the painter opens lets the code below draw in logical units.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap has undefined content, so it is cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 24-unit grid.
    p.scale(size / 24.0, size / 24.0);
    // The pen width is in grid units and scales with the glyph: 1.8 becomes 1.2 at size 16.
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Draws a head of radius `r` whose top is at `top`, and open shoulders below it, 4r wide. The
    // first team figure spans 3.3 to 13.7 across and ends near 20.6, inside the grid.
    const auto person = [&](double cx, double top, double r) {
        p.drawEllipse(QPointF(cx, top + r), r, r);
        QPainterPath body;
        body.moveTo(cx - 2 * r, top + 6.2 * r);
        body.cubicTo(cx - 2 * r, top + 3.3 * r, cx + 2 * r, top + 3.3 * r, cx + 2 * r, top + 6.2 * r);
        p.drawPath(body);
    };
    switch (glyph) {
    case TaskGlyph::myTasks: {
        // A clipboard with a tick.
        p.drawRoundedRect(QRectF(5, 4, 14, 17), 2, 2);
        p.drawRoundedRect(QRectF(9, 2.5, 6, 3), 1, 1);
        QPainterPath tick;
        tick.moveTo(8.5, 13);
        tick.lineTo(11, 15.5);
        tick.lineTo(15.5, 10.5);
        p.drawPath(tick);
        break;
    }
    case TaskGlyph::reporter: {
        // An eye over a document line: the tasks one follows.
        QPainterPath eye;
        eye.moveTo(2.5, 12);
        eye.cubicTo(6, 5.5, 18, 5.5, 21.5, 12);
        eye.cubicTo(18, 18.5, 6, 18.5, 2.5, 12);
        p.drawPath(eye);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        break;
    }
    case TaskGlyph::team:
        person(8.5, 4.5, 2.6);
        person(16, 6, 2.2);
        break;
    case TaskGlyph::approval: {
        // A document with a seal.
        QPainterPath doc;
        // Each moveTo returns to the top of the fold and starts a new stroke: left side and
        // bottom, right side, then the folded corner. The outline stops at (11, 21.5) and (19.5,
        // 11), which leaves the lower right corner open for the seal.
        doc.moveTo(14, 2.5);
        doc.lineTo(6, 2.5);
        doc.quadTo(4.5, 2.5, 4.5, 4);
        doc.lineTo(4.5, 20);
        doc.quadTo(4.5, 21.5, 6, 21.5);
        doc.lineTo(11, 21.5);
        doc.moveTo(14, 2.5);
        doc.lineTo(19.5, 8);
        doc.lineTo(19.5, 11);
        doc.moveTo(14, 2.5);
        doc.lineTo(14, 8);
        doc.lineTo(19.5, 8);
        p.drawPath(doc);
        p.drawEllipse(QPointF(17, 17), 4.2, 4.2);
        QPainterPath tick;
        tick.moveTo(15.2, 17.1);
        tick.lineTo(16.6, 18.5);
        tick.lineTo(19, 15.8);
        p.drawPath(tick);
        break;
    }
    case TaskGlyph::send: {
        QPainterPath plane;
        plane.moveTo(3, 11);
        plane.lineTo(21, 3);
        plane.lineTo(13, 21);
        plane.lineTo(11, 13);
        plane.closeSubpath();
        p.drawPath(plane);
        // The crease runs from the inner notch to the nose, both corners of the outline above.
        p.drawLine(QPointF(11, 13), QPointF(21, 3));
        break;
    }
    case TaskGlyph::emptyDetails: {
        // A list card with a magnifier.
        p.drawRoundedRect(QRectF(3, 3, 14, 17), 2, 2);
        p.drawLine(QPointF(6.5, 8), QPointF(13.5, 8));
        p.drawLine(QPointF(6.5, 12), QPointF(11, 12));
        p.drawEllipse(QPointF(16.5, 16), 3.5, 3.5);
        // The handle starts about 3.5 from the lens centre, right on its rim, so the two strokes
        // meet.
        p.drawLine(QPointF(19, 18.5), QPointF(21.5, 21));
        break;
    }
    }
    return pm;
}

} // namespace tavrin::tasks
