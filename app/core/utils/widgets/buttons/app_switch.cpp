/*
 * Draws an on/off switch that reports clicks without changing its own state. A click hands the
 * opposite of m_on to the callback, and the picture changes only when setOn is called, so an owner
 * that refuses the change just leaves the switch alone.
 */
#include "core/utils/widgets/buttons/app_switch.h"

#include "core/utils/layout/theme.h"

#include <QPainter>

namespace tavrin::ui {

AppSwitch::AppSwitch(bool on, std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent), m_on(on), m_onChanged(std::move(onChanged))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onChanged)
            m_onChanged(!m_on);
    });
}

void AppSwitch::setOn(bool on)
{
    // setOn never runs the callback, so it can be called from inside it without looping.
    if (on == m_on)
        return;
    m_on = on;
    update();
}

QRectF AppSwitch::knobRect() const
{
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The knob is larger when on: a track 30 high gives a diameter of 24 on and 20 off.
    const double d = m_on ? track.height() - 6 : track.height() - 10;
    // True means the right-hand side: on in left-to-right, off in right-to-left.
    const bool atEnd = m_on != (layoutDirection() == Qt::RightToLeft);
    const double cx = atEnd ? track.right() - track.height() / 2 : track.left() + track.height() / 2;
    return {cx - d / 2, track.center().y() - d / 2, d, d};
}

void AppSwitch::paintEvent(QPaintEvent*)
{
    const ColorScheme& cs = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.45);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(m_on ? Qt::NoPen : QPen(cs.outline, 1.5));
    p.setBrush(m_on ? cs.primary : cs.surfaceContainerHighest);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(m_on ? cs.onPrimary : cs.outline);
    p.drawEllipse(knobRect());
    if (hasFocus()) {
        QColor ring = cs.primary;
        ring.setAlphaF(0.35f);
        p.setPen(QPen(ring, 2));
        p.setBrush(Qt::NoBrush);
        // The radius grows by the same 1 as the outline, which keeps the ring parallel to the
        // track.
        p.drawRoundedRect(track.adjusted(-1, -1, 1, 1), track.height() / 2 + 1, track.height() / 2 + 1);
    }
}

} // namespace tavrin::ui
