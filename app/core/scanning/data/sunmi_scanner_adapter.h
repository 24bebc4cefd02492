#pragma once

#include "core/scanning/domain/scanner_input.h"

#include <QObject>

#include <memory>

namespace tavrin {
class ServiceLocator;
class TimerFactory;
} // namespace tavrin

namespace tavrin::scanning {

// The scanner service of a handheld with a built-in scanner. This system registers none; a
// build for such a device would.
class SunmiScannerService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual void startScan() = 0;
    virtual void stopScan() = 0;

Q_SIGNALS:
    void scanned(const QString& code);
};

// The built-in scanner as a scan source: results come from the service while running; arming
// starts a triggered scan that ends by itself after `kTriggerMs` unless a code arrives first.
class SunmiScannerAdapter final : public ScannerInputAdapter, public SoftwareTriggerableAdapter {
    Q_OBJECT
public:
    static constexpr int kTriggerMs = 5000;

    SunmiScannerAdapter(std::shared_ptr<SunmiScannerService> service, const Clock& clock, TimerFactory& timers,
                        QObject* parent = nullptr);
    ~SunmiScannerAdapter() override;
    // None when the locator has no device scanner service.
    [[nodiscard]] static std::unique_ptr<SunmiScannerAdapter> tryCreate(ServiceLocator& sl, const Clock& clock,
                                                                         TimerFactory& timers);

    [[nodiscard]] ScannerSource source() const override { return ScannerSource::builtIn; }
    [[nodiscard]] bool isViewManaged() const override { return false; }
    void dispose() override;

    void armSoftwareTrigger() override;
    void disarmSoftwareTrigger() override;
    [[nodiscard]] bool isArmed() const { return m_armed; }
    [[nodiscard]] bool triggerPending() const;

protected:
    Result<void> onStart() override;
    void onStop() override;

private:
    std::shared_ptr<SunmiScannerService> m_service;
    std::unique_ptr<Timer> m_trigger;
    QMetaObject::Connection m_results;
    bool m_armed = false;
};

} // namespace tavrin::scanning
