/*
 * Draws a green dot of fixed size with a halo that swells and fades in a loop. Every value change
 * of the animation asks for a repaint, and paintEvent() turns the current value into a halo
 * through halo().
 */
#include "core/utils/widgets/app_bar/live_status_dot.h"

#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace tavrin::ui {

LiveStatusDot::LiveStatusDot(QWidget* parent) : QWidget(parent)
{
    setFixedSize(14, 14);
    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(0.0);
    // Peaking at the midpoint and returning to 0 lets the loop restart without a jump.
    m_pulse->setKeyValueAt(0.5, 1.0);
    m_pulse->setEndValue(0.0);
    m_pulse->setDuration(kitEnv(parent)->motion(1600) * 2);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // A motion setting that yields a zero duration leaves the dot still, and isPulsing() is then
    // false.
    if (m_pulse->duration() > 0)
        m_pulse->start();
}

LiveStatusDot::Halo LiveStatusDot::halo(double t)
{
    // At t = 0.5 the easing gives 0.5, so the diameter is 10 and the opacity 0.09; at t = 1 they
    // are 12 and 0.
    const double e = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
    return {8 + 4 * e, (1 - e) * 0.18};
}

bool LiveStatusDot::isPulsing() const { return m_pulse->state() == QAbstractAnimation::Running; }

void LiveStatusDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0xFF22C55E);
    const Halo h = halo(m_pulse->currentValue().toDouble());
    const QPointF c(7, 7);
    p.setPen(Qt::NoPen);
    // The added 0.1 keeps the halo faintly visible when its own opacity reaches 0.
    p.setBrush(withOpacity(green, std::max(h.opacity, 0.0) + 0.1));
    p.drawEllipse(c, h.diameter / 2 + 1.5, h.diameter / 2 + 1.5);
    p.setPen(QPen(kitEnv(this)->theme().scheme.surface, 1.5));
    p.setBrush(green);
    p.drawEllipse(c, 4.5, 4.5);
}

} // namespace tavrin::ui
