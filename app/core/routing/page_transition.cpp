/*
 * Draws a page change from two still pictures. The overlay covers its parent from construction,
 * start() lets a clock animation move m_value and repaint, and finish(), reached at the
 * animation's end or called early, hides it and schedules its deletion.
 */
#include "core/routing/page_transition.h"

#include "core/utils/widgets/common/clock_animation.h"

#include <QEasingCurve>
#include <QPainter>

namespace tavrin {

TransitionFrame transitionFrame(qreal animationValue, bool rightToLeft)
{
    const qreal v = std::clamp(animationValue, 0.0, 1.0);
    const qreal eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(v);
    // Halfway in, at 0.5, the eased value is 0.875: the page is 0.04 * 0.125 = 0.005 of its width
    // off, 5 px of 1000, at 87.5 % opacity.
    const qreal start = rightToLeft ? -0.04 : 0.04;
    return {start * (1.0 - eased), eased};
}

PageTransitionOverlay::PageTransitionOverlay(QWidget* parent, QPixmap under, QPixmap moving, Kind kind,
                                             bool rightToLeft)
    : QWidget(parent)
    , m_under(std::move(under))
    , m_moving(std::move(moving))
    , m_kind(kind)
    , m_rtl(rightToLeft)
    , m_value(kind == Kind::enter ? 0.0 : 1.0)
{
    // The overlay takes the mouse itself, so clicks do not reach the pages below while it runs.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setGeometry(parent->rect());
    raise();
    show();
}

void PageTransitionOverlay::start()
{
    // The raw progress runs linearly; the curve is applied to the route's value in transitionFrame.
    m_animation = new ui::ClockAnimation(this, m_kind == Kind::enter ? kPageEnterMs : kPageLeaveMs);
    m_animation->jumpTo(m_value);
    m_animation->onFrame = [this](double v) {
        m_value = v;
        update();
    };
    m_animation->onFinished = [this] { finish(); };
    m_animation->animateTo(m_kind == Kind::enter ? 1.0 : 0.0);
}

void PageTransitionOverlay::finish()
{
    if (m_animation) {
        // Cleared first, so stopping cannot call finish() a second time.
        m_animation->onFinished = {};
        m_animation->stop();
    }
    m_value = m_kind == Kind::enter ? 1.0 : 0.0;
    hide();
    deleteLater();
}

void PageTransitionOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_under);
    const TransitionFrame f = transitionFrame(m_value, m_rtl);
    p.setOpacity(f.opacity);
    p.drawPixmap(qRound(f.offsetFraction * width()), 0, m_moving);
}

} // namespace tavrin
