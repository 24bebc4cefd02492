/*
 * Animates and paints the chevron of an expandable row. setExpanded() records the angle on show
 * and starts the tween, turn() blends from that angle to the target, and paintEvent() draws
 * whatever turn() gives at that moment.
 */
#include "features/point_of_sale/view/closing/closing_motion.h"

#include "features/point_of_sale/view/payment/payment_motion.h"

#include <QPainter>
#include <QPolygonF>

namespace tavrin::pos::closing {

TurnChevron::TurnChevron(QColor color, QWidget* parent)
    : QWidget(parent), m_color(color), m_tween(new ui::Tween(this, kTurnMs, QEasingCurve::InOutCubic))
{
    setObjectName(QStringLiteral("cashInOutChevron"));
    setFixedSize(18, 18);
}

void TurnChevron::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    // Read before m_expanded changes, because turn() takes its target from that flag. Reversed at
    // 45 degrees, the chevron starts back from 45 and stands at 22.5 when the tween's value is
    // 0.5.
    m_from = turn();
    m_expanded = expanded;
    if (isVisible())
        m_tween->start();
    else
        m_tween->finish();
}

double TurnChevron::turn() const
{
    const double to = m_expanded ? 90 : 0;
    if (!m_tween->isRunning())
        return to;
    return m_from + (to - m_from) * m_tween->value();
}

void TurnChevron::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    p.translate(width() / 2.0, height() / 2.0);
    // Pointing at the end of the row, turning towards the bottom.
    p.rotate(rtl ? -turn() : turn());
    // The mirrored chevron points left, so it needs the negative angle above to end up pointing
    // down as well.
    if (rtl)
        p.scale(-1, 1);
    p.setPen(QPen(m_color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(-2.5, -5), QPointF(2.5, 0), QPointF(-2.5, 5)}));
}

} // namespace tavrin::pos::closing
