#pragma once

#include "core/scanning/domain/scanner_input.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <deque>
#include <expected>
#include <functional>
#include <optional>
#include <vector>

namespace tavrin {
class TimerFactory;
}

namespace tavrin::scanning {

// A camera's own failure, with the name of its error code ("cameraNotAvailable" …).
struct CameraError {
    QString code;
    QString message;
    bool operator==(const CameraError&) const = default;
};

// Why a controller call failed: a camera error, or any other error.
struct CameraFailure {
    std::optional<CameraError> camera;
    QString other;
    [[nodiscard]] bool isCameraError() const { return camera.has_value(); }
};

// One barcode the camera reader saw; some detections carry no raw value.
struct BarcodeDetection {
    std::optional<QString> rawValue;
    QString format;
};

// The live picture's frames as a camera reader hands them to its preview.
class CameraFrames final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void frameChanged(const QImage& frame);
};

// The platform's camera reader, as every screen that scans with the camera sees it.
class CameraController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Whether this computer has a camera at all; a start without one fails with "cameraNotAvailable".
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual QCoro::Task<std::expected<void, CameraFailure>> start() = 0;
    virtual QCoro::Task<std::expected<void, CameraFailure>> stop() = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
    [[nodiscard]] virtual std::optional<CameraError> error() const = 0;
    [[nodiscard]] virtual bool torchOn() const = 0;
    // Switches the torch over where the camera has one; torchOn() and stateChanged tell the outcome.
    virtual void toggleTorch() = 0;
    // The live picture's frames for the camera preview; may be null.
    [[nodiscard]] virtual CameraFrames* preview() const { return nullptr; }
    virtual void dispose() {}

Q_SIGNALS:
    void stateChanged();
    void detected(const std::vector<tavrin::scanning::BarcodeDetection>& barcodes);
};

// The camera as a scan source. Its view starts and stops it; starts and stops run one after
// another in call order, and a start gets two attempts 600 ms apart before the adapter gives up.
class CameraScannerAdapter final : public ScannerInputAdapter {
    Q_OBJECT
public:
    static constexpr int kStartAttempts = 2;
    static constexpr int kRetryPauseMs = 600;

    CameraScannerAdapter(CameraController* controller, const Clock& clock, TimerFactory& timers,
                         QObject* parent = nullptr);
    ~CameraScannerAdapter() override;

    [[nodiscard]] ScannerSource source() const override { return ScannerSource::camera; }
    [[nodiscard]] bool isViewManaged() const override { return true; }
    void dispose() override;

    // Every detection of the camera reader: the first non-empty raw value is the scan.
    void handleCapture(const std::vector<BarcodeDetection>& barcodes);

    [[nodiscard]] bool torchOn() const { return m_torchOn; }
    [[nodiscard]] std::optional<CameraError> lastError() const { return m_lastError; }
    [[nodiscard]] CameraController* controller() const { return m_controller; }
    // Completes when every start and stop asked for so far has run.
    QCoro::Task<> settled();
    [[nodiscard]] bool busy() const { return m_pumping; }

Q_SIGNALS:
    void torchChanged(bool on);
    void lastErrorChanged(const std::optional<tavrin::scanning::CameraError>& error);
    void chainIdle();

protected:
    Result<void> onStart() override;
    void onStop() override;

private:
    using Step = std::function<QCoro::Task<>()>;
    void enqueue(Step step);
    QCoro::Task<> pump();
    QCoro::Task<> startStep();
    QCoro::Task<> stopStep();
    void syncFromController();

    CameraController* m_controller;
    TimerFactory& m_timers;
    bool m_torchOn = false;
    std::optional<CameraError> m_lastError;
    std::deque<Step> m_steps;
    bool m_pumping = false;
    QMetaObject::Connection m_stateConnection;
    QMetaObject::Connection m_detectConnection;
};

} // namespace tavrin::scanning
