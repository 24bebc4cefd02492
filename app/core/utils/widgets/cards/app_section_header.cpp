/*
 * Draws a section title next to a coloured bar and places an optional trailing widget at the far
 * end. No layout is used: sizeHint() and paintEvent() each count the same gaps of 8, so a change
 * to one must be made in the other. In right-to-left layouts the bar and the trailing widget swap
 * sides.
 */
#include "core/utils/widgets/cards/app_section_header.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QPainterPath>

namespace tavrin::ui {

// ---- AppSectionHeader ----

AppSectionHeader::AppSectionHeader(const QString& title, QWidget* trailing, std::optional<QColor> barColor, double barWidth,
                                   double barHeight, QWidget* parent)
    : QWidget(parent), m_title(title), m_trailing(trailing), m_bar(barColor), m_barW(barWidth), m_barH(barHeight)
{
    // The header takes ownership, and the geometry set in resizeEvent() is then in its
    // coordinates.
    if (trailing)
        trailing->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize AppSectionHeader::sizeHint() const
{
    const QSizeF ts = textSize(m_title, themeOf(this).style(TextRole::titleMedium));
    const int th = m_trailing ? m_trailing->sizeHint().height() : 0;
    // A bar of 4, a title of 100 and a trailing part of 60 ask for 4 + 8 + 100 + 68 = 180.
    return QSize(int(m_barW + 8 + ts.width()) + (m_trailing ? m_trailing->sizeHint().width() + 8 : 0),
                 int(std::max({ts.height(), m_barH, double(th)})) + 4);
}

void AppSectionHeader::resizeEvent(QResizeEvent*)
{
    if (!m_trailing)
        return;
    const QSize s = m_trailing->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_trailing->setGeometry(rtl ? 0 : width() - s.width(), (height() - s.height()) / 2, s.width(), s.height());
}

void AppSectionHeader::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double bx = rtl ? width() - m_barW : 0, by = (height() - m_barH) / 2;
    // Top-right and bottom-left corners rounded by 4, in both reading directions.
    QPainterPath bar;
    const QRectF b(bx, by, m_barW, m_barH);
    // A bar 4 wide gets a radius of 2, so the curves never take more than half its width.
    const double r = std::min(4.0, m_barW / 2);
    bar.moveTo(b.left(), b.top());
    bar.lineTo(b.right() - r, b.top());
    bar.quadTo(b.right(), b.top(), b.right(), b.top() + r);
    bar.lineTo(b.right(), b.bottom());
    bar.lineTo(b.left() + r, b.bottom());
    bar.quadTo(b.left(), b.bottom(), b.left(), b.bottom() - r);
    bar.closeSubpath();
    p.fillPath(bar, m_bar.value_or(t.scheme.primary));
    // At width 300 with a bar of 4 and a trailing part of 60, tw is 300 - 4 - 8 - 68 = 220; right
    // to left the title's box starts at 68.
    const double tw = width() - m_barW - 8 - (m_trailing ? m_trailing->width() + 8 : 0);
    const QRectF tr(rtl ? width() - m_barW - 8 - tw : m_barW + 8, 0, tw, height());
    const TextStyle ts = t.style(TextRole::titleMedium);
    // AlignAbsolute stops Qt from mirroring a side already chosen here.
    drawText(p, tr, elided(m_title, ts, tw), ts, t.scheme.onSurface,
             Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

} // namespace tavrin::ui
