/*
 * Paints a rounded card whose fill and border are both blended by one number, emphasis().
 * setEmphasis() stores the target and the accent and starts a tween when the target flips;
 * painting then asks emphasis() where the blend stands.
 */
#include "features/employee_scanner/view/page/scanner_glass_card.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"

#include <QPainter>

namespace tavrin::employee_scanner {

ScannerGlassCard::ScannerGlassCard(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
}

ScannerGlassCard::~ScannerGlassCard() = default;

void ScannerGlassCard::setEmphasis(bool emphasised, const QColor& accent)
{
    if (m_set && emphasised == m_on && accent == m_accent)
        return;
    const bool changed = m_set && emphasised != m_on;
    // Read before m_on changes, because emphasis() measures towards the current target. A card
    // switched off when its fade in has reached 0.6 then fades from 0.6 down to 0 instead of
    // jumping to 1 first.
    const double from = emphasis();
    m_accent = accent;
    m_on = emphasised;
    if (!m_set) {
        // The first look shows at once.
        m_set = true;
        m_from = m_on ? 1 : 0;
        update();
        return;
    }
    // A new accent with the same emphasis just repaints; restarting the tween would replay the
    // fade.
    if (changed) {
        m_from = from;
        if (!m_change)
            m_change = new ui::Tween(this, kEmphasisMs, QEasingCurve::OutCubic);
        m_change->start();
    }
    update();
}

double ScannerGlassCard::emphasis() const
{
    const double to = m_on ? 1 : 0;
    if (!m_change || m_change->isFinished() || !m_set)
        return m_set ? to : 0;
    return m_from + (to - m_from) * m_change->value();
}

QColor ScannerGlassCard::fillColor() const
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    const QColor rest = ui::withOpacity(s.surfaceContainerHigh, 0.7);
    const QColor tinted = ui::mixColor(s.surface, m_accent, 0.10);
    return ui::mixColor(rest, tinted, emphasis());
}

QColor ScannerGlassCard::borderColor() const
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    return ui::mixColor(ui::withOpacity(s.outlineVariant, 0.5), ui::withOpacity(m_accent, 0.55), emphasis());
}

void ScannerGlassCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borderColor(), 1));
    p.setBrush(fillColor());
    // Inset by half a pixel so that the 1 px border, which is centred on its path, is not cut off
    // at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace tavrin::employee_scanner
