/*
 * Builds the version report and posts it. updateVersion() asks both sources afresh on each call
 * and passes what they give to requestFor(), which needs no instance and picks the token and body.
 */
#include "features/landing/data/datasources/landing_data_source.h"

#include "features/landing/domain/entities/update_version_params.h"

namespace tavrin::landing {

LandingDataSourceImpl::LandingDataSourceImpl(std::shared_ptr<net::DioDelegate> api, SnapshotSource snapshot,
                                             VersionSource version)
    : m_api(std::move(api)), m_snapshot(std::move(snapshot)), m_version(std::move(version))
{
}

net::RequestOptions LandingDataSourceImpl::requestFor(const session::AppSessionSnapshot* snapshot, const QString& version)
{
    net::RequestOptions o;
    const auto mode = snapshot ? snapshot->deviceMode : DeviceMode::unClaimed;
    o.useLocationToken = mode == DeviceMode::store || mode == DeviceMode::locationPersonal;
    o.body = UpdateVersionParams{}.toJson(version, snapshot);
    return o;
}

QCoro::Task<Result<ApiResponse>> LandingDataSourceImpl::updateVersion()
{
    // The local keeps the snapshot alive while requestFor() reads it through the raw pointer;
    // without a source it is null, which counts as unclaimed.
    const session::SnapshotPtr snapshot = m_snapshot ? m_snapshot() : nullptr;
    net::RequestOptions options = requestFor(snapshot.get(), m_version ? m_version() : QString());
    auto answer = co_await m_api->postRequest<ApiResponse>(net::ApiRoute::version_update, std::move(options));
    co_return answer;
}

} // namespace tavrin::landing
