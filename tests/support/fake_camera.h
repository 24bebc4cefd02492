#pragma once

#include "core/scanning/data/camera_scanner_adapter.h"

#include <QString>

namespace tavrin::testing {

// A camera reader that always starts, counts its starts and stops, and reports the codes a test
// shows it; it draws no picture.
class FakeCamera final : public scanning::CameraController {
public:
    int starts = 0;
    int stops = 0;
    bool running = false;
    [[nodiscard]] bool isAvailable() const override { return true; }
    QCoro::Task<std::expected<void, scanning::CameraFailure>> start() override
    {
        ++starts;
        running = true;
        Q_EMIT stateChanged();
        co_return std::expected<void, scanning::CameraFailure>{};
    }
    QCoro::Task<std::expected<void, scanning::CameraFailure>> stop() override
    {
        ++stops;
        running = false;
        Q_EMIT stateChanged();
        co_return std::expected<void, scanning::CameraFailure>{};
    }
    [[nodiscard]] bool isRunning() const override { return running; }
    [[nodiscard]] std::optional<scanning::CameraError> error() const override { return std::nullopt; }
    int torchToggles = 0;
    bool torch = false;
    [[nodiscard]] bool torchOn() const override { return torch; }
    void toggleTorch() override
    {
        ++torchToggles;
        torch = !torch;
        Q_EMIT stateChanged();
    }
    // One readable code.
    void seeOnly(const QString& code) { Q_EMIT detected({{code, QStringLiteral("EAN_13")}}); }
    // A picture with an unreadable code first, as readers report them.
    void see(const QString& code) { Q_EMIT detected({{std::nullopt, QStringLiteral("QR_CODE")}, {code, QStringLiteral("EAN_13")}}); }
};

} // namespace tavrin::testing
