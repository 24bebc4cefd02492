/*
 * Implements the location repository as coroutines that return a Result, with one shared data
 * source as the only state. Nothing is kept between calls, so what a call needs, such as the
 * tenant or the page, comes in as its parameters.
 */
#pragma once

#include "features/location/data/datasources/location_remote_data_source.h"
#include "features/location/domain/repositories/location_repository.h"

namespace tavrin::location {

class LocationRepositoryImpl final : public LocationRepository {
public:
    explicit LocationRepositoryImpl(std::shared_ptr<LocationDataSource> remote) : m_remote(std::move(remote)) {}
    QCoro::Task<Result<Paginated<SelectLocationEntity>>> getLocationList(PageRequest page, QString tenant) override;
    QCoro::Task<Result<Paginated<Device>>> getLocationDevices(PageRequest page, std::optional<QString> adminToken,
                                                              qint64 locationId, QString tenant) override;
    QCoro::Task<Result<ApiResponse>> checkDeviceName(CheckDeviceNameParams params) override;
    QCoro::Task<Result<LocationSetEntity>> setLocation(SetLocationParams params) override;
    QCoro::Task<Result<RenameDeviceEntity>> renameDevice(QString deviceName) override;

private:
    // Shared ownership keeps the data source alive for at least as long as this repository.
    std::shared_ptr<LocationDataSource> m_remote;
};

} // namespace tavrin::location
