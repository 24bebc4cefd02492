#include "features/employee_scanner/view/page/scanner_orb.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"

#include <QPainter>

#include <cmath>

namespace tavrin::employee_scanner {

namespace {

// The back-and-forth position (0 at the top, 1 at the bottom) at a phase of the float's cycle.
double swing(double phase)
{
    return 0.5 - 0.5 * std::cos(phase * 2 * M_PI);
}

} // namespace

ScannerOrb::ScannerOrb(int size, QWidget* parent, bool heroStyle) : QWidget(parent), m_size(size), m_hero(heroStyle)
{
    setObjectName(QStringLiteral("ScannerOrb"));
    // Room for the ripple around the circle, and for the float and the ring in the hero style.
    const int side = heroStyle ? int(size * 1.5 + 2 * kFloatPx) : size * 2;
    setFixedSize(side, side);
}

ScannerOrb::~ScannerOrb() = default;

void ScannerOrb::set(bool active, bool lit, ui::AppIcon icon, QColor accent)
{
    if (m_active == active && m_lit == lit && m_icon == icon && m_accent == accent && (m_ring != nullptr) == active)
        return;
    const bool activeChanged = m_active != active || (m_ring != nullptr) != active;
    if (lit != m_lit) {
        // From wherever the last change stands, with a slight overshoot.
        m_scaleFrom = scale();
        m_scaleTo = lit ? kLitScale : 1.0;
        if (!m_grow)
            m_grow = new ui::Tween(this, kGrowMs, QEasingCurve::OutBack);
        m_grow->start();
    }
    m_active = active;
    m_lit = lit;
    m_icon = icon;
    m_accent = accent;
    if (activeChanged)
        sync();
    update();
}

void ScannerOrb::sync()
{
    if (m_active) {
        if (!m_ring)
            m_ring = new ui::Loop(this, kRingMs);
        if (m_hero && !m_float) {
            // Picks up the float where it stopped.
            m_float = new ui::Loop(this, kFloatMs);
            m_float->setEpoch(ui::motionClockMs(this) - qint64(std::acos(1 - 2 * m_floatHeld) / (2 * M_PI) * kFloatMs));
        }
        return;
    }
    // At rest the ripple is back at its start and the float stays where it stands.
    delete m_ring;
    m_ring = nullptr;
    if (m_float) {
        m_floatHeld = m_float->isRunning() ? swing(m_float->phase()) : m_floatHeld;
        delete m_float;
        m_float = nullptr;
    }
}

double ScannerOrb::scale() const
{
    if (!m_grow || m_grow->isFinished())
        return m_scaleTo;
    return m_scaleFrom + (m_scaleTo - m_scaleFrom) * m_grow->value();
}

double ScannerOrb::ringPhase() const
{
    return m_ring ? m_ring->phase() : 0;
}

double ScannerOrb::floatOffset() const
{
    const double at = m_float && m_float->isRunning() ? swing(m_float->phase()) : m_floatHeld;
    return (at - 0.5) * 2 * kFloatPx;
}

QColor ScannerOrb::dashedRingColor() const
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    return on() ? m_accent : s.outlineVariant;
}

void ScannerOrb::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPointF centre = QRectF(rect()).center();
    if (m_hero) {
        // The dashed ring stays put; the orb floats inside it.
        QPen dash(dashedRingColor(), 2.5, Qt::SolidLine, Qt::RoundCap);
        p.setPen(dash);
        p.setBrush(Qt::NoBrush);
        const double ring = m_size * 0.68;
        const QRectF box(centre.x() - ring, centre.y() - ring, 2 * ring, 2 * ring);
        const int step = 360 * 16 / kDashes;
        for (int i = 0; i < kDashes; ++i)
            p.drawArc(box, i * step, step / 2);
        centre.ry() += floatOffset();
    }
    // Lit, it stands a little larger.
    const double radius = m_size / 2.0 * scale();
    p.setPen(Qt::NoPen);
    if (ripples()) {
        // One ring spreading out and fading over each cycle; the hero's glow pulses in place.
        const double t = ringPhase();
        QColor ring = m_accent;
        if (m_hero) {
            ring.setAlphaF(0.22 * (0.5 - 0.5 * std::cos(t * 2 * M_PI)));
            p.setBrush(ring);
            p.drawEllipse(centre, radius * 1.18, radius * 1.18);
        } else {
            ring.setAlphaF(0.35 * (1 - t));
            p.setBrush(ring);
            p.drawEllipse(centre, radius * (1 + 0.8 * t), radius * (1 + 0.8 * t));
        }
    }
    const QColor fill = on() ? m_accent : (s.surfaceContainerHigh.isValid() ? s.surfaceContainerHigh : s.surface);
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    const QColor onAccent = m_accent.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
    const QColor glyph = on() ? onAccent : (s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface);
    const double icon = radius;
    ui::paintIcon(p, m_icon, QRectF(centre.x() - icon / 2, centre.y() - icon / 2, icon, icon), glyph);
}

} // namespace tavrin::employee_scanner
