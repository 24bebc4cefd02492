#pragma once

#include "core/failures/failure.h"
#include "core/networking/dio_delegate.h"
#include "features/employee_scanner/data/models/scan_entry_models.h"

#include <qcoro/qcorotask.h>

#include <QJsonObject>

#include <memory>

namespace tavrin::employee_scanner {

class ScannerDataSource {
public:
    virtual ~ScannerDataSource() = default;
    virtual QCoro::Task<Result<ScanEntryModel>> resolveScan(QJsonObject body) = 0;
    virtual QCoro::Task<Result<SignedUrlModel>> actionUrl(QJsonObject body) = 0;
};

class ScannerRemoteDataSource final : public ScannerDataSource {
public:
    explicit ScannerRemoteDataSource(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<ScanEntryModel>> resolveScan(QJsonObject body) override;
    QCoro::Task<Result<SignedUrlModel>> actionUrl(QJsonObject body) override;

private:
    std::shared_ptr<net::DioDelegate> m_api;
};

} // namespace tavrin::employee_scanner
