/*
 * Draws a status label whose text changes cross-fade. showText keeps the outgoing text and starts
 * a tween; while it runs, paintEvent draws both texts itself, and otherwise QLabel paints as
 * usual.
 */
#include "features/employee_scanner/view/page/scanner_status_text.h"

#include "core/utils/layout/app_tween.h"

#include <QPainter>
#include <QStyle>

namespace tavrin::employee_scanner {

ScannerStatusText::ScannerStatusText(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(true);
}

void ScannerStatusText::showText(const QString& text)
{
    if (text == this->text())
        return;
    const QString old = this->text();
    setText(text);
    if (old.isEmpty())
        return;
    m_previous = old;
    if (!m_fade) {
        m_fade = new ui::Tween(this, kFadeMs, QEasingCurve::InOutQuad);
        m_fade->onFinished = [this] {
            m_previous.clear();
            update();
        };
    }
    m_fade->start();
}

bool ScannerStatusText::fading() const
{
    return m_fade && m_fade->isRunning();
}

void ScannerStatusText::paintEvent(QPaintEvent* e)
{
    if (!fading()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    // QLabel's painting is bypassed during a fade, so alignment, mirrored for right-to-left
    // layouts, and wrapping are passed by hand.
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    const double t = m_fade->value();
    // The two opacities add up to 1: at a tween value of 0.25 the old text is drawn at 0.75.
    p.setOpacity(1 - t);
    p.drawText(contentsRect(), flags, m_previous);
    p.setOpacity(t);
    p.drawText(contentsRect(), flags, text());
}

} // namespace tavrin::employee_scanner
