/*
 * Supplies the till with what it needs from the session, the sync layer and the logo cache.
 * Session data is copied into a fresh context at each call, so a sale sees the tenant and location
 * of that moment. Sales and customers go through SyncSaleWriter, which maps between the till's
 * types and the sync repositories' rows. The sync actions pass straight to the engine, and the
 * locator must outlive the functions that point to it.
 */
#include "app/composition/point_of_sale_composition.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/helpers/image_cache_managers.h"
#include "features/point_of_sale/data/mappers/pos_mappers.h"
#include "features/point_of_sale/data/mappers/pos_order_mappers.h"
#include "features/sync/application/sync_engine.h"
#include "features/sync/data/pos_order_repository.h"

#include <QFile>

namespace tavrin::composition {

namespace {

// Lets the till tell a missing value from a present one: empty text becomes nullopt, other text is
// kept unchanged.
std::optional<QString> nonEmpty(const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); }

// The sync layer's writers under the point of sale's port.
class SyncSaleWriter final : public pos::LocalSaleWriter {
public:
    SyncSaleWriter(std::shared_ptr<sync::PosOrderRepository> orders, std::shared_ptr<sync::CustomerRepository> customers)
        : m_orders(std::move(orders)), m_customers(std::move(customers))
    {
    }
    QCoro::Task<Result<qint64>> createOrder(pos::CreateOrderParams sale, QDateTime soldAt) override
    {
        // Order, line and tender rows come from the same sale and the same soldAt, so their times
        // agree. They are built before the repository is called, and its task is returned directly
        // without a coroutine of its own.
        return m_orders->createOrder(pos::SaleToRows::orderRow(sale, soldAt), pos::SaleToRows::lineRows(sale, soldAt),
                                     pos::SaleToRows::tenderRows(sale, soldAt));
    }
    QCoro::Task<Result<pos::PosCustomerEntity>> createCustomer(std::optional<QString> email, QString firstName,
                                                               QString lastName, QString phoneNumber) override
    {
        auto stored = co_await m_orders->createCustomer(std::move(email), std::move(firstName), std::move(lastName),
                                                        std::move(phoneNumber));
        // The repository's error goes on unchanged; only a stored customer is mapped to the till's
        // entity.
        if (!stored)
            co_return fail(stored.error());
        co_return pos::CustomerToPosEntity::toEntity(*stored);
    }
    QCoro::Task<Result<QJsonArray>> searchCustomersRemote(QString text) override
    {
        return m_customers->searchCustomersRemote(std::move(text));
    }

private:
    std::shared_ptr<sync::PosOrderRepository> m_orders;
    std::shared_ptr<sync::CustomerRepository> m_customers;
};

QCoro::Task<std::optional<QByteArray>> tenantLogo(QString url)
{
    auto fileTask = TenantLogoCacheManager::instance().getFile(url);
    const std::optional<QString> path = co_await std::move(fileTask);
    if (!path)
        co_return std::nullopt;
    QFile file(*path);
    // A logo that is not cached or cannot be opened gives nullopt, so the caller sees one kind of
    // absence. A file that opens but is empty gives an empty byte array instead.
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    co_return file.readAll();
}

} // namespace

pos::PosCollaborators pointOfSaleCollaborators(ServiceLocator& sl)
{
    pos::PosCollaborators c;
    c.session = [locator = &sl]() {
        pos::PosSessionContext context;
        const auto snapshot = locator->get<session::AppSessionBloc>()->snapshot();
        // Without a session the context stays at its defaults. Tenant and location are tested
        // separately below, so a tenant with no bound location still fills the company fields.
        if (!snapshot)
            return context;
        if (const auto& t = snapshot->activeTenant) {
            context.companyNameAr = nonEmpty(t->companyNameAr);
            context.companyNameEn = nonEmpty(t->companyNameEn);
            context.vatNumber = t->vatNumber;
            context.commercialRegistration = t->commercialRegistration;
            context.logoSquarePath = nonEmpty(t->logoSquarePath);
        }
        if (const auto& l = snapshot->boundLocation) {
            context.locationAddress = l->addressText;
            context.locationTelephone = l->telephone;
            context.locationStoreCode = l->storeCode;
            context.locationCode = l->code;
            context.locationNameEn = l->nameEn;
        }
        context.userName = nonEmpty(snapshot->user.name);
        context.deviceName = snapshot->deviceName;
        context.deviceId = snapshot->deviceId;
        context.deviceUuid = nonEmpty(snapshot->deviceUuid);
        return context;
    };
    // Each call makes a new writer, but the writer keeps no state beyond the two repositories it
    // gets from the locator. It uses the locator passed in, not the one captured by the other
    // functions.
    c.saleWriter = [](ServiceLocator& s) -> std::shared_ptr<pos::LocalSaleWriter> {
        return std::make_shared<SyncSaleWriter>(s.get<sync::PosOrderRepository>(), s.get<sync::CustomerRepository>());
    };
    c.logo = [](QString url) { return tenantLogo(std::move(url)); };
    // The engine is resolved at each call: the till's screens do not build it.
    c.sync.reloadAll = [locator = &sl]() { return locator->get<sync::SyncEngine>()->reloadAll(); };
    // The push is started and its result dropped: the till does not wait for it and learns of no
    // failure here. reloadAll, in contrast, hands its result back to the caller.
    c.sync.triggerPush = [locator = &sl] {
        auto push = locator->get<sync::SyncEngine>()->triggerPush();
        Q_UNUSED(push);
    };
    c.sync.sendRefusedAgain = [locator = &sl] {
        auto send = locator->get<sync::SyncEngine>()->sendRefusedAgain();
        Q_UNUSED(send);
    };
    return c;
}

} // namespace tavrin::composition
