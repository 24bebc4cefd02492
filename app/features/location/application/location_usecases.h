#pragma once

#include "features/location/domain/repositories/location_repository.h"

#include <memory>

namespace tavrin::location {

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
    QCoro::Task<Result<LocationSetEntity>> operator()(SetLocationParams p) { return m_r->setLocation(std::move(p)); }

private:
    std::shared_ptr<LocationRepository> m_r;
};

class RenameDeviceUseCase {
public:
    explicit RenameDeviceUseCase(std::shared_ptr<LocationRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<RenameDeviceEntity>> operator()(QString name) { return m_r->renameDevice(std::move(name)); }

private:
    std::shared_ptr<LocationRepository> m_r;
};

// The current device has no backend call yet: it answers at once with no device and leaves the
// repository alone.
class GetCurrentDeviceUsecase {
public:
    explicit GetCurrentDeviceUsecase(std::shared_ptr<LocationRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<std::optional<Device>>> operator()(GetCurrentDeviceParams /*params*/)
    {
        co_return Result<std::optional<Device>>(std::optional<Device>{});
    }

private:
    std::shared_ptr<LocationRepository> m_r;
};

// The use cases the binding container calls, each the locator's one instance.
struct LocationUseCases {
    std::shared_ptr<GetLocationListUseCase> getLocations;
    std::shared_ptr<GetDevicesUsecase> getDevices;
    std::shared_ptr<SetLocationUseCase> setLocation;
    std::shared_ptr<CheckDeviceNameUseCase> checkName;
    std::shared_ptr<RenameDeviceUseCase> rename;
};

} // namespace tavrin::location
