/*
 * Animates widgets through a graphics effect and a small runner for named animations. runMotion
 * turns a duration and a curve into calls of a step function with the eased progress, and a caller
 * can feed that progress to ScaleFadeEffect's setters, which ask for a repaint. Runs are found
 * again only through their object name among the owner's direct children, so a run that is over
 * has to give up its name.
 */
#include "core/utils/layout/app_motion.h"

#include "core/utils/layout/app_tokens.h"

#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace tavrin::ui {

void ScaleFadeEffect::setScale(double s)
{
    if (qFuzzyCompare(s, m_scale))
        return;
    m_scale = s;
    // The bounding rect depends on the scale, so it has to be refreshed before the repaint or an
    // overshoot would be clipped to the old area.
    updateBoundingRect();
    update();
}

void ScaleFadeEffect::setOpacity(double o)
{
    if (qFuzzyCompare(o, m_opacity))
        return;
    m_opacity = o;
    update();
}

QRectF ScaleFadeEffect::boundingRectFor(const QRectF& rect) const
{
    if (m_scale <= 1)
        return rect;
    // An overshoot draws past the widget's own rect.
    const double dx = rect.width() * (m_scale - 1) / 2, dy = rect.height() * (m_scale - 1) / 2;
    // At scale 1.1 a 200 by 100 rect grows by 10 left and right and by 5 above and below.
    return rect.adjusted(-dx, -dy, dx, dy);
}

void ScaleFadeEffect::draw(QPainter* painter)
{
    if (qFuzzyCompare(m_scale, 1.0) && m_opacity >= 1) {
        drawSource(painter);
        return;
    }
    if (m_opacity <= 0)
        return;
    QPoint offset;
    const QPixmap pix = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pix.isNull())
        return;
    const QRectF src = sourceBoundingRect(Qt::LogicalCoordinates);
    const QPointF c = src.center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->translate(c);
    painter->scale(m_scale, m_scale);
    painter->translate(-c);
    painter->drawPixmap(offset, pix);
    painter->restore();
}

QVariantAnimation* runningMotion(const QObject* owner, const QString& name)
{
    for (auto* a : owner->findChildren<QVariantAnimation*>(name, Qt::FindDirectChildrenOnly))
        if (a->state() != QAbstractAnimation::Stopped)
            return a;
    return nullptr;
}

QVariantAnimation* runMotion(QWidget* owner, const QString& name, int ms, QEasingCurve curve,
                             std::function<void(double)> step, std::function<void()> done)
{
    for (auto* old : owner->findChildren<QVariantAnimation*>(name, Qt::FindDirectChildrenOnly)) {
        // The replaced run ends where it stands; its `done` is not called.
        old->disconnect();
        old->stop();
        old->deleteLater();
        // deleteLater leaves the object among the children until the event loop runs; without its
        // name runningMotion can't find it.
        old->setObjectName(QString());
    }
    const int duration = AppMotion::duration(owner, ms);
    if (duration <= 0) {
        if (step)
            step(1);
        if (done)
            done();
        return nullptr;
    }
    auto* anim = new QVariantAnimation(owner);
    anim->setObjectName(name);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(duration);
    anim->setEasingCurve(curve);
    QObject::connect(anim, &QVariantAnimation::valueChanged, owner, [step](const QVariant& v) {
        if (step)
            step(v.toDouble());
    });
    QObject::connect(anim, &QAbstractAnimation::finished, owner, [anim, done] {
        anim->setObjectName(QString());
        anim->deleteLater();
        if (done)
            done();
    });
    if (step)
        step(0);
    anim->start();
    return anim;
}

} // namespace tavrin::ui
