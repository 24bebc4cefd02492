#pragma once
// A camera reader a test shows codes to: each `see` is one capture, as the reader reports it.

#include "core/scanning/data/camera_scanner_adapter.h"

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
    [[nodiscard]] std::optional<scanning::CameraError> error() const override { return std::nullopt; }
    [[nodiscard]] bool torchOn() const override { return false; }
    void toggleTorch() override {}
    void dispose() override { ++disposals; }
    void see(const QString& code) { Q_EMIT detected({{code, QStringLiteral("QR_CODE")}}); }
    // A capture whose code has no text.
    void seeUnreadable() { Q_EMIT detected({{std::nullopt, QStringLiteral("QR_CODE")}}); }

private:
    bool m_available;
};

} // namespace tavrin::delivery::testing
