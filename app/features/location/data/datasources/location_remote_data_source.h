#pragma once

#include "core/app_session/domain/session_token_link.h"
#include "core/networking/dio_delegate.h"
#include "features/location/data/models/location_models.h"

#include <functional>
#include <memory>

namespace tavrin::location {

using session::SessionTokenLink;

class LocationDataSource {
public:
    virtual ~LocationDataSource() = default;
    virtual QCoro::Task<Result<locations::LocationResponse>> getLocationList(PageRequest page, QString tenant) = 0;
    virtual QCoro::Task<Result<locations::LocationDevicesResponse>>
    getLocationDevices(PageRequest page, std::optional<QString> adminToken, qint64 locationId, QString tenant) = 0;
    virtual QCoro::Task<Result<locations::CheckDeviceNameResponse>> checkDeviceName(CheckDeviceNameParams params) = 0;
    virtual QCoro::Task<Result<locations::LocationSetResponse>> setLocation(SetLocationParams params) = 0;
    virtual QCoro::Task<Result<locations::RenameDeviceResponse>> renameDevice(QString deviceName) = 0;
};

// Every call names its tenant and leaves "location_id" out, except the rename, which goes with
// the location token and the client's usual fields.
class LocationRemoteDataSource final : public LocationDataSource {
public:
    using VersionSource = std::function<QString()>;
    LocationRemoteDataSource(std::shared_ptr<net::DioDelegate> api, std::shared_ptr<SessionTokenLink> tokens,
                             VersionSource appVersion);
    QCoro::Task<Result<locations::LocationResponse>> getLocationList(PageRequest page, QString tenant) override;
    QCoro::Task<Result<locations::LocationDevicesResponse>>
    getLocationDevices(PageRequest page, std::optional<QString> adminToken, qint64 locationId, QString tenant) override;
    QCoro::Task<Result<locations::CheckDeviceNameResponse>> checkDeviceName(CheckDeviceNameParams params) override;
    QCoro::Task<Result<locations::LocationSetResponse>> setLocation(SetLocationParams params) override;
    QCoro::Task<Result<locations::RenameDeviceResponse>> renameDevice(QString deviceName) override;

private:
    std::shared_ptr<net::DioDelegate> m_api;
    std::shared_ptr<SessionTokenLink> m_tokens;
    VersionSource m_appVersion;
};

} // namespace tavrin::location
