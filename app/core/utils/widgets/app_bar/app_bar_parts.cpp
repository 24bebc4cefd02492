/*
 * Supplies the button look and the entrance animation for app bars. barButtonLook only fills in a
 * value, while fadeIn attaches a temporary effect and animations that clean up after themselves.
 */
#include "core/utils/widgets/app_bar/app_bar_parts.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace tavrin::ui {

KitIconButton::Look barButtonLook(const Theme& t, bool glassy, bool compact)
{
    KitIconButton::Look l;
    l.size = compact ? 34 : 38;
    l.radius = compact ? 8 : 10;
    l.iconSize = compact ? 15 : 17;
    l.borderWidth = 1.5;
    // Glassy buttons are layers of translucent white that let the background show; the others take
    // their colours from the theme's scheme.
    if (glassy) {
        l.fill = withOpacity(Qt::white, 0.15);
        l.hoverFill = withOpacity(Qt::white, 0.25);
        l.border = withOpacity(Qt::white, 0.25);
        l.hoverBorder = withOpacity(Qt::white, 0.45);
        l.icon = Qt::white;
        l.hoverIcon = Qt::white;
    } else {
        l.fill = t.scheme.surface;
        l.hoverFill = withOpacity(t.scheme.primary, 0.08);
        l.border = t.scheme.outlineVariant;
        l.hoverBorder = t.scheme.primary;
        l.icon = t.scheme.onSurfaceVariant;
        l.hoverIcon = t.scheme.primary;
    }
    return l;
}

void fadeIn(QWidget* w, int ms, bool slide)
{
    // With no duration the widget simply stays as it is, fully visible.
    if (ms <= 0)
        return;
    auto* effect = new QGraphicsOpacityEffect(w);
    w->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", w);
    fade->setDuration(ms);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    // Removing the effect also deletes it, so the widget paints directly again once the fade is
    // over.
    QObject::connect(fade, &QPropertyAnimation::finished, w, [w] { w->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    if (slide) {
        auto* move = new QPropertyAnimation(w, "pos", w);
        move->setDuration(ms);
        // Both ends are taken from the current position, so the widget must be in its final place
        // before the call. A height of 65 starts it 7 pixels lower.
        move->setStartValue(w->pos() + QPoint(0, int(w->height() * 0.12)));
        move->setEndValue(w->pos());
        move->setEasingCurve(QEasingCurve::OutCubic);
        move->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

} // namespace tavrin::ui
