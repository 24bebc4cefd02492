#pragma once

#include "core/media/media_backend.h"

class QSoundEffect;

namespace tavrin::media {

// The media contract over Qt Multimedia.
class QtMediaBackend : public MediaBackend {
public:
    [[nodiscard]] bool cameraAttached() override;
    [[nodiscard]] std::unique_ptr<CameraStream> openFirstCamera(CameraStream::Callbacks callbacks) override;
    [[nodiscard]] QFuture<std::optional<QImage>> takePhoto(std::chrono::milliseconds wait) override;
    void playSound(const QUrl& source) override;

private:
    QSoundEffect* m_player = nullptr;
};

} // namespace tavrin::media
