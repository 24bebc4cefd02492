/*
 * Draws a 270-degree arc that a looping animation turns through a full circle once a second. Each
 * animation step requests a repaint, and painting reads the angle back from the animation. The
 * animation runs from show to hide, so a hidden spinner costs no repaints.
 */
#include "core/utils/widgets/common/app_spinner.h"

#include "core/utils/layout/theme.h"

#include <QPainter>

namespace tavrin::ui {

AppSpinner::AppSpinner(double size, double strokeWidth, QColor color, QWidget* parent)
    : QWidget(parent), m_size(size), m_stroke(strokeWidth), m_color(color)
{
    setFixedSize(int(size), int(size));
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(360.0);
    m_anim.setDuration(1000);
    m_anim.setLoopCount(-1);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QColor AppSpinner::effectiveColor() const { return m_color.isValid() ? m_color : themeOf(this).scheme.primary; }

void AppSpinner::showEvent(QShowEvent*) { m_anim.start(); }
void AppSpinner::hideEvent(QHideEvent*) { m_anim.stop(); }

void AppSpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double a = m_anim.currentValue().toDouble();
    QPen pen(effectiveColor(), m_stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // The pen is centred on the path, so half the stroke is taken off each side to keep it inside
    // the widget.
    const QRectF r = QRectF(rect()).adjusted(m_stroke / 2, m_stroke / 2, -m_stroke / 2, -m_stroke / 2);
    // Angles are in sixteenths of a degree and grow counter-clockwise, hence the minus sign for a
    // clockwise turn.
    p.drawArc(r, int(-a * 16), 270 * 16);
}

AppButtonSpinner::AppButtonSpinner(QColor buttonForeground, QWidget* parent) : AppSpinner(18, 2, {}, parent)
{
    setColor(buttonForeground.isValid() ? buttonForeground : themeOf(parent).scheme.onPrimary);
}

} // namespace tavrin::ui
