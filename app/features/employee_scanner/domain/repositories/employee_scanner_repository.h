#pragma once

#include "core/failures/failure.h"
#include "features/employee_scanner/domain/entities/scan_entry.h"
#include "features/employee_scanner/domain/entities/scanner_params.h"

#include <qcoro/qcorotask.h>

#include <QUrl>

namespace tavrin::employee_scanner {

// The scanner's two backend calls; every error comes back as a Failure.
class EmployeeScannerRepository {
public:
    virtual ~EmployeeScannerRepository() = default;
    virtual QCoro::Task<Result<ScanEntry>> resolveScan(ResolveScanParams params) = 0;
    // A short-lived signed https address of the record; used for one page and never kept.
    virtual QCoro::Task<Result<QUrl>> actionUrl(CodeActionParams params) = 0;
};

} // namespace tavrin::employee_scanner
