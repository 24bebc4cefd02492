#include "core/routing/page_transition.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace tavrin {

namespace {
bool g_animations = true;
}

TransitionFrame transitionFrame(qreal animationValue, bool rightToLeft)
{
    const qreal v = std::clamp(animationValue, 0.0, 1.0);
    const qreal eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(v);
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
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setGeometry(parent->rect());
    raise();
    show();
}

void PageTransitionOverlay::start()
{
    if (!g_animations) {
        finish();
        return;
    }
    auto* anim = new QVariantAnimation(this);
    m_animation = anim;
    // The raw progress runs linearly; the curve is applied to the route's value in transitionFrame.
    anim->setStartValue(m_kind == Kind::enter ? 0.0 : 1.0);
    anim->setEndValue(m_kind == Kind::enter ? 1.0 : 0.0);
    anim->setDuration(m_kind == Kind::enter ? kPageEnterMs : kPageLeaveMs);
    connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_value = v.toReal();
        update();
    });
    connect(anim, &QVariantAnimation::finished, this, &PageTransitionOverlay::finish);
    anim->start();
}

void PageTransitionOverlay::finish()
{
    if (m_animation)
        m_animation->stop();
    m_value = m_kind == Kind::enter ? 1.0 : 0.0;
    hide();
    deleteLater();
}

void PageTransitionOverlay::setAnimationsEnabled(bool enabled) { g_animations = enabled; }
bool PageTransitionOverlay::animationsEnabled() { return g_animations; }

void PageTransitionOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_under);
    const TransitionFrame f = transitionFrame(m_value, m_rtl);
    p.setOpacity(f.opacity);
    p.drawPixmap(qRound(f.offsetFraction * width()), 0, m_moving);
}

} // namespace tavrin
