#pragma once

#include "features/employee_scanner/domain/repositories/employee_scanner_repository.h"

#include <memory>

namespace tavrin::employee_scanner {

class ResolveScanUseCase {
public:
    explicit ResolveScanUseCase(std::shared_ptr<EmployeeScannerRepository> repo) : m_repo(std::move(repo)) {}
    virtual ~ResolveScanUseCase() = default;
    virtual QCoro::Task<Result<ScanEntry>> call(ResolveScanParams params) { return m_repo->resolveScan(std::move(params)); }

private:
    std::shared_ptr<EmployeeScannerRepository> m_repo;
};

class CodeActionUrlUseCase {
public:
    explicit CodeActionUrlUseCase(std::shared_ptr<EmployeeScannerRepository> repo) : m_repo(std::move(repo)) {}
    virtual ~CodeActionUrlUseCase() = default;
    virtual QCoro::Task<Result<QUrl>> call(CodeActionParams params) { return m_repo->actionUrl(std::move(params)); }

private:
    std::shared_ptr<EmployeeScannerRepository> m_repo;
};

} // namespace tavrin::employee_scanner
