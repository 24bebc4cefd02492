#pragma once

#include <QFuture>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin::media {

// A camera the media stack opened. Its callbacks run on the thread that opened it.
class CameraStream {
public:
    struct Callbacks {
        std::function<void(const QImage&)> frame; // every picture, for the preview and the decoder
        std::function<void()> activeChanged;
        std::function<void(const QString&)> failed;
    };
    virtual ~CameraStream() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    // What the last start left wrong; empty when nothing.
    [[nodiscard]] virtual QString errorText() const = 0;
    [[nodiscard]] virtual bool torchOn() const = 0;
    // False where the camera has no such torch mode.
    virtual bool setTorchOn(bool on) = 0;
};

// The platform's media stack (Qt Multimedia and its backends). It lives in a plugin of its own
// (libAppMedia.so) so that the stack loads with the first camera or sound, not with the
// application. UI thread only.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    [[nodiscard]] virtual bool cameraAttached() = 0;
    // The first camera, not started; null when there is none.
    [[nodiscard]] virtual std::unique_ptr<CameraStream> openFirstCamera(CameraStream::Callbacks callbacks) = 0;
    // One still from the rear camera (else the default one), taken in memory: nothing when there is
    // no camera or it is not ready or takes nothing within `wait` at each step; a null picture
    // when what it took cannot be read.
    [[nodiscard]] virtual QFuture<std::optional<QImage>> takePhoto(std::chrono::milliseconds wait) = 0;
    // One player for the run: a sound still playing is cut off by the next.
    virtual void playSound(const QUrl& source) = 0;
};

} // namespace tavrin::media

#define TAVRIN_MEDIA_BACKEND_IID "tavrin.core.MediaBackend/1"
Q_DECLARE_INTERFACE(tavrin::media::MediaBackend, TAVRIN_MEDIA_BACKEND_IID)
