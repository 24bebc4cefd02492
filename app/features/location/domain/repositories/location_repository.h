/*
 * Declares the asynchronous operations the location feature needs, so callers depend on this
 * interface and not on a data source. Outcomes come back as a Result that holds either the value
 * or a failure.
 */
#pragma once

#include "core/failures/api_response.h"
#include "core/state/request/paged_async.h"
#include "features/location/domain/entities/location_binding.h"
#include "features/location/domain/entities/location_entity.h"

namespace tavrin::location {

class LocationRepository {
public:
    // Virtual, so deleting an implementation through a pointer to this interface also runs its own
    // destructor.
    virtual ~LocationRepository() = default;
    virtual QCoro::Task<Result<Paginated<SelectLocationEntity>>> getLocationList(PageRequest page, QString tenant) = 0;
    virtual QCoro::Task<Result<Paginated<Device>>> getLocationDevices(PageRequest page, std::optional<QString> adminToken,
                                                                      qint64 locationId, QString tenant) = 0;
    // A taken name is a failure (status 422) carrying the backend's message.
    virtual QCoro::Task<Result<ApiResponse>> checkDeviceName(CheckDeviceNameParams params) = 0;
    virtual QCoro::Task<Result<LocationSetEntity>> setLocation(SetLocationParams params) = 0;
    virtual QCoro::Task<Result<RenameDeviceEntity>> renameDevice(QString deviceName) = 0;
};

} // namespace tavrin::location
