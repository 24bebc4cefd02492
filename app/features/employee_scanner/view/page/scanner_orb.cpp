#include "features/employee_scanner/view/page/scanner_orb.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"

#include <QPainter>

namespace tavrin::employee_scanner {

ScannerOrb::ScannerOrb(int size, QWidget* parent) : QWidget(parent), m_size(size), m_ring(new ui::Loop(this, kRingMs))
{
    setObjectName(QStringLiteral("ScannerOrb"));
    // Room for the ripple around the circle.
    setFixedSize(size * 2, size * 2);
}

ScannerOrb::~ScannerOrb() = default;

void ScannerOrb::set(bool active, bool lit, ui::AppIcon icon, QColor accent)
{
    if (m_active == active && m_lit == lit && m_icon == icon && m_accent == accent)
        return;
    m_active = active;
    m_lit = lit;
    m_icon = icon;
    m_accent = accent;
    update();
}

void ScannerOrb::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Lit, it stands a little larger.
    const double radius = m_size / 2.0 * (m_lit ? 1.08 : 1.0);
    p.setPen(Qt::NoPen);
    if (ripples()) {
        // One ring spreading out and fading over each cycle.
        const double t = m_ring->phase();
        QColor ring = m_accent;
        ring.setAlphaF(0.35 * (1 - t));
        p.setBrush(ring);
        p.drawEllipse(centre, radius * (1 + 0.8 * t), radius * (1 + 0.8 * t));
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
