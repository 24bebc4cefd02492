/*
 * Holds the small painted widgets of the payment views, a label helper and the timer fallback.
 * IconBadge keeps its spring, ring and pulse as separate optional animations; the setup calls
 * store their settings, and the spring and ring wait for the first show event before they run. Its
 * paint code then asks the disc and ring functions for the current scale and opacity, which rest
 * at plain values when an animation is absent. TerminalPill shares one set of measures between its
 * size hint and its painting.
 */
#include "features/point_of_sale/view/payment/payment_style.h"

#include "core/utils/widgets/common/paint_helpers.h"
#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "features/point_of_sale/view/payment/payment_environment.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "core/utils/layout/app_tones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tavrin::pos::payment {

TimerFactory& PaymentEnvironment::timerFactory() const
{
    // One factory shared by the environments that bring no timers of their own. Being static, it
    // outlives the call, so the returned reference stays valid.
    static QtTimerFactory fallback;
    return timers ? *timers : fallback;
}

QLabel* textLabel(QWidget* parent, const QString& text, double px, int weight, const QColor& color, bool wrap)
{
    auto* l = new QLabel(text, parent);
    // Keeps Qt from guessing the format, so text that looks like markup is shown as written.
    l->setTextFormat(Qt::PlainText);
    l->setFont(till::font(parent, px, weight));
    ui::setLabelColor(l, color);
    l->setWordWrap(wrap);
    return l;
}

IconBadge::IconBadge(ui::ActionGlyph icon, QColor tone, int size, bool filled, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_tone(tone), m_size(size), m_filled(filled)
{
    setFixedSize(size, size);
}

// Leaves space around the disc for a ring that grows past it, since a widget can't paint outside
// its bounds. A 40 px badge whose ring grows to 1.5 has a radius of 30 against the disc's 20, so
// it needs a margin of 10 and becomes 60 px wide.
void IconBadge::setRoom(int margin)
{
    m_room = std::max(0, margin);
    setFixedSize(m_size + 2 * m_room, m_size + 2 * m_room);
}

// With a start time the spring joins an animation already under way, so a badge that was remade
// doesn't spring again from nothing. On a badge not yet shown, the start is left to showEvent.
void IconBadge::springIn(int ms, std::optional<qint64> since)
{
    if (!m_spring)
        m_spring = new ui::Tween(this, ms, elasticOutCurve());
    m_springSince = since;
    if (m_shown)
        startSpring();
}

void IconBadge::startSpring()
{
    if (m_springSince)
        m_spring->startAt(*m_springSince);
    else
        m_spring->start();
}

void IconBadge::ringOut(int delayMs, int ms, double from, double to, double opacity)
{
    if (!m_ring)
        m_ring = new ui::Tween(this, ms, QEasingCurve::OutCubic);
    m_ringDelay = delayMs;
    m_ringFrom = from;
    m_ringTo = to;
    m_ringOpacity = opacity;
    if (m_shown)
        m_ring->start(m_ringDelay);
}

// A badge has one pulse at a time, so this replaces a scale pulse as well. The loop covers the way
// down and back, hence twice the given time. With a low of 0.4 the depth is 0.6, and the opacity
// falls to 1 - 0.6 = 0.4 midway.
void IconBadge::pulseOpacity(int eachWayMs, double low, std::optional<qint64> epoch)
{
    delete m_pulse;
    m_pulse = new ui::Loop(this, 2 * eachWayMs);
    if (epoch)
        m_pulse->setEpoch(*epoch);
    m_pulseScales = false;
    m_pulseDepth = 1 - low;
}

void IconBadge::pulseScale(int cycleMs, double grow, std::optional<qint64> epoch)
{
    delete m_pulse;
    m_pulse = new ui::Loop(this, cycleMs);
    if (epoch)
        m_pulse->setEpoch(*epoch);
    m_pulseScales = true;
    m_pulseDepth = grow;
}

void IconBadge::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first show starts the animations; hiding the badge and showing it again doesn't
    // replay them.
    if (m_shown)
        return;
    m_shown = true;
    if (m_spring)
        startSpring();
    if (m_ring)
        m_ring->start(m_ringDelay);
}

double IconBadge::discScale() const
{
    double scale = m_spring ? m_spring->value() : 1.0;
    if (m_pulse && m_pulseScales && m_pulse->isRunning())
        scale *= 1 + m_pulseDepth * pingPong(m_pulse->phase());
    return scale;
}

double IconBadge::discOpacity() const
{
    if (m_pulse && !m_pulseScales && m_pulse->isRunning())
        return 1 - m_pulseDepth * pingPong(m_pulse->phase());
    return 1;
}

double IconBadge::ringScale() const
{
    if (!m_ring)
        return 1;
    return m_ringFrom + (m_ringTo - m_ringFrom) * m_ring->value();
}

double IconBadge::ringOpacity() const
{
    // Nothing shows before the ring starts or once it has run out.
    if (!m_ring || !m_ring->isRunning() || m_ring->linear() <= 0)
        return 0;
    // Fades as the ring spreads: from 0.6, a quarter of the way along the eased curve leaves 0.45.
    return m_ringOpacity * (1 - m_ring->value());
}

void IconBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(m_room, m_room, m_size, m_size);
    const QPointF centre = disc.center();
    // The ring is painted before the disc, which covers its middle, and before the painter's
    // opacity is set, so an opacity pulse doesn't dim it.
    if (const double ro = ringOpacity(); ro > 0) {
        const double r = m_size / 2.0 * ringScale();
        p.setPen(QPen(ui::withOpacity(m_tone, ro), 3));
        p.setBrush(ui::withOpacity(m_tone, ro * 0.35));
        // The pen is 3 px wide and centred on the outline, so taking off half of it keeps the
        // outer edge at r.
        p.drawEllipse(centre, r - 1.5, r - 1.5);
    }
    const double scale = discScale();
    if (scale <= 0.001)
        return;
    p.setOpacity(discOpacity());
    // Moves the origin to the centre and back, so the disc and its glyph scale about their middle
    // instead of the widget's corner.
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(m_filled ? m_tone : ui::withOpacity(m_tone, 0.12));
    p.drawEllipse(disc.adjusted(1, 1, -1, -1));
    const double inset = m_size * 0.28;
    ui::paintActionGlyph(p, m_icon, disc.adjusted(inset, inset, -inset, -inset), m_filled ? QColor(Qt::white) : m_tone);
}

TerminalPill::TerminalPill(const QString& text, QWidget* parent) : QWidget(parent), m_text(text), m_loader(new ui::Loop(this, 1200))
{
    setObjectName(QStringLiteral("terminalPill"));
    setAccessibleName(text);
    setFont(till::font(this, 13, 600));
}

// The dots are fully opaque when the loop isn't running, so the pill stays readable without
// motion.
double TerminalPill::dotOpacity(int d) const { return m_loader->isRunning() ? loaderDotOpacity(m_loader->phase(), d) : 1.0; }

namespace {
constexpr double kPillDot = 6, kPillDotGap = 4, kPillPadX = 14, kPillPadY = 6, kPillTextGap = 9;
}

QSize TerminalPill::sizeHint() const
{
    const QFontMetrics fm(font());
    const double dots = 3 * kPillDot + 2 * kPillDotGap;
    // Must add up the same parts as paintEvent. The dots take 3 × 6 + 2 × 4 = 26 px, and with
    // padding and the gap the pill is 63 px plus the text's width, rounded up so the text isn't
    // cut.
    return {int(std::ceil(2 * kPillPadX + dots + kPillTextGap + fm.horizontalAdvance(m_text))), int(fm.height() + 2 * kPillPadY)};
}

void TerminalPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withOpacity(ui::tones::info, 0.1));
    p.drawRoundedRect(r, std::min(14.0, r.height() / 2), std::min(14.0, r.height() / 2));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double dots = 3 * kPillDot + 2 * kPillDotGap;
    const double y = r.center().y() - kPillDot / 2;
    for (int d = 0; d < 3; ++d) {
        // The first dot leads from the start edge.
        const double x = rtl ? r.right() - kPillPadX - kPillDot - d * (kPillDot + kPillDotGap) : kPillPadX + d * (kPillDot + kPillDotGap);
        p.setBrush(ui::withOpacity(ui::tones::info, dotOpacity(d)));
        p.drawEllipse(QRectF(x, y, kPillDot, kPillDot));
    }
    // The info role as text: the tint's own blue is too pale on it.
    p.setPen(ui::AppColorsContext::colors(this).info);
    p.setFont(font());
    const double textStart = kPillPadX + dots + kPillTextGap;
    // The text gets the same width in both directions, on the side away from the dots. In a 149 px
    // pill the text starts 49 px in from the start edge and has 149 - 49 - 14 = 86 px.
    const QRectF text = rtl ? QRectF(kPillPadX, 0, r.width() - textStart - kPillPadX, r.height())
                            : QRectF(textStart, 0, r.width() - textStart - kPillPadX, r.height());
    p.drawText(text, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, m_text);
}

} // namespace tavrin::pos::payment
