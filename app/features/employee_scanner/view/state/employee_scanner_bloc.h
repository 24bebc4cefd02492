#pragma once

#include "core/state/bloc.h"
#include "core/time/clock.h"
#include "features/employee_scanner/application/scanner_use_cases.h"
#include "features/employee_scanner/data/prefs/scanner_prefs.h"
#include "features/employee_scanner/view/state/employee_scanner_event.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <QPointer>

#include <memory>

namespace tavrin::employee_scanner {

// The scanner page's container: resolves each scan the page's arbiter delivers into a feed of at
// most 20 cards, newest first, and keeps the arbiter locked while a scan resolves or while
// scanning is paused. One per page; the page owns the arbiter.
class EmployeeScannerBloc final : public Bloc<EmployeeScannerEvent, EmployeeScannerState> {
public:
    EmployeeScannerBloc(std::shared_ptr<ResolveScanUseCase> resolve, std::shared_ptr<ScannerPrefs> prefs,
                        std::shared_ptr<const Clock> clock);
    ~EmployeeScannerBloc() override;

    // Ends the scan subscription and the software trigger, then closes; never disposes the arbiter.
    void close();

private:
    using Emit = Emitter;
    QCoro::Task<> onScanDetected(const scanner_event::ScanDetected& e, Emit emit);
    QCoro::Task<> onRetryRequested(const scanner_event::RetryRequested& e, Emit emit);
    QCoro::Task<> onUpdateReviewedRecord(const scanner_event::UpdateReviewedRecord& e, Emit emit);
    QCoro::Task<> resolveInto(qint64 id, scanning::ScannerResult scan, bool continuous, Emit emit);
    void emitFailure(bool continuous, Failure failure, qint64 id, ScanFailureKind kind, const scanning::ScannerResult& scan,
                     const Emit& emit);
    void onStarted(const scanner_event::Started& e, const Emit& emit);
    void syncTrigger(const EmployeeScannerState& s);
    void persist(TypedEntry<bool>& entry, bool value);
    void lock();
    void unlock();

    std::shared_ptr<ResolveScanUseCase> m_resolve;
    std::shared_ptr<ScannerPrefs> m_prefs;
    std::shared_ptr<const Clock> m_clock;
    QPointer<scanning::ScanArbiter> m_arbiter;
    QMetaObject::Connection m_scans;
    qint64 m_nextId = 0;
};

} // namespace tavrin::employee_scanner
