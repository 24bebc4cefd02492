#include "core/scanning/data/qt_camera_controller.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <ZXing/ReadBarcode.h>

namespace tavrin::scanning {

std::vector<BarcodeDetection> decodeBarcodes(const QImage& image)
{
    std::vector<BarcodeDetection> found;
    if (image.isNull())
        return found;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints)) {
        if (!r.isValid())
            continue;
        BarcodeDetection d;
        const std::string text = r.text();
        if (!text.empty())
            d.rawValue = QString::fromStdString(text);
        d.format = QString::fromStdString(ZXing::ToString(r.format()));
        found.push_back(std::move(d));
    }
    return found;
}

QtCameraController::QtCameraController(const Clock& clock, QObject* parent)
    : CameraController(parent), m_sink(std::make_unique<QVideoSink>()), m_clock(clock)
{
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &QtCameraController::onFrame);
}

void QtCameraController::onFrame(const QVideoFrame& frame)
{
    // Decoding is the costly part: frames in between only reach the preview.
    const qint64 now = m_clock.nowMs();
    if (m_lastDecodeMs && now - *m_lastDecodeMs < kDecodeEveryMs)
        return;
    m_lastDecodeMs = now;
    handleFrame(frame.toImage());
}

bool QtCameraController::cameraAttached() { return !QMediaDevices::videoInputs().isEmpty(); }

QtCameraController::~QtCameraController() { dispose(); }

void QtCameraController::setError(std::optional<CameraError> e)
{
    if (e == m_error)
        return;
    m_error = std::move(e);
    Q_EMIT stateChanged();
}

QCoro::Task<std::expected<void, CameraFailure>> QtCameraController::start()
{
    const auto inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) {
        CameraError e{kNotAvailable, QStringLiteral("No camera is connected to this computer")};
        setError(e);
        co_return std::unexpected(CameraFailure{e, {}});
    }
    if (!m_camera) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_camera = std::make_unique<QCamera>(inputs.front());
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& text) {
            setError(CameraError{QStringLiteral("cameraError"), text});
        });
        connect(m_camera.get(), &QCamera::activeChanged, this, [this] { Q_EMIT stateChanged(); });
    }
    setError(std::nullopt);
    m_camera->start();
    if (m_camera->error() != QCamera::NoError) {
        CameraError e{QStringLiteral("cameraError"), m_camera->errorString()};
        setError(e);
        co_return std::unexpected(CameraFailure{e, {}});
    }
    co_return {};
}

QCoro::Task<std::expected<void, CameraFailure>> QtCameraController::stop()
{
    if (m_camera)
        m_camera->stop();
    co_return {};
}

bool QtCameraController::isRunning() const { return m_camera && m_camera->isActive(); }

bool QtCameraController::torchOn() const { return m_camera && m_camera->torchMode() == QCamera::TorchOn; }

void QtCameraController::toggleTorch()
{
    if (!m_camera)
        return;
    const QCamera::TorchMode next = m_camera->torchMode() == QCamera::TorchOn ? QCamera::TorchOff : QCamera::TorchOn;
    if (!m_camera->isTorchModeSupported(next))
        return;
    m_camera->setTorchMode(next);
    Q_EMIT stateChanged();
}

QObject* QtCameraController::preview() const { return m_sink.get(); }

void QtCameraController::dispose()
{
    if (m_camera)
        m_camera->stop();
    // The sink outlives the camera: a preview may still be showing it.
    m_session.reset();
    m_camera.reset();
}

void QtCameraController::handleFrame(const QImage& image)
{
    const auto barcodes = decodeBarcodes(image);
    if (!barcodes.empty())
        Q_EMIT detected(barcodes);
}

} // namespace tavrin::scanning
