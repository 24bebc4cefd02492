/*
 * Passes the barcodes a camera controller detects on to the scanner adapter and mirrors the
 * controller's torch and error state as signals. Starting and stopping only queue steps; pump()
 * runs them one after another, so a stop requested during a start waits until that start and its
 * retries are over. Steps can outlive the adapter while they wait, hence the QPointer checks after
 * a co_await.
 */
#include "core/scanning/data/camera_scanner_adapter.h"

#include "core/time/clock.h"

#include <QDebug>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace tavrin::scanning {

CameraScannerAdapter::CameraScannerAdapter(CameraController* controller, const Clock& clock, TimerFactory& timers,
                                           QObject* parent)
    : ScannerInputAdapter(clock, parent), m_controller(controller), m_timers(timers)
{
    m_stateConnection = connect(m_controller, &CameraController::stateChanged, this, [this] { syncFromController(); });
    m_detectConnection = connect(m_controller, &CameraController::detected, this,
                                 [this](const std::vector<BarcodeDetection>& b) { handleCapture(b); });
    // Picks up the state the controller had before the connections were made.
    syncFromController();
}

CameraScannerAdapter::~CameraScannerAdapter() = default;

void CameraScannerAdapter::syncFromController()
{
    const bool torch = m_controller->torchOn();
    if (torch != m_torchOn) {
        m_torchOn = torch;
        Q_EMIT torchChanged(torch);
    }
    const auto error = m_controller->error();
    if (error != m_lastError) {
        m_lastError = error;
        Q_EMIT lastErrorChanged(error);
    }
}

void CameraScannerAdapter::handleCapture(const std::vector<BarcodeDetection>& barcodes)
{
    for (const BarcodeDetection& b : barcodes) {
        if (!b.rawValue)
            continue;
        if (b.rawValue->trimmed().isEmpty())
            continue;
        // The value goes on untrimmed; trimming serves only to skip blank codes.
        emitValue(*b.rawValue);
        return; // the rest of this capture is ignored
    }
}

Result<void> CameraScannerAdapter::onStart()
{
    // The start runs on the chain; a failure there clears the running flag afterwards.
    enqueue([this] { return startStep(); });
    // Success here means the start is queued, not that the camera runs.
    return {};
}

void CameraScannerAdapter::onStop()
{
    enqueue([this] { return stopStep(); });
}

void CameraScannerAdapter::enqueue(Step step)
{
    m_steps.push_back(std::move(step));
    // A step queued while the pump runs is picked up by its loop; a second pump would let steps
    // overlap.
    if (!m_pumping)
        pump();
}

QCoro::Task<> CameraScannerAdapter::pump()
{
    const QPointer<CameraScannerAdapter> self(this);
    m_pumping = true;
    while (self && !m_steps.empty()) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        co_await step();
    }
    if (!self)
        co_return;
    // Cleared before the signal, so a listener that queues a step starts a new pump.
    m_pumping = false;
    Q_EMIT chainIdle();
}

QCoro::Task<> CameraScannerAdapter::settled()
{
    // With no pump running, chainIdle may not come, so there is nothing to wait for.
    if (!m_pumping)
        co_return;
    co_await qCoro(this, &CameraScannerAdapter::chainIdle);
}

QCoro::Task<> CameraScannerAdapter::startStep()
{
    const QPointer<CameraScannerAdapter> self(this);
    // A controller that runs but reports an error is started again.
    if (m_controller->isRunning() && !m_controller->error())
        co_return;
    for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
        auto controller = QPointer<CameraController>(m_controller);
        const auto started = co_await controller->start();
        if (!self || !controller)
            co_return;
        syncFromController();
        if (started)
            co_return;
        // Only camera errors are worth another attempt; anything else fails the start at once.
        if (!started.error().isCameraError()) {
            qDebug().noquote() << "camera: start failed:" << started.error().other;
            markStartFailed();
            co_return;
        }
        qDebug().noquote() << "camera start failed: " + started.error().camera->code;
        const auto stopped = co_await controller->stop(); // its errors do not matter here
        Q_UNUSED(stopped);
        if (!self)
            co_return;
        co_await delay(m_timers, kRetryPauseMs);
        if (!self)
            co_return;
    }
    markStartFailed();
}

QCoro::Task<> CameraScannerAdapter::stopStep()
{
    if (!m_controller->isRunning())
        co_return;
    const QPointer<CameraScannerAdapter> self(this);
    const auto stopped = co_await m_controller->stop();
    if (!self)
        co_return;
    syncFromController();
    if (!stopped && !stopped.error().isCameraError())
        qDebug().noquote() << "camera: stop failed:" << stopped.error().other;
}

void CameraScannerAdapter::dispose()
{
    if (isDisposed())
        return;
    ScannerInputAdapter::dispose();
    // Disconnected before the controller is disposed, so signals it sends while shutting down no
    // longer reach this adapter.
    disconnect(m_stateConnection);
    disconnect(m_detectConnection);
    m_controller->dispose();
}

} // namespace tavrin::scanning
