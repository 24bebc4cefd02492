#include "features/location/data/datasources/location_remote_data_source.h"

namespace tavrin::location {

using net::ApiRoute;

namespace {
net::RequestOptions tenantCall(const QString& tenant, const std::optional<QString>& adminToken)
{
    net::RequestOptions o;
    o.tenantOverride = tenant;
    o.injectLocationId = false;
    return o.withPat(adminToken);
}
} // namespace

LocationRemoteDataSource::LocationRemoteDataSource(std::shared_ptr<net::DioDelegate> api,
                                                   std::shared_ptr<SessionTokenLink> tokens, VersionSource appVersion)
    : m_api(std::move(api)), m_tokens(std::move(tokens)), m_appVersion(std::move(appVersion))
{
}

QCoro::Task<Result<locations::LocationResponse>> LocationRemoteDataSource::getLocationList(PageRequest page, QString tenant)
{
    return m_api->getPaged<locations::LocationResponse>(ApiRoute::location_list, page, tenantCall(tenant, std::nullopt));
}

QCoro::Task<Result<locations::LocationDevicesResponse>>
LocationRemoteDataSource::getLocationDevices(PageRequest page, std::optional<QString> adminToken, qint64 locationId, QString tenant)
{
    QJsonObject filters = page.filters;
    filters.insert(QLatin1String("location_id"), locationId);
    auto answer = co_await m_api->getPaged<locations::LocationDevicesResponse>(ApiRoute::location_devices, page.copyWith(filters),
                                                                              tenantCall(tenant, adminToken));
    if (answer)
        co_await m_tokens->hydrateTokensFromStorage();
    co_return answer;
}

QCoro::Task<Result<locations::CheckDeviceNameResponse>> LocationRemoteDataSource::checkDeviceName(CheckDeviceNameParams params)
{
    net::RequestOptions o = tenantCall(params.tenant, params.adminToken);
    o.queryParams = checkDeviceNameQuery(params);
    return m_api->getRequest<locations::CheckDeviceNameResponse>(ApiRoute::check_device_name, std::move(o));
}

QCoro::Task<Result<locations::LocationSetResponse>> LocationRemoteDataSource::setLocation(SetLocationParams params)
{
    net::RequestOptions o = tenantCall(params.tenant, params.adminToken);
    o.body = setLocationBody(params, m_appVersion ? m_appVersion() : QString());
    auto answer = co_await m_api->postRequest<locations::LocationSetResponse>(ApiRoute::set_location, std::move(o));
    if (answer)
        co_await m_tokens->hydrateTokensFromStorage();
    co_return answer;
}

QCoro::Task<Result<locations::RenameDeviceResponse>> LocationRemoteDataSource::renameDevice(QString deviceName)
{
    net::RequestOptions o;
    o.useLocationToken = true;
    o.body = QJsonObject{{"device_name", deviceName}};
    auto answer = co_await m_api->postRequest<locations::RenameDeviceResponse>(ApiRoute::device_name_change, std::move(o));
    if (answer)
        co_await m_tokens->hydrateTokensFromStorage();
    co_return answer;
}

} // namespace tavrin::location
