#pragma once

#include "features/location/data/datasources/location_remote_data_source.h"
#include "features/location/domain/repositories/location_repository.h"

namespace tavrin::session {

class LocationRepositoryImpl final : public LocationRepository {
public:
    explicit LocationRepositoryImpl(std::shared_ptr<LocationDataSource> remote) : m_remote(std::move(remote)) {}
    QCoro::Task<Result<Paginated<SelectLocationEntity>>> getLocationList(PageRequest page, QString tenant) override;
    QCoro::Task<Result<Paginated<Device>>> getLocationDevices(PageRequest page, std::optional<QString> adminToken,
                                                              qint64 locationId, QString tenant) override;
    QCoro::Task<Result<ApiResponse>> checkDeviceName(CheckDeviceNameParams params) override;
    QCoro::Task<Result<locations::LocationSetResponse>> setLocation(SetLocationParams params) override;
    QCoro::Task<Result<locations::RenameDeviceResponse>> renameDevice(QString deviceName) override;

private:
    std::shared_ptr<LocationDataSource> m_remote;
};

// Use cases of the binding wizard; each forwards to the repository.
class GetLocationListUseCase {
public:
    explicit GetLocationListUseCase(std::shared_ptr<LocationRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<Paginated<SelectLocationEntity>>> operator()(PageRequest p, QString tenant)
    {
        return m_r->getLocationList(std::move(p), std::move(tenant));
    }

private:
    std::shared_ptr<LocationRepository> m_r;
};

class GetDevicesUsecase {
public:
    explicit GetDevicesUsecase(std::shared_ptr<LocationRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<Paginated<Device>>> operator()(PageRequest p, QString tenant, qint64 locationId,
                                                      std::optional<QString> adminToken = std::nullopt)
    {
        return m_r->getLocationDevices(std::move(p), std::move(adminToken), locationId, std::move(tenant));
    }

private:
    std::shared_ptr<LocationRepository> m_r;
};

class CheckDeviceNameUseCase {
public:
    explicit CheckDeviceNameUseCase(std::shared_ptr<LocationRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<ApiResponse>> operator()(CheckDeviceNameParams p) { return m_r->checkDeviceName(std::move(p)); }

private:
    std::shared_ptr<LocationRepository> m_r;
};

class SetLocationUseCase {
public:
    explicit SetLocationUseCase(std::shared_ptr<LocationRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<locations::LocationSetResponse>> operator()(SetLocationParams p) { return m_r->setLocation(std::move(p)); }

private:
    std::shared_ptr<LocationRepository> m_r;
};

class RenameDeviceUseCase {
public:
    explicit RenameDeviceUseCase(std::shared_ptr<LocationRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<locations::RenameDeviceResponse>> operator()(QString name) { return m_r->renameDevice(std::move(name)); }

private:
    std::shared_ptr<LocationRepository> m_r;
};

} // namespace tavrin::session
