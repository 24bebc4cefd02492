/*
 * Forwards codes from the device service while running and puts a time limit on software-triggered
 * scans. Starting opens the service and subscribes to it; stopping undoes both. The armed flag and
 * the single-shot timer belong together: a code, a stop or the timeout ends an armed scan through
 * disarmSoftwareTrigger, which resets both.
 */
#include "core/scanning/data/sunmi_scanner_adapter.h"

#include "core/di/service_locator.h"
#include "core/time/clock.h"

namespace tavrin::scanning {

SunmiScannerAdapter::SunmiScannerAdapter(std::shared_ptr<SunmiScannerService> service, const Clock& clock,
                                         TimerFactory& timers, QObject* parent)
    : ScannerInputAdapter(clock, parent), m_service(std::move(service)), m_trigger(timers.create())
{
    m_trigger->setSingleShot(true);
    connect(m_trigger.get(), &Timer::timeout, this, [this] { disarmSoftwareTrigger(); });
}

SunmiScannerAdapter::~SunmiScannerAdapter() = default;

std::unique_ptr<SunmiScannerAdapter> SunmiScannerAdapter::tryCreate(ServiceLocator& sl, const Clock& clock,
                                                                    TimerFactory& timers)
{
    if (!sl.isRegistered<SunmiScannerService>())
        return nullptr;
    return std::make_unique<SunmiScannerAdapter>(sl.get<SunmiScannerService>(), clock, timers);
}

Result<void> SunmiScannerAdapter::onStart()
{
    m_service->open();
    m_results = connect(m_service.get(), &SunmiScannerService::scanned, this, [this](const QString& code) {
        // A code ends a triggered scan early.
        if (m_armed)
            disarmSoftwareTrigger();
        emitValue(code);
    });
    return {};
}

void SunmiScannerAdapter::onStop()
{
    // Disarmed first, so the service is told to end a pending scan before it is closed.
    disarmSoftwareTrigger();
    disconnect(m_results);
    m_service->close();
}

void SunmiScannerAdapter::armSoftwareTrigger()
{
    if (!isRunning() || isDisposed())
        return;
    m_armed = true;
    m_service->startScan();
    // Arming again restarts the full time: armed at 0 and again at 3000 ms, the scan ends at 8000
    // ms.
    m_trigger->start(kTriggerMs);
}

void SunmiScannerAdapter::disarmSoftwareTrigger()
{
    m_trigger->stop();
    // The flag makes repeated calls harmless: stopScan is sent only for a scan that was armed.
    if (!m_armed)
        return;
    m_armed = false;
    m_service->stopScan();
}

bool SunmiScannerAdapter::triggerPending() const { return m_trigger->isActive(); }

void SunmiScannerAdapter::dispose()
{
    if (isDisposed())
        return;
    ScannerInputAdapter::dispose();
    m_trigger->stop();
}

} // namespace tavrin::scanning
