/*
 * Paints a camera scanner's dimmed surround, corner brackets and moving laser in one paint pass
 * over the whole widget. The window and the laser's place are worked out afresh from the current
 * size and the loop's phase, so a resize needs no stored geometry. Mouse events pass through to
 * whatever lies beneath.
 */
#include "features/inventory/view/scanner/camera_scan_overlay.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"

#include <QLinearGradient>
#include "core/utils/widgets/decorations/decorative_painters.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin::inventory {

// One loop covers both directions, so its period is twice kSweepMs: 3600 ms, 1800 down and 1800
// up.
CameraScanOverlay::CameraScanOverlay(QWidget* parent) : QWidget(parent), m_laser(new ui::Loop(this, 2 * kSweepMs))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CameraScanOverlay::~CameraScanOverlay() = default;

QRectF CameraScanOverlay::scanWindow(const QSizeF& area)
{
    // An area of 400 by 800 puts the window at 80, 280. An area narrower than 240 gives a negative
    // left edge, as the window is not shrunk.
    return {(area.width() - kWindow) / 2.0, (area.height() - kWindow) / 2.0, double(kWindow), double(kWindow)};
}

QColor CameraScanOverlay::accent(const QWidget* w)
{
    const ui::ColorScheme& s = ui::themeOf(w).scheme;
    return s.primaryFixedDim.isValid() ? s.primaryFixedDim : s.primary;
}

double CameraScanOverlay::laserTop() const
{
    // Down in the first half of the cycle, back up in the second.
    const double phase = m_laser->phase();
    // Phase 0.25 and phase 0.75 both give 0.5, so the laser stands at 119 on the way down and
    // again on the way up.
    const double t = phase < 0.5 ? phase * 2 : 2 - phase * 2;
    return t * (kWindow - 2);
}

void CameraScanOverlay::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    const QColor accent = CameraScanOverlay::accent(this);
    const QRectF window = scanWindow(size());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ui::dimAround(p, rect(), window, 4, QColor::fromRgbF(0, 0, 0, 0.55));

    // The four brackets: the outer two sides of each corner, 28 long and 3 wide.
    constexpr double kArm = 28, kStroke = 3, kRound = 6;
    QPen pen(accent, kStroke);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving in by half the stroke, 1.5, keeps the brackets
    // inside the window.
    const QRectF marks = window.adjusted(kStroke / 2, kStroke / 2, -kStroke / 2, -kStroke / 2);
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 picks the right side and bit 1 the bottom: corner 2 is bottom left, with sx 1 and
        // sy -1 pointing inwards.
        const bool right = corner & 1;
        const bool bottom = corner & 2;
        const double sx = right ? -1 : 1, sy = bottom ? -1 : 1;
        const QPointF c(right ? marks.right() : marks.left(), bottom ? marks.bottom() : marks.top());
        QPainterPath bracket;
        bracket.moveTo(c + QPointF(0, sy * kArm));
        bracket.lineTo(c + QPointF(0, sy * kRound));
        bracket.quadTo(c, c + QPointF(sx * kRound, 0));
        bracket.lineTo(c + QPointF(sx * kArm, 0));
        p.drawPath(bracket);
    }

    // The laser, faded at both ends, with a soft glow.
    const double inset = kWindow / 10.0;
    const QRectF line(window.left() + inset, window.top() + laserTop(), window.width() - 2 * inset, 2);
    QLinearGradient fade(line.topLeft(), line.topRight());
    QColor clear = s.primary;
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(0.5, s.primary);
    fade.setColorAt(1, clear);
    QColor glow = s.primary;
    glow.setAlphaF(0.5 * 0.35);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(line.adjusted(0, -3, 0, 3), 4, 4);
    p.setBrush(fade);
    p.drawRect(line);
}

} // namespace tavrin::inventory
