/*
 * Paints an endless progress bar from the phase of a 1400 ms loop, read at each paint, so the
 * widget keeps no position of its own.
 */
#include "features/notifications/view/components/linear_indicator.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QPainter>

namespace tavrin::notifications {

namespace {
constexpr int kRunMs = 1400;
}

LinearIndicator::LinearIndicator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("linearIndicator"));
    setAccessibleName(QStringLiteral("Linear progress indicator"));
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_loop = new ui::Loop(this, kRunMs);
}

QColor LinearIndicator::color() const
{
    const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
    // A scheme that leaves primaryFixedDim unset has an invalid colour there, and the bar then
    // takes the primary one.
    return scheme.primaryFixedDim.isValid() ? scheme.primaryFixedDim : scheme.primary;
}

void LinearIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor c = color();
    p.fillRect(rect(), ui::withOpacity(c, 0.25));
    // A segment of 40 % of the width runs from the start edge off the end.
    const double w = width() * 0.4;
    // At a width of 100 the segment is 40 wide: phase 0 puts it at -40, 0.5 at 30 and 1 at 100.
    // Both ends are out of sight, so the restart does not show.
    double x = -w + m_loop->phase() * (width() + w);
    // Mirrored for right-to-left: -40 becomes 100 and 100 becomes -40.
    if (layoutDirection() == Qt::RightToLeft)
        x = width() - x - w;
    p.fillRect(QRectF(x, 0, w, height()), c);
}

} // namespace tavrin::notifications
