#include "core/scanning/view/camera_preview.h"

#include "core/scanning/data/camera_scanner_adapter.h"

#include <QPainter>

namespace tavrin::scanning {

CameraPreview::CameraPreview(const CameraController& camera, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cameraPreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (CameraFrames* frames = camera.preview()) {
        connect(frames, &CameraFrames::frameChanged, this, [this](const QImage& frame) {
            m_frame = frame;
            update();
        });
    }
}

void CameraPreview::paintEvent(QPaintEvent*)
{
    if (m_frame.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize shown = m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    p.drawImage(target, m_frame);
}

} // namespace tavrin::scanning
