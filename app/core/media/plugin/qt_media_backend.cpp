/*
 * Drives camera previews, single stills and sounds through Qt Multimedia. QtCameraStream joins a
 * camera and a video sink in a capture session and passes their signals to the caller's callbacks
 * until it is destroyed. PhotoShot takes one still: it starts the camera, waits until the capture
 * is ready, shoots, answers through a promise and deletes itself. Both work by signals, so the
 * thread that creates them needs a running event loop.
 */
#include "core/media/plugin/qt_media_backend.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPromise>
#include <QSoundEffect>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace tavrin::media {

namespace {

class QtCameraStream final : public CameraStream {
public:
    QtCameraStream(const QCameraDevice& device, Callbacks callbacks)
        : m_camera(device), m_callbacks(std::move(callbacks))
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        // The sink may hand frames over on the camera's thread: the context queues them onto ours.
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_context, [this](const QVideoFrame& frame) {
            // Each callback may be left empty; calling an empty std::function would throw.
            if (m_callbacks.frame)
                m_callbacks.frame(frame.toImage());
        });
        QObject::connect(&m_camera, &QCamera::errorOccurred, &m_context, [this](QCamera::Error, const QString& text) {
            if (m_callbacks.failed)
                m_callbacks.failed(text);
        });
        QObject::connect(&m_camera, &QCamera::activeChanged, &m_context, [this] {
            if (m_callbacks.activeChanged)
                m_callbacks.activeChanged();
        });
    }
    ~QtCameraStream() override
    {
        // No callback from here on: the reader that gave them is going.
        QObject::disconnect(&m_sink, nullptr, &m_context, nullptr);
        QObject::disconnect(&m_camera, nullptr, &m_context, nullptr);
        // Stopping an active camera emits activeChanged, so this has to come after the
        // disconnects.
        m_camera.stop();
    }

    void start() override { m_camera.start(); }
    void stop() override { m_camera.stop(); }
    [[nodiscard]] bool isActive() const override { return m_camera.isActive(); }
    [[nodiscard]] QString errorText() const override
    {
        return m_camera.error() == QCamera::NoError ? QString() : m_camera.errorString();
    }
    [[nodiscard]] bool torchOn() const override { return m_camera.torchMode() == QCamera::TorchOn; }
    bool setTorchOn(bool on) override
    {
        const QCamera::TorchMode mode = on ? QCamera::TorchOn : QCamera::TorchOff;
        if (!m_camera.isTorchModeSupported(mode))
            return false;
        m_camera.setTorchMode(mode);
        return true;
    }

private:
    // The receiver of the camera's and sink's signals, on the opening thread.
    QObject m_context;
    QCamera m_camera;
    QVideoSink m_sink;
    // Declared after the camera and the sink, so it is destroyed before them and never refers to a
    // dead one.
    QMediaCaptureSession m_session;
    Callbacks m_callbacks;
};

// One still: the camera started, the capture taken once it is ready, each step given `wait`.
// Deletes itself once the promise holds its answer.
class PhotoShot final : public QObject {
public:
    // Every way the shot can end, be it a picture, a timeout or an error of the camera or the
    // capture, is wired to finish() before anything starts, so no early signal is lost.
    PhotoShot(const QCameraDevice& device, std::chrono::milliseconds wait) : m_camera(device), m_wait(wait)
    {
        m_capture.setQuality(QImageCapture::VeryHighQuality);
        m_session.setCamera(&m_camera);
        m_session.setImageCapture(&m_capture);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { finish(std::nullopt); });
        connect(&m_capture, &QImageCapture::readyForCaptureChanged, this, [this](bool ready) {
            // Readiness can return after a capture; `m_asked` keeps that from taking a second
            // picture.
            if (ready && !m_asked)
                shoot();
        });
        connect(&m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage& image) { finish(image); });
        connect(&m_capture, &QImageCapture::errorOccurred, this, [this] { finish(std::nullopt); });
        connect(&m_camera, &QCamera::errorOccurred, this, [this] { finish(std::nullopt); });
    }

    QFuture<std::optional<QImage>> run()
    {
        // Taken before the camera starts, since a failure there may already settle the promise.
        QFuture<std::optional<QImage>> future = m_promise.future();
        m_promise.start();
        m_camera.start();
        // A capture that is ready by now may send no further change signal, so it is asked
        // directly; otherwise the timer limits the wait for readiness.
        if (m_capture.isReadyForCapture())
            shoot();
        else
            m_timer.start(m_wait);
        return future;
    }

private:
    void shoot()
    {
        m_asked = true;
        // Restarts the timer, giving the capture a full wait of its own: with 3 seconds per step a
        // shot may take about 6.
        m_timer.start(m_wait);
        // Taken in memory: nothing of the camera's is written anywhere.
        m_capture.capture();
    }

    // The first outcome wins and later ones are dropped, so the promise gets exactly one result.
    // An empty optional means no picture was taken.
    void finish(std::optional<QImage> image)
    {
        if (m_done)
            return;
        // Set before the camera stops, because signals raised by stopping could lead back here.
        m_done = true;
        m_timer.stop();
        m_camera.stop();
        m_promise.addResult(std::move(image));
        m_promise.finish();
        // This runs inside signals of the object's own members; deleting at once would destroy the
        // sender in the middle of its signal.
        deleteLater();
    }

    QCamera m_camera;
    QImageCapture m_capture;
    QMediaCaptureSession m_session;
    QTimer m_timer;
    std::chrono::milliseconds m_wait;
    QPromise<std::optional<QImage>> m_promise;
    bool m_asked = false;
    bool m_done = false;
};

} // namespace

bool QtMediaBackend::cameraAttached() { return !QMediaDevices::videoInputs().isEmpty(); }

std::unique_ptr<CameraStream> QtMediaBackend::openFirstCamera(CameraStream::Callbacks callbacks)
{
    const auto inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return nullptr;
    return std::make_unique<QtCameraStream>(inputs.front(), std::move(callbacks));
}

QFuture<std::optional<QImage>> QtMediaBackend::takePhoto(std::chrono::milliseconds wait)
{
    const auto cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty()) {
        QPromise<std::optional<QImage>> nothing;
        QFuture<std::optional<QImage>> future = nothing.future();
        nothing.start();
        nothing.addResult(std::optional<QImage>{});
        // A promise destroyed unfinished cancels its future, so the empty answer is completed
        // before the local goes away.
        nothing.finish();
        return future;
    }
    // The rear camera when the device names one.
    QCameraDevice device = QMediaDevices::defaultVideoInput();
    // The loop does not stop at the first match: of several rear cameras the last listed is used.
    for (const QCameraDevice& c : cameras)
        if (c.position() == QCameraDevice::BackFace)
            device = c;
    // Nothing keeps the pointer; the shot frees itself from finish().
    return (new PhotoShot(device, wait))->run();
}

void QtMediaBackend::playSound(const QUrl& source)
{
    // Created with the first sound and owned by the application object.
    if (!m_player)
        m_player = new QSoundEffect(QCoreApplication::instance());
    // Setting the source makes the effect load it, so a repeated sound reuses what is loaded.
    if (m_player->source() != source)
        m_player->setSource(source);
    // Stopping first makes a sound that is still playing start again from its beginning.
    m_player->stop();
    m_player->play();
}

} // namespace tavrin::media
