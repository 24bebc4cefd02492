#include "features/location/data/datasources/location_remote_data_source.h"

namespace tavrin::session {

namespace {
SessionRequest tenantCall(const char* route, const QString& tenant, const std::optional<QString>& adminToken)
{
    SessionRequest r;
    r.routeKey = QString::fromLatin1(route);
    r.tenantOverride = tenant;
    r.injectLocationId = false;
    r.patToken = adminToken;
    return r;
}

SessionRequest pagedCall(const char* route, const PageRequest& page, const QString& tenant, const std::optional<QString>& admin)
{
    SessionRequest r = tenantCall(route, tenant, admin);
    if (page.url) {
        r.url = page.url;
        r.query = page.commonQuery();
    } else {
        r.query = page.toQuery();
    }
    return r;
}
} // namespace

LocationRemoteDataSource::LocationRemoteDataSource(std::shared_ptr<SessionRestClient> client,
                                                   std::shared_ptr<SessionTokenLink> tokens, VersionSource appVersion)
    : m_client(std::move(client)), m_tokens(std::move(tokens)), m_appVersion(std::move(appVersion))
{
}

QCoro::Task<locations::LocationResponse> LocationRemoteDataSource::getLocationList(PageRequest page, QString tenant)
{
    SessionRequest request = pagedCall("location_list", page, tenant, std::nullopt);
    const QJsonValue body = co_await m_client->get(std::move(request));
    co_return locations::LocationResponse::fromMap(body);
}

QCoro::Task<locations::LocationDevicesResponse>
LocationRemoteDataSource::getLocationDevices(PageRequest page, std::optional<QString> adminToken, qint64 locationId, QString tenant)
{
    QJsonObject filters = page.filters;
    filters.insert(QLatin1String("location_id"), locationId);
    const PageRequest withLocation = page.withFilters(filters);
    SessionRequest request = pagedCall("location_devices", withLocation, tenant, adminToken);
    const QJsonValue body = co_await m_client->get(std::move(request));
    co_await m_tokens->hydrateTokensFromStorage();
    co_return locations::LocationDevicesResponse::fromMap(body);
}

QCoro::Task<locations::CheckDeviceNameResponse> LocationRemoteDataSource::checkDeviceName(CheckDeviceNameParams params)
{
    SessionRequest request = tenantCall("check_device_name", params.tenant, params.adminToken);
    request.query = params.toQuery();
    const QJsonValue body = co_await m_client->get(std::move(request));
    co_return locations::CheckDeviceNameResponse::fromMap(body);
}

QCoro::Task<locations::LocationSetResponse> LocationRemoteDataSource::setLocation(SetLocationParams params)
{
    SessionRequest request = tenantCall("set_location", params.tenant, params.adminToken);
    request.body = params.toJson(m_appVersion ? m_appVersion() : QString());
    const QJsonValue body = co_await m_client->post(std::move(request));
    co_await m_tokens->hydrateTokensFromStorage();
    co_return locations::LocationSetResponse::fromMap(body);
}

QCoro::Task<locations::RenameDeviceResponse> LocationRemoteDataSource::renameDevice(QString deviceName)
{
    SessionRequest request;
    request.routeKey = QStringLiteral("device_name_change");
    request.useLocationToken = true;
    request.body = QJsonObject{{"device_name", deviceName}};
    const QJsonValue body = co_await m_client->post(std::move(request));
    co_await m_tokens->hydrateTokensFromStorage();
    co_return locations::RenameDeviceResponse::fromMap(body);
}

} // namespace tavrin::session
