/*
 * Supplies the payment views' motion: two easing curves, two functions that turn a cycle's phase
 * into an opacity or swing, and a fade that follows a widget's enabled state. The curves and phase
 * functions keep no state. The fade watches its target's events, moves its end points when the
 * enabled state flips, and lets the tween's frames drive the target's opacity effect.
 */
#include "features/point_of_sale/view/payment/payment_motion.h"

#include "core/time/clock.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPixmap>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace tavrin::pos::payment {

QEasingCurve emphasizedCurve()
{
    // Two cubic pieces through (0.166666, 0.4), as the emphasised curve is defined.
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.05, 0), QPointF(0.133333, 0.06), QPointF(0.166666, 0.4));
    c.addCubicBezierSegment(QPointF(0.208333, 0.82), QPointF(0.25, 1), QPointF(1, 1));
    return c;
}

QEasingCurve elasticOutCurve()
{
    QEasingCurve c(QEasingCurve::OutElastic);
    c.setAmplitude(1.0);
    c.setPeriod(0.4);
    return c;
}

double loaderDotOpacity(double phase, int d)
{
    // Each dot lags the one before by 0.2 of a cycle. fmod keeps the sign, so phase 0.1 for dot 1
    // gives -0.1, wrapped to 0.9, where the dot rests at 0.3.
    double own = std::fmod(phase - 0.2 * d, 1.0);
    if (own < 0)
        own += 1;
    if (own < 0.4)
        return 0.3 + 0.7 * (own / 0.4);
    if (own < 0.8)
        return 1.0 - 0.7 * ((own - 0.4) / 0.4);
    return 0.3;
}

double pingPong(double phase)
{
    const double half = phase < 0.5 ? phase * 2 : (1 - phase) * 2;
    return 0.5 - 0.5 * std::cos(M_PI * std::clamp(half, 0.0, 1.0));
}

// ---- DisabledFade

DisabledFade::DisabledFade(QWidget* target, double dimmed, int ms)
    : QObject(target), m_target(target), m_dimmed(dimmed), m_tween(new ui::Tween(target, ms))
{
    // Equal end points make the first apply() show the current state without a fade.
    m_from = m_to = target->isEnabled() ? 1.0 : dimmed;
    m_tween->onFrame = [this] { apply(); };
    target->installEventFilter(this);
    apply();
}

double DisabledFade::opacity() const { return m_from + (m_to - m_from) * m_tween->value(); }

void DisabledFade::apply()
{
    const double o = m_tween->isRunning() || m_tween->isFinished() ? opacity() : m_to;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_target->graphicsEffect());
    if (o >= 0.999) {
        // Fully shown needs no off-screen pass.
        if (effect)
            effect->setEnabled(false);
        return;
    }
    // The target owns the effect; setting it deletes an effect of another kind already there.
    if (!effect) {
        effect = new QGraphicsOpacityEffect(m_target);
        m_target->setGraphicsEffect(effect);
    }
    effect->setEnabled(true);
    effect->setOpacity(o);
}

bool DisabledFade::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_target && e->type() == QEvent::EnabledChange) {
        const double target = m_target->isEnabled() ? 1.0 : m_dimmed;
        if (target != m_to) {
            // Starting from the opacity now shown avoids a jump: re-enabled halfway to 0.4, the
            // fade returns from 0.7.
            m_from = m_tween->isRunning() || m_tween->isFinished() ? opacity() : m_to;
            m_to = target;
            if (m_target->isVisible())
                m_tween->start();
            else
                m_tween->finish();
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace tavrin::pos::payment
