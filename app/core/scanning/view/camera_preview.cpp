#include "core/scanning/view/camera_preview.h"

#include "core/scanning/data/camera_scanner_adapter.h"

#include <QPainter>
#include <QVideoSink>

namespace tavrin::scanning {

CameraPreview::CameraPreview(const CameraController& camera, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cameraPreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (auto* sink = qobject_cast<QVideoSink*>(camera.preview())) {
        connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            m_frame = frame;
            update();
        });
    }
}

void CameraPreview::paintEvent(QPaintEvent*)
{
    if (!m_frame.isValid())
        return;
    const QImage image = m_frame.toImage();
    if (image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize shown = image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    p.drawImage(target, image);
}

} // namespace tavrin::scanning
