#include "features/location/data/repositories/location_repository_impl.h"

namespace tavrin::location {

namespace {
// The location list shows backend refusals with the error icon; connection failures keep the
// network-check icon and undecodable answers the error-outline one.
Failure withListIcon(Failure f)
{
    const auto kind = f.exception.kind();
    if (kind != RestClientException::Kind::Connection && kind != RestClientException::Kind::WrongResponseType)
        f.icon = FailureIcon::Error;
    return f;
}
} // namespace

QCoro::Task<Result<Paginated<SelectLocationEntity>>> LocationRepositoryImpl::getLocationList(PageRequest page, QString tenant)
{
    const auto answer = co_await m_remote->getLocationList(std::move(page), std::move(tenant));
    if (!answer)
        co_return fail(withListIcon(answer.error()));
    Paginated<SelectLocationEntity> out;
    out.items = QList<SelectLocationEntity>(answer->locations.begin(), answer->locations.end());
    out.meta = std::make_shared<const net::PaginationModel>(answer->pagination);
    co_return out;
}

QCoro::Task<Result<Paginated<Device>>> LocationRepositoryImpl::getLocationDevices(PageRequest page, std::optional<QString> adminToken,
                                                                                  qint64 locationId, QString tenant)
{
    const auto answer =
        co_await m_remote->getLocationDevices(std::move(page), std::move(adminToken), locationId, std::move(tenant));
    if (!answer)
        co_return fail(answer.error());
    Paginated<Device> out;
    for (const auto& d : answer->locationDevices)
        out.items.push_back(d.toEntity());
    out.meta = std::make_shared<const net::PaginationModel>(answer->pagination);
    co_return out;
}

QCoro::Task<Result<ApiResponse>> LocationRepositoryImpl::checkDeviceName(CheckDeviceNameParams params)
{
    const auto answer = co_await m_remote->checkDeviceName(std::move(params));
    if (!answer)
        co_return fail(answer.error());
    const L10nText message{answer->message.value(QLatin1String("en")).toString(),
                           answer->message.value(QLatin1String("ar")).toString()};
    if (answer->isAvailable())
        co_return ApiResponse{message};
    // A taken name reaches the caller like any backend refusal.
    co_return fail(Failure::ofRemoteCall(RestClientException::customBackend(message, 422, answer->message)));
}

QCoro::Task<Result<LocationSetEntity>> LocationRepositoryImpl::setLocation(SetLocationParams params)
{
    const auto answer = co_await m_remote->setLocation(std::move(params));
    if (!answer)
        co_return fail(answer.error());
    co_return answer->toEntity();
}

QCoro::Task<Result<RenameDeviceEntity>> LocationRepositoryImpl::renameDevice(QString deviceName)
{
    const auto answer = co_await m_remote->renameDevice(std::move(deviceName));
    if (!answer)
        co_return fail(answer.error());
    co_return answer->toEntity();
}

} // namespace tavrin::location
