#pragma once
// A camera reader a test shows codes to: each `see` is one capture, as the reader reports it.

#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/scanning/data/qt_camera_controller.h"

#include <QImage>

namespace tavrin::delivery::testing {

class FakeCamera final : public scanning::CameraController {
public:
    explicit FakeCamera(bool available = true) : m_available(available) {}
    int starts = 0;
    int stops = 0;
    int disposals = 0;
    bool running = false;
    [[nodiscard]] bool isAvailable() const override { return m_available; }
    QCoro::Task<std::expected<void, scanning::CameraFailure>> start() override
    {
        ++starts;
        running = true;
        co_return std::expected<void, scanning::CameraFailure>{};
    }
    QCoro::Task<std::expected<void, scanning::CameraFailure>> stop() override
    {
        ++stops;
        running = false;
        co_return std::expected<void, scanning::CameraFailure>{};
    }
    [[nodiscard]] bool isRunning() const override { return running; }
    [[nodiscard]] std::optional<scanning::CameraError> error() const override { return failing; }
    [[nodiscard]] bool torchOn() const override { return false; }
    void toggleTorch() override {}
    void dispose() override { ++disposals; }
    void see(const QString& code) { Q_EMIT detected({{code, QStringLiteral("QR_CODE")}}); }
    // A capture whose code has no text.
    void seeUnreadable() { Q_EMIT detected({{std::nullopt, QStringLiteral("QR_CODE")}}); }
    // The reader reports an error of its own (none: the error is gone).
    void report(std::optional<scanning::CameraError> e)
    {
        failing = std::move(e);
        Q_EMIT stateChanged();
    }
    std::optional<scanning::CameraError> failing;

private:
    bool m_available;
};

// A camera reader the test holds pictures up to: each `show` is one frame, decoded by zxing as
// the app's own reader decodes the camera's frames, and reported when it holds a code.
class PictureCamera final : public scanning::CameraController {
public:
    int frames = 0;
    bool running = false;
    [[nodiscard]] bool isAvailable() const override { return true; }
    QCoro::Task<std::expected<void, scanning::CameraFailure>> start() override
    {
        running = true;
        co_return std::expected<void, scanning::CameraFailure>{};
    }
    QCoro::Task<std::expected<void, scanning::CameraFailure>> stop() override
    {
        running = false;
        co_return std::expected<void, scanning::CameraFailure>{};
    }
    [[nodiscard]] bool isRunning() const override { return running; }
    [[nodiscard]] std::optional<scanning::CameraError> error() const override { return std::nullopt; }
    [[nodiscard]] bool torchOn() const override { return false; }
    void toggleTorch() override {}
    // Decodes the picture; false when it held no code the reader can read.
    bool show(const QImage& picture)
    {
        ++frames;
        const std::vector<scanning::BarcodeDetection> found = scanning::decodeBarcodes(picture);
        if (found.empty())
            return false;
        Q_EMIT detected(found);
        return true;
    }
};

} // namespace tavrin::delivery::testing
