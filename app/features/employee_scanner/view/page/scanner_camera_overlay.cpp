#include "features/employee_scanner/view/page/scanner_camera_overlay.h"

#include "core/utils/layout/theme.h"
#include "features/employee_scanner/support/scanner_presentation.h"

#include "core/utils/widgets/decorations/decorative_painters.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin::employee_scanner {

ScannerCameraOverlay::ScannerCameraOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScannerCameraOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ScannerCameraOverlay::setCentreFraction(double fraction)
{
    if (m_fraction == fraction)
        return;
    m_fraction = fraction;
    update();
}

QRectF ScannerCameraOverlay::scanWindow() const
{
    return ScannerLayout::windowIn(QSizeF(size()), m_fraction);
}

void ScannerCameraOverlay::paintEvent(QPaintEvent*)
{
    const QRectF window = scanWindow();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ui::dimAround(p, rect(), window, 18, QColor::fromRgbF(0, 0, 0, 0.55));
    // Corner brackets, a fifth of the side long.
    const double arm = window.width() / 5;
    QPen pen(ui::themeOf(this).scheme.primary, 4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    for (int corner = 0; corner < 4; ++corner) {
        const QPointF c((corner & 1) ? window.right() : window.left(), (corner & 2) ? window.bottom() : window.top());
        const double sx = (corner & 1) ? -1 : 1, sy = (corner & 2) ? -1 : 1;
        p.drawLine(c, c + QPointF(sx * arm, 0));
        p.drawLine(c, c + QPointF(0, sy * arm));
    }
}

} // namespace tavrin::employee_scanner
