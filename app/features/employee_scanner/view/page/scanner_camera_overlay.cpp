/*
 * Paints two layers over the camera picture that let mouse input through: a steady dimmed frame
 * with corner brackets, and a flash that plays on request and then hides itself. Both take their
 * geometry from ScannerLayout::windowIn with a centre fraction of their own, so a caller that
 * moves the scan window must set the same fraction on both or the check lands off the window's
 * centre.
 */
#include "features/employee_scanner/view/page/scanner_camera_overlay.h"

#include "core/utils/layout/theme.h"
#include "features/employee_scanner/support/scanner_presentation.h"

#include "core/utils/layout/app_tween.h"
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
        // Bit 0 of the index picks the right side and bit 1 the bottom; the signs turn both arms
        // inwards. Corner 2 is left and bottom, with sx 1 and sy -1, so its arms run right and up.
        const QPointF c((corner & 1) ? window.right() : window.left(), (corner & 2) ? window.bottom() : window.top());
        const double sx = (corner & 1) ? -1 : 1, sy = (corner & 2) ? -1 : 1;
        p.drawLine(c, c + QPointF(sx * arm, 0));
        p.drawLine(c, c + QPointF(0, sy * arm));
    }
}

ScannerCaptureFlash::ScannerCaptureFlash(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cameraCaptureFlash"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tween = new ui::Tween(this, kMs, QEasingCurve::OutBack);
    m_tween->onFinished = [this] { hide(); };
    hide();
}

ScannerCaptureFlash::~ScannerCaptureFlash() = default;

void ScannerCaptureFlash::play()
{
    ++m_plays;
    show();
    raise();
    m_tween->start();
}

void ScannerCaptureFlash::paintEvent(QPaintEvent*)
{
    // OutBack runs past 1 before it settles, and the upper bound of 1.2 leaves room for that: the
    // disc may swell to 38.4 px before resting at 32.
    const double t = std::clamp(m_tween->value(), 0.0, 1.2);
    const QColor success = ui::themeOf(this).appColors().success;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor wash = success;
    // The wash fades on the linear progress, since the eased value passes 1 early and would end
    // the fade too soon. Halfway through, the alpha is 0.125.
    wash.setAlphaF(0.25 * std::max(0.0, 1.0 - m_tween->linear()));
    p.fillRect(rect(), wash);
    const QPointF centre = ScannerLayout::windowIn(QSizeF(size()), m_fraction).center();
    const double r = 32 * t;
    p.setPen(Qt::NoPen);
    p.setBrush(success);
    p.drawEllipse(centre, r, r);
    QPen pen(Qt::white, 4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    const QPointF check[] = {centre + QPointF(-0.45 * r, 0), centre + QPointF(-0.12 * r, 0.33 * r),
                             centre + QPointF(0.48 * r, -0.3 * r)};
    p.drawPolyline(check, 3);
}

} // namespace tavrin::employee_scanner
