/*
 * Paints a modal's title row by hand and turns a mouse release over its close button into a
 * callback. Row padding and button size depend on whether the device class is compact, and the
 * size hint, the hit area and the painting all derive from those two, so a change there moves them
 * together. An enabled divider takes one extra pixel at the bottom, which the row height leaves
 * out.
 */
#include "core/utils/widgets/modal/app_modal_header.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QMouseEvent>
#include <QTextLayout>
#include <qcoro/qcorosignal.h>

namespace tavrin::ui {

// ---- header ----

AppModalHeader::AppModalHeader(const QString& title, std::function<void()> onClose, const QString& titleSuffix,
                               bool headerDivider, QWidget* parent)
    : QWidget(parent), m_title(title), m_suffix(titleSuffix), m_onClose(std::move(onClose)), m_divider(headerDivider)
{
    // Fixed vertically, so a layout gives the row just the height from sizeHint().
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(title);
}

QSize AppModalHeader::closeMinimumSize() const
{
    return isCompactSize(deviceClassWith(this)) ? QSize(44, 24) : QSize(44, 44);
}

QMargins AppModalHeader::rowPadding() const
{
    return isCompactSize(deviceClassWith(this)) ? QMargins(20, 2, 20, 8) : QMargins(24, 14, 24, 14);
}

QSize AppModalHeader::sizeHint() const
{
    const QMargins m = rowPadding();
    const double th = themeOf(this).style(TextRole::titleMedium).lineHeightPx();
    // The tallest of title line, accent bar (23) and close button decides: on a wider tier with a
    // title line under 44 that is 44 + 14 + 14 = 72, or 73 with the divider.
    const int h = int(std::max({th, 23.0, double(closeMinimumSize().height())})) + m.top() + m.bottom() + (m_divider ? 1 : 0);
    return {300, h};
}

void AppModalHeader::setSuffixAccent(bool accent)
{
    m_suffixAccent = accent;
    update();
}

QRect AppModalHeader::closeRect() const
{
    const QMargins m = rowPadding();
    const QSize cs = closeMinimumSize();
    const int rowH = height() - (m_divider ? 1 : 0) - m.top() - m.bottom();
    // Centred in the row without the divider; a 400 by 72 header on a wider tier, left to right,
    // puts the button at x 332, y 14.
    const int y = m.top() + (rowH - cs.height()) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    return QRect(rtl ? m.left() : width() - m.right() - cs.width(), y, cs.width(), cs.height());
}

void AppModalHeader::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QMargins m = rowPadding();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int rowH = height() - (m_divider ? 1 : 0) - m.top() - m.bottom();
    const double cy = m.top() + rowH / 2.0;
    const QRectF bar(rtl ? width() - m.right() - 3 : m.left(), cy - 11.5, 3, 23);
    p.setPen(Qt::NoPen);
    p.setBrush(s.primary);
    p.drawRoundedRect(bar, 1.5, 1.5);
    const QRect close = closeRect();
    // Bar 3, gaps 10 and 8: a width of 400 with margins of 24 and a 44 wide button leaves 287 for
    // the text.
    const double tw = width() - m.left() - m.right() - 3 - 10 - close.width() - 8;
    const TextStyle ts = t.style(TextRole::titleMedium);
    const QString shown = elided(m_title + m_suffix, ts, tw);
    const QRectF tr(rtl ? close.right() + 8 : m.left() + 13, cy - ts.lineHeightPx() / 2, tw, ts.lineHeightPx());
    // One line in the reading direction, so the suffix stays after the title in either language.
    QTextLayout line(shown, ts.font());
    QTextOption opt;
    opt.setTextDirection(layoutDirection());
    // AlignAbsolute keeps Qt from swapping left and right again for right-to-left text.
    opt.setAlignment(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    opt.setWrapMode(QTextOption::NoWrap);
    line.setTextOption(opt);
    QTextLayout::FormatRange title, suffix;
    title.start = 0;
    // Elision can leave fewer characters than the title has; the title range then ends with the
    // text and the suffix range is empty.
    title.length = int(std::min(shown.size(), m_title.size()));
    title.format.setForeground(s.onSurface);
    suffix.start = title.length;
    suffix.length = int(shown.size()) - title.length;
    suffix.format.setForeground(m_suffixAccent ? s.primary : s.onSurface);
    line.setFormats({title, suffix});
    line.beginLayout();
    QTextLine l = line.createLine();
    if (l.isValid())
        l.setLineWidth(tw);
    line.endLayout();
    if (l.isValid())
        line.draw(&p, QPointF(tr.left(), tr.top() + (tr.height() - l.height()) / 2));
    // Centred through QRectF because QRect::center() rounds down: x 332 with width 44 gives 354,
    // not 353.
    const QPointF cc = QRectF(close).center();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(s.outlineVariant, 1.4));
    p.drawEllipse(cc, 12, 12);
    paintIcon(p, AppIcon::close, QRectF(cc.x() - 8, cc.y() - 8, 16, 16),
              s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface);
    if (m_divider)
        p.fillRect(QRectF(0, height() - 1, width(), 1), s.outlineVariant);
}

void AppModalHeader::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_onClose && closeRect().contains(e->position().toPoint()))
        m_onClose();
}

} // namespace tavrin::ui
