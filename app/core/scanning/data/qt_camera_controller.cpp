/*
 * Opens the first camera through the media backend and turns its pictures into barcode reports.
 * Each picture goes to the preview first; frameArrived then passes some of them to handleFrame,
 * which decodes on the spot and emits the detections. The camera object is kept across stop and
 * start until dispose drops it. Failures are remembered in one error value, and a change to it is
 * announced through stateChanged.
 */
#include "core/scanning/data/qt_camera_controller.h"

#include "core/logging/log.h"
#include "core/media/media_backend.h"
#include "core/media/media_backend_loader.h"

#include <ZXing/ReadBarcode.h>

#include <utility>

namespace tavrin::scanning {

namespace {

// The media stack, or null when its plugin cannot load (said once a run: the camera is asked
// about on every render of a scan screen).
media::MediaBackend* mediaOrNull()
{
    const auto backend = media::mediaBackend();
    if (backend)
        return *backend;
    static bool said = false;
    if (!std::exchange(said, true))
        qCWarning(lcApp).noquote() << "the camera cannot be used:" << backend.error().toString();
    return nullptr;
}

} // namespace

std::vector<BarcodeDetection> decodeBarcodes(const QImage& image)
{
    std::vector<BarcodeDetection> found;
    if (image.isNull())
        return found;
    // One byte per pixel matches the Lum format. QImage pads its rows to four bytes, so the row
    // length is passed separately: a picture 641 pixels wide has rows of 644 bytes. The view does
    // not own the pixels, so the grey image must live until decoding ends.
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
        // Empty text leaves the raw value unset, but the detection is still reported with its
        // format.
        if (!text.empty())
            d.rawValue = QString::fromStdString(text);
        d.format = QString::fromStdString(ZXing::ToString(r.format()));
        found.push_back(std::move(d));
    }
    return found;
}

QtCameraController::QtCameraController(const Clock& clock, QObject* parent)
    : CameraController(parent), m_frames(std::make_unique<CameraFrames>()), m_clock(clock)
{
}

void QtCameraController::frameArrived(const QImage& image)
{
    Q_EMIT m_frames->frameChanged(image);
    // Decoding is the costly part: frames in between only reach the preview.
    const qint64 now = m_clock.nowMs();
    // The interval runs from the start of one decode to the start of the next, because the time is
    // stored before decoding. After a decode at 1000 ms, a frame at 1249 is only previewed and one
    // at 1250 is decoded.
    if (m_lastDecodeMs && now - *m_lastDecodeMs < kDecodeEveryMs)
        return;
    m_lastDecodeMs = now;
    handleFrame(image);
}

bool QtCameraController::cameraAttached()
{
    media::MediaBackend* backend = mediaOrNull();
    return backend && backend->cameraAttached();
}

// Drops the camera while the members its callbacks use are still alive; those declared after it
// would otherwise be destroyed first.
QtCameraController::~QtCameraController() { dispose(); }

void QtCameraController::setError(std::optional<CameraError> e)
{
    // Setting an equal error again sends no signal, so listeners hear only of changes.
    if (e == m_error)
        return;
    m_error = std::move(e);
    Q_EMIT stateChanged();
}

QCoro::Task<std::expected<void, CameraFailure>> QtCameraController::start()
{
    // Asked on every start: a camera opened before may have been unplugged since.
    media::MediaBackend* backend = mediaOrNull();
    const bool attached = backend && backend->cameraAttached();
    if (attached && !m_camera) {
        media::CameraStream::Callbacks callbacks;
        // The callbacks hold a plain pointer to this controller, which works because the
        // controller owns the camera and drops it in its destructor.
        callbacks.frame = [this](const QImage& image) { frameArrived(image); };
        callbacks.failed = [this](const QString& text) { setError(CameraError{QStringLiteral("cameraError"), text}); };
        callbacks.activeChanged = [this] { Q_EMIT stateChanged(); };
        m_camera = backend->openFirstCamera(std::move(callbacks));
    }
    if (!attached || !m_camera) {
        // Both cases carry the same error code; only the message tells a missing camera from a
        // media stack that did not load.
        CameraError e{kNotAvailable, backend ? QStringLiteral("No camera is connected to this computer")
                                             : QStringLiteral("The camera cannot be used on this computer")};
        setError(e);
        co_return std::unexpected(CameraFailure{e, {}});
    }
    // Cleared before the camera starts, so that an error reported by the failed callback during
    // the call is not wiped.
    setError(std::nullopt);
    m_camera->start();
    // Catches a failure already known when the call returns. If the callback has reported the same
    // text, setError sees an equal error and does not signal twice.
    if (const QString error = m_camera->errorText(); !error.isEmpty()) {
        CameraError e{QStringLiteral("cameraError"), error};
        setError(e);
        co_return std::unexpected(CameraFailure{e, {}});
    }
    co_return {};
}

QCoro::Task<std::expected<void, CameraFailure>> QtCameraController::stop()
{
    // The camera object stays, so the next start reuses it; with no camera, stopping still
    // succeeds.
    if (m_camera)
        m_camera->stop();
    co_return {};
}

bool QtCameraController::isRunning() const { return m_camera && m_camera->isActive(); }

bool QtCameraController::torchOn() const { return m_camera && m_camera->torchOn(); }

void QtCameraController::toggleTorch()
{
    // Without a camera, or when the switch is refused, no state change is announced.
    if (!m_camera || !m_camera->setTorchOn(!m_camera->torchOn()))
        return;
    Q_EMIT stateChanged();
}

CameraFrames* QtCameraController::preview() const { return m_frames.get(); }

void QtCameraController::dispose()
{
    // The frames outlive the camera: a preview may still be showing them.
    m_camera.reset();
}

void QtCameraController::handleFrame(const QImage& image)
{
    const auto barcodes = decodeBarcodes(image);
    if (!barcodes.empty())
        Q_EMIT detected(barcodes);
}

} // namespace tavrin::scanning
