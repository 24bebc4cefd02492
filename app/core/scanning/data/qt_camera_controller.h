#pragma once

#include "core/scanning/data/camera_scanner_adapter.h"

#include "core/time/clock.h"

#include <QImage>

#include <memory>

namespace tavrin::media {
class CameraStream;
}

namespace tavrin::scanning {

// The barcodes zxing finds in one picture, in its order.
[[nodiscard]] std::vector<BarcodeDetection> decodeBarcodes(const QImage& image);

// The platform camera reader over the media plugin: the first camera, its frames decoded with
// zxing at most every `kDecodeEveryMs` on the clock it is given. Its preview carries every frame.
// Without a camera (or without the plugin) the start fails with the camera error
// "cameraNotAvailable". The plugin loads with the first question about the camera, not before.
class QtCameraController final : public CameraController {
    Q_OBJECT
public:
    static constexpr int kDecodeEveryMs = 250;
    static inline const QString kNotAvailable = QStringLiteral("cameraNotAvailable");

    explicit QtCameraController(const Clock& clock, QObject* parent = nullptr);
    [[nodiscard]] static bool cameraAttached();
    ~QtCameraController() override;

    [[nodiscard]] bool isAvailable() const override { return cameraAttached(); }
    QCoro::Task<std::expected<void, CameraFailure>> start() override;
    QCoro::Task<std::expected<void, CameraFailure>> stop() override;
    [[nodiscard]] bool isRunning() const override;
    [[nodiscard]] std::optional<CameraError> error() const override { return m_error; }
    [[nodiscard]] bool torchOn() const override;
    void toggleTorch() override;
    [[nodiscard]] CameraFrames* preview() const override;
    void dispose() override;

    // One picture from the camera: decoded and reported when it holds barcodes.
    void handleFrame(const QImage& image);
    // Every picture the camera sends: shown in the preview, decoded when its turn has come.
    void frameArrived(const QImage& image);

private:
    void setError(std::optional<CameraError> e);

    std::unique_ptr<CameraFrames> m_frames;
    std::unique_ptr<media::CameraStream> m_camera;
    const Clock& m_clock;
    std::optional<CameraError> m_error;
    std::optional<qint64> m_lastDecodeMs;
};

} // namespace tavrin::scanning
