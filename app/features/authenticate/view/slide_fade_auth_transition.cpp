/*
 * Swaps one step widget for the next with a slide and a fade, both worked out from one progress
 * value that runs from 0 to 1. setCurrent stacks the two children and starts the animation, whose
 * ticks go to place; place asks the pure function slideFadeAuthTransition for the shift and
 * opacity of each child. finish leaves the new child at rest, whether the animation ran out or
 * another switch cuts it short.
 */
#include "features/authenticate/view/slide_fade_auth_transition.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QEasingCurve>

#include <algorithm>
#include <QGraphicsOpacityEffect>
#include <QResizeEvent>

namespace tavrin::authenticate {

SlideFadePose slideFadeAuthTransition(double t, bool incoming, bool forward, bool rightToLeft, double offset)
{
    double sign = forward ? 1.0 : -1.0;
    if (!incoming)
        sign = -sign;
    if (rightToLeft)
        sign = -sign;
    // Only the shift is eased; the opacity follows t itself. For an incoming child, forward, left
    // to right, with offset 0.15 and t 0.5, the shift is 0.15 * (1 - 0.875) = 0.01875 of the width
    // to the right, at opacity 0.5.
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(std::clamp(t, 0.0, 1.0));
    return {sign * offset * (1.0 - eased), std::clamp(t, 0.0, 1.0)};
}

AuthStepSwitcher::AuthStepSwitcher(double offset, QWidget* parent) : QWidget(parent), m_offset(offset)
{
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(1.0);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { place(v.toDouble()); });
    connect(&m_anim, &QVariantAnimation::finished, this, &AuthStepSwitcher::finish);
}

void AuthStepSwitcher::setCurrent(QWidget* next, bool forward)
{
    // Settles a running switch first: m_outgoing has room for one child, and overwriting it would
    // leave the older one on screen.
    finish();
    m_forward = forward;
    QWidget* previous = m_current;
    m_current = next;
    if (next) {
        next->setParent(this);
        next->setGeometry(rect());
        next->show();
    }
    const int ms = ui::kitEnv(this)->motion(kDurationMs);
    if (!previous || ms <= 0) {
        if (previous)
            previous->deleteLater();
        updateGeometry();
        return;
    }
    m_outgoing = previous;
    m_outgoing->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* w : {m_outgoing.data(), m_current.data()})
        if (w)
            w->setGraphicsEffect(new QGraphicsOpacityEffect(w));
    if (m_current)
        m_current->raise();
    m_anim.setDuration(ms);
    place(0);
    m_anim.start();
    updateGeometry();
}

void AuthStepSwitcher::finish()
{
    if (m_anim.state() == QAbstractAnimation::Running)
        m_anim.stop();
    if (m_outgoing) {
        m_outgoing->hide();
        m_outgoing->deleteLater();
        m_outgoing = nullptr;
    }
    if (m_current) {
        // A lasting opacity effect would draw the live fields through an off-screen copy.
        m_current->setGraphicsEffect(nullptr);
        m_current->setGeometry(rect());
    }
}

void AuthStepSwitcher::place(double progress)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The incoming child eases in, the outgoing one runs its way back on the ease-in curve.
    const double in = progress;
    // At progress 0.5 this gives 1 - 0.125 = 0.875, so the old child is still nearly opaque
    // halfway through.
    const double out = 1.0 - QEasingCurve(QEasingCurve::InCubic).valueForProgress(progress);
    auto apply = [&](QWidget* w, double t, bool incoming) {
        if (!w)
            return;
        const SlideFadePose pose = slideFadeAuthTransition(t, incoming, m_forward, rtl, m_offset);
        w->setGeometry(rect().translated(qRound(pose.shift * width()), 0));
        if (auto* fx = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()))
            fx->setOpacity(pose.opacity);
    };
    apply(m_current, in, true);
    apply(m_outgoing, out, false);
}

QSize AuthStepSwitcher::sizeHint() const { return m_current ? m_current->sizeHint() : QSize(0, 0); }

QSize AuthStepSwitcher::minimumSizeHint() const { return m_current ? m_current->minimumSizeHint() : QSize(0, 0); }

void AuthStepSwitcher::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The shift is a fraction of the width, so a resize during a switch has to place both children
    // again.
    if (animating())
        place(m_anim.currentValue().toDouble());
    else if (m_current)
        m_current->setGeometry(rect());
}

} // namespace tavrin::authenticate
