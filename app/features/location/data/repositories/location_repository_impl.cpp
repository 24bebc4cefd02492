#include "features/location/data/repositories/location_repository_impl.h"

#include "features/authenticate/data/repositories/auth_repository_impl.h"

namespace tavrin::session {

namespace {
Failure locationFailure(const RestClientException& e, FailureIcon otherIcon)
{
    Failure f = failureFromException(e);
    if (e.kind() != RestClientException::Kind::Connection)
        f.icon = otherIcon;
    return f;
}
} // namespace

// Answers that do not decode become the server-error failure here too, so the wizard never
// stays in "submitting".
#define TAVRIN_LOCATION_CATCH(icon)                                                                                    \
    catch (const RestClientException& e) { co_return fail(locationFailure(e, icon)); }                                 \
    catch (const DecodeError& e) { co_return fail(undecodableAnswerFailure(e.message())); }

QCoro::Task<Result<Paginated<SelectLocationEntity>>> LocationRepositoryImpl::getLocationList(PageRequest page, QString tenant)
{
    try {
        const locations::LocationResponse answer = co_await m_remote->getLocationList(std::move(page), std::move(tenant));
        Paginated<SelectLocationEntity> out;
        out.items = answer.locations;
        out.meta = answer.pagination;
        co_return out;
    }
    TAVRIN_LOCATION_CATCH(FailureIcon::Error)
}

QCoro::Task<Result<Paginated<Device>>> LocationRepositoryImpl::getLocationDevices(PageRequest page, std::optional<QString> adminToken,
                                                                                  qint64 locationId, QString tenant)
{
    try {
        const locations::LocationDevicesResponse answer =
            co_await m_remote->getLocationDevices(std::move(page), std::move(adminToken), locationId, std::move(tenant));
        Paginated<Device> out;
        for (const auto& d : answer.locationDevices)
            out.items.push_back(d.toEntity());
        out.meta = answer.pagination;
        co_return out;
    }
    TAVRIN_LOCATION_CATCH(FailureIcon::ErrorOutline)
}

QCoro::Task<Result<ApiResponse>> LocationRepositoryImpl::checkDeviceName(CheckDeviceNameParams params)
{
    try {
        const locations::CheckDeviceNameResponse answer = co_await m_remote->checkDeviceName(std::move(params));
        const L10nText message{answer.message.value(QLatin1String("en")).toString(),
                               answer.message.value(QLatin1String("ar")).toString()};
        if (answer.isAvailable())
            co_return ApiResponse{message};
        // A taken name reaches the caller like any backend refusal.
        co_return fail(Failure{RestClientException::customBackend(message, 422, answer.message), std::nullopt,
                               FailureIcon::ErrorOutline, answer.message});
    }
    TAVRIN_LOCATION_CATCH(FailureIcon::ErrorOutline)
}

QCoro::Task<Result<locations::LocationSetResponse>> LocationRepositoryImpl::setLocation(SetLocationParams params)
{
    try {
        const locations::LocationSetResponse answer = co_await m_remote->setLocation(std::move(params));
        co_return answer;
    }
    TAVRIN_LOCATION_CATCH(FailureIcon::ErrorOutline)
}

QCoro::Task<Result<locations::RenameDeviceResponse>> LocationRepositoryImpl::renameDevice(QString deviceName)
{
    try {
        const locations::RenameDeviceResponse answer = co_await m_remote->renameDevice(std::move(deviceName));
        co_return answer;
    }
    TAVRIN_LOCATION_CATCH(FailureIcon::ErrorOutline)
}

#undef TAVRIN_LOCATION_CATCH

} // namespace tavrin::session
