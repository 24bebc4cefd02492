/*
 * Paints a small looping picture, one of three chosen at construction. paintEvent takes the phase
 * from the beat, scales the painter to a 48-unit square and hands both to the drawing function for
 * the kind. Those functions keep no state: the picture follows from the phase and two theme
 * colours alone, so the same phase gives the same picture. They leave the pen, the brush and, for
 * the hourglass, the transform changed, so one painter serves a single drawing.
 */
#include "features/delivery/view/components/banner_art.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace tavrin::delivery {

namespace {

// 0 → 1 → 0 over the beat, eased at both ends.
double swing(double phase) { return 0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase); }

// The parcel bobs twice a beat: at t = 0.25 the doubled phase is 0.5, swing gives 1 and the lift
// is -3, three units up.
void drawDriver(QPainter& p, double t, const QColor& stroke, const QColor& fill)
{
    // A parcel riding on, with the road's dashes running back under it.
    const double lift = -3 * swing(std::fmod(t * 2, 1.0));
    p.setPen(QPen(stroke, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    const QRectF box(14, 14 + lift, 22, 18);
    p.drawRoundedRect(box, 3, 3);
    p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.top() + 7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(18, 38 + lift), 3.2, 3.2);
    p.drawEllipse(QPointF(32, 38 + lift), 3.2, 3.2);
    for (int i = 0; i < 3; ++i) {
        // As t grows the dashes move left and wrap at 48. At t = 0 they start at 4, 20 and 36, at
        // t = 0.5 at 28, 44 and 12; the one at 44 is cut at 48 instead of running to 50.
        const double x = std::fmod(4 + i * 16 + (1 - t) * 48, 48.0);
        p.drawLine(QPointF(x, 44), QPointF(std::min(48.0, x + 6), 44));
    }
    p.drawLine(QPointF(6, 20 + lift), QPointF(11, 20 + lift));
    p.drawLine(QPointF(4, 26 + lift), QPointF(11, 26 + lift));
}

void drawQrScan(QPainter& p, double t, const QColor& stroke, const QColor& fill)
{
    // The viewfinder's corners over a code, and the scan line passing down and back.
    p.setPen(QPen(stroke, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const double a = 8, b = 40, c = 8;
    // Each entry is a corner point and the direction of its two arms: (40, 8, -1, 1) draws from
    // (40, 16) through (40, 8) to (32, 8).
    for (const auto& [x, y, dx, dy] : {std::array{a, a, 1.0, 1.0}, std::array{b, a, -1.0, 1.0}, std::array{a, b, 1.0, -1.0},
                                       std::array{b, b, -1.0, -1.0}}) {
        QPainterPath corner;
        corner.moveTo(x, y + dy * c);
        corner.lineTo(x, y);
        corner.lineTo(x + dx * c, y);
        p.drawPath(corner);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            if ((r + col) % 2 == 0 || (r == 1 && col == 1))
                p.drawRect(QRectF(15 + col * 6.5, 15 + r * 6.5, 5, 5));
    const double y = 13 + 22 * swing(t);
    p.setPen(QPen(stroke, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, y), QPointF(37, y));
}

void drawHourglass(QPainter& p, double t, const QColor& stroke, const QColor& fill)
{
    // Sand runs down for most of the beat, then the glass turns over.
    const double run = std::min(1.0, t / 0.8);
    // The last fifth of the beat is the turn: t = 0.9 gives 90 degrees. After 180 the outline
    // looks as it did, and the filled lower half has come to the top, where the next beat starts
    // its sand.
    const double turn = t < 0.8 ? 0 : (t - 0.8) / 0.2 * 180;
    p.translate(24, 24);
    p.rotate(turn);
    p.translate(-24, -24);
    QPainterPath glass;
    glass.moveTo(14, 8);
    glass.lineTo(34, 8);
    glass.lineTo(25.5, 24);
    glass.lineTo(34, 40);
    glass.lineTo(14, 40);
    glass.lineTo(22.5, 24);
    glass.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The top half empties as the bottom one fills.
    const double top = 14 * (1 - run);
    if (top > 0.5) {
        QPainterPath upper;
        // At t = 0.4, run is 0.5 and top is 7: the sand's surface lies at y = 17, 4.2 units to
        // either side of the centre.
        upper.moveTo(24 - top * 0.6, 24 - top);
        upper.lineTo(24 + top * 0.6, 24 - top);
        upper.lineTo(24, 24);
        upper.closeSubpath();
        p.drawPath(upper);
    }
    const double bottom = 14 * run;
    if (bottom > 0.5) {
        QPainterPath lower;
        lower.moveTo(15, 40);
        lower.lineTo(33, 40);
        lower.lineTo(33 - bottom * 0.45, 40 - bottom * 0.8);
        lower.lineTo(15 + bottom * 0.45, 40 - bottom * 0.8);
        lower.closeSubpath();
        p.drawPath(lower);
    }
    // The outline comes after the sand so that its stroke covers the sand's edges.
    p.setPen(QPen(stroke, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
    p.drawLine(QPointF(11, 8), QPointF(37, 8));
    p.drawLine(QPointF(11, 40), QPointF(37, 40));
}

} // namespace

BannerArt::BannerArt(Kind kind, qint64 epochMs, int size, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_epoch(epochMs), m_size(size), m_beat(new ui::Loop(this, kBeatMs))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_beat->setEpoch(epochMs);
}

BannerArt::~BannerArt() = default;

void BannerArt::paintEvent(QPaintEvent*)
{
    const auto& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 48-unit square; the drawing does not mirror.
    p.scale(width() / 48.0, height() / 48.0);
    const double t = m_beat->phase();
    switch (m_kind) {
    case Kind::driver:
        drawDriver(p, t, s.primary, s.secondaryContainer);
        break;
    case Kind::qrScan:
        drawQrScan(p, t, s.primary, s.secondary);
        break;
    case Kind::hourglass:
        drawHourglass(p, t, s.primary, s.secondary);
        break;
    }
}

} // namespace tavrin::delivery
