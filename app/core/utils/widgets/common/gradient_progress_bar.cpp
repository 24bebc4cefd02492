/*
 * Paints a bar 5 pixels high as two adjoining parts, a gradient for the progress and a flat colour
 * for the rest. The geometry is a function of percent, width and direction, computed afresh at
 * each paint, so a resize or a direction change needs no stored state. sideRounded then turns each
 * rectangle into a path with the corners that part needs.
 */
#include "core/utils/widgets/common/gradient_progress_bar.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QPainterPath>

namespace tavrin::ui {

// ---- GradientProgressBar ----

ProgressBarGeometry gradientProgressGeometry(int percent, double width, bool rtl)
{
    const int p = std::clamp(percent, 0, 100);
    // At 30 percent of 200 pixels this is 60: the filled part spans 0 to 60 and the track 60 to
    // 200, or 140 to 200 and 0 to 140 from right to left.
    const double fw = width * p / 100.0;
    ProgressBarGeometry g;
    g.filled = rtl ? QRectF(width - fw, 0, fw, 5) : QRectF(0, 0, fw, 5);
    g.track = rtl ? QRectF(0, 0, width - fw, 5) : QRectF(fw, 0, width - fw, 5);
    g.filledAllCorners = p == 100;
    g.trackAllCorners = p == 0;
    return g;
}

GradientProgressBar::GradientProgressBar(int percent, QVector<QColor> gradient, QColor track, QWidget* parent)
    : QWidget(parent), m_percent(std::clamp(percent, 0, 100)), m_gradient(std::move(gradient)), m_track(track)
{
    setFixedHeight(5);
}

static QPainterPath sideRounded(const QRectF& r, double rad, bool all, bool leftSide)
{
    QPainterPath path;
    // At 0 or 100 percent one part has no width and adds nothing to the picture.
    if (r.width() <= 0)
        return path;
    const double rl = (all || leftSide) ? rad : 0, rr = (all || !leftSide) ? rad : 0;
    path.moveTo(r.left() + rl, r.top());
    path.lineTo(r.right() - rr, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + rr);
    path.lineTo(r.right(), r.bottom() - rr);
    path.quadTo(r.right(), r.bottom(), r.right() - rr, r.bottom());
    path.lineTo(r.left() + rl, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - rl);
    path.lineTo(r.left(), r.top() + rl);
    path.quadTo(r.left(), r.top(), r.left() + rl, r.top());
    return path;
}

void GradientProgressBar::paintEvent(QPaintEvent*)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const ProgressBarGeometry g = gradientProgressGeometry(m_percent, width(), rtl);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient spans the filled part, not the whole bar, and runs left to right in both
    // directions.
    QLinearGradient lg(g.filled.topLeft(), g.filled.topRight());
    // Stops are spread evenly, three colours at 0, 0.5 and 1; a single colour sits at 0, which
    // avoids dividing by zero.
    for (int i = 0; i < m_gradient.size(); ++i)
        lg.setColorAt(m_gradient.size() == 1 ? 0 : double(i) / (m_gradient.size() - 1), m_gradient[i]);
    // The filled part rounds its start side, the track its end side.
    p.fillPath(sideRounded(g.filled, 4, g.filledAllCorners, !rtl), lg);
    p.fillPath(sideRounded(g.track, 4, g.trackAllCorners, rtl), m_track);
}

} // namespace tavrin::ui
