#pragma once

#include "features/employee_scanner/data/datasources/scanner_remote_data_source.h"
#include "features/employee_scanner/domain/repositories/employee_scanner_repository.h"

#include <memory>

namespace tavrin::employee_scanner {

// The signed address's own failure: an answer that is not an https address.
[[nodiscard]] Failure malformedSignedUrl();

class EmployeeScannerRepositoryImpl final : public EmployeeScannerRepository {
public:
    explicit EmployeeScannerRepositoryImpl(std::shared_ptr<ScannerDataSource> remote) : m_remote(std::move(remote)) {}
    QCoro::Task<Result<ScanEntry>> resolveScan(ResolveScanParams params) override;
    QCoro::Task<Result<QUrl>> actionUrl(CodeActionParams params) override;

private:
    std::shared_ptr<ScannerDataSource> m_remote;
};

} // namespace tavrin::employee_scanner
