/*
 * Paints a tappable label with an optional icon before it and runs a callback when the mouse is
 * released inside. The size and weight choices select the text style and icon size, which
 * measuring and painting share, so the hint matches what is drawn. Colours are read from the theme
 * at paint time unless one was given.
 */
#include "core/utils/widgets/common/app_text_link.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QMouseEvent>

namespace tavrin::ui {

// ---- AppTextLink ----

AppTextLink::AppTextLink(const QString& label, std::function<void()> onTap, std::optional<QColor> color,
                         std::optional<AppIcon> icon, AppTextLinkSize size, AppTextLinkWeight weight, QWidget* parent)
    : QWidget(parent), m_label(label), m_onTap(std::move(onTap)), m_color(color), m_icon(icon), m_size(size), m_weight(weight)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

TextStyle AppTextLink::labelStyle() const
{
    const Theme& t = themeOf(this);
    const TextRole r = m_size == AppTextLinkSize::small ? TextRole::titleSmall
                     : m_size == AppTextLinkSize::medium ? TextRole::titleMedium
                                                         : TextRole::titleLarge;
    return t.style(r).withWeight(m_weight == AppTextLinkWeight::tight ? 500 : 700);
}

double AppTextLink::iconSize() const { return m_size == AppTextLinkSize::small ? 14 : m_size == AppTextLinkSize::medium ? 16 : 18; }

QSize AppTextLink::sizeHint() const
{
    const QSizeF ts = textSize(m_label, labelStyle());
    // Adds 8 of padding at each side, 4 between icon and text, and 1 spare against rounding: 50.4
    // wide text with a small icon gives 50.4 + 18 + 16 + 1 = 85.4, so 85.
    return QSizeF(ts.width() + (m_icon ? iconSize() + 4 : 0) + 16 + 1, std::max(ts.height(), iconSize()) + 8).toSize();
}

void AppTextLink::paintEvent(QPaintEvent*)
{
    const QColor c = m_color.value_or(themeOf(this).scheme.primary);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF area = QRectF(rect()).adjusted(8, 4, -8, -4);
    if (m_icon) {
        const double is = iconSize();
        const QRectF ir(rtl ? area.right() - is : area.left(), area.center().y() - is / 2, is, is);
        paintIcon(p, *m_icon, ir, c);
        area = rtl ? area.adjusted(0, 0, -(is + 4), 0) : area.adjusted(is + 4, 0, 0, 0);
    }
    // AlignAbsolute stops Qt from mirroring the side again, since rtl has already chosen it.
    drawText(p, area, m_label, labelStyle(), c, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
}

void AppTextLink::mouseReleaseEvent(QMouseEvent* e)
{
    // Qt sends the release to the widget that was pressed, so dragging off before letting go
    // cancels the tap.
    if (m_onTap && rect().contains(e->position().toPoint()))
        m_onTap();
}

} // namespace tavrin::ui
