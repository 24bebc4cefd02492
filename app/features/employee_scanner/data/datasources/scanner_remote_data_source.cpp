#include "features/employee_scanner/data/datasources/scanner_remote_data_source.h"

namespace tavrin::employee_scanner {

QCoro::Task<Result<ScanEntryModel>> ScannerRemoteDataSource::resolveScan(QJsonObject body)
{
    net::RequestOptions o;
    o.body = std::move(body);
    return m_api->postRequest<ScanEntryModel>(net::ApiRoute::scanner_resolve, std::move(o));
}

QCoro::Task<Result<SignedUrlModel>> ScannerRemoteDataSource::actionUrl(QJsonObject body)
{
    net::RequestOptions o;
    o.body = std::move(body);
    return m_api->postRequest<SignedUrlModel>(net::ApiRoute::code_action_url, std::move(o));
}

} // namespace tavrin::employee_scanner
