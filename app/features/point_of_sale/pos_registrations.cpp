/*
 * Tells the service locator how to build the till's data sources, repositories, use cases,
 * services and blocs. registerPointOfSale runs three groups of registrations and copies the app's
 * callbacks from PosCollaborators into the factories that need them. Each factory looks up its
 * dependencies when it runs, so types such as the database, clock and timers must be obtainable
 * from the locator by then. PosOrdersBloc is where the parts meet: the scanner, the finished sale
 * and the card terminal send it events, and the session gate reads its state.
 */
#include "features/point_of_sale/pos_registrations.h"

#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "core/time/clock.h"
#include "core/time/trusted_time_service.h"
#include "features/point_of_sale/application/create_order_use_case.h"
#include "features/point_of_sale/application/finalize_sale_use_case.h"
#include "features/point_of_sale/application/pos_customer_use_case.h"
#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/data/datasources/close_session_data_source.h"
#include "features/point_of_sale/data/datasources/stored_sale_sources.h"
#include "features/point_of_sale/data/datasources/stored_shift_report_source.h"
#include "features/point_of_sale/data/datasources/pos_order_local_data_source.h"
#include "features/point_of_sale/data/datasources/pos_session_remote_data_source.h"
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"
#include "features/point_of_sale/data/repositories/pos_catalog_repository_impl.h"
#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"
#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"
#include "features/point_of_sale/domain/services/near_pay_service.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/state/pos_session_gate_bloc.h"

namespace tavrin::pos {

namespace {

// The callback holds the time service itself and not the locator, and it asks for the time afresh
// on every call.
std::function<QDateTime()> trustedNowOf(ServiceLocator& s)
{
    auto trusted = s.get<TrustedTimeService>();
    return [trusted] { return trusted->now(); };
}

// Keeps `keep` alive as long as the returned pointer to `object`.
template <class T, class... Keep>
std::shared_ptr<T> holding(T* object, Keep... keep)
{
    // The deleter carries copies of the kept pointers. It deletes the object first and releases
    // the copies afterwards, so the object's destructor can still use what it refers to. The
    // object must come from new and have no other owner.
    return std::shared_ptr<T>(object, [keep...](T* o) { delete o; });
}

// The catalogue is a single chain: database, data source, repository, use case, bloc. Asking for
// the bloc pulls in the rest through the nested lookups.
void registerCatalogue(ServiceLocator& sl)
{
    sl.registerLazySingleton<POSLocaleDataSource>([](ServiceLocator& s) {
        auto database = s.get<db::AppDatabase>();
        // The data source is given the database by dereferencing, which shares no ownership, so
        // holding ties the database's life to it. The same pattern serves the other objects built
        // this way below.
        return holding(new POSLocaleDataSource(*database), database);
    });
    // Registered under the interface, so users of the repository do not depend on the implementing
    // class.
    sl.registerLazySingleton<PosCatalogRepository>([](ServiceLocator& s) -> std::shared_ptr<PosCatalogRepository> {
        return std::make_shared<PosCatalogRepositoryImpl>(s.get<POSLocaleDataSource>());
    });
    sl.registerLazySingleton<WatchCatalogUseCase>(
        [](ServiceLocator& s) { return std::make_shared<WatchCatalogUseCase>(s.get<PosCatalogRepository>()); });
    sl.registerLazySingleton<PosCatalogBloc>(
        [](ServiceLocator& s) { return std::make_shared<PosCatalogBloc>(s.get<WatchCatalogUseCase>()); });
}

// The collaborators arrive by reference to a parameter of registerPointOfSale that is gone once it
// returns. Factories that run later must therefore capture copies of the callbacks, never c
// itself.
void registerOrders(ServiceLocator& sl, const PosCollaborators& c)
{
    sl.registerLazySingleton<PosOrdersBloc>([](ServiceLocator&) { return std::make_shared<PosOrdersBloc>(); });
    sl.registerLazySingleton<PosOrderLocalDataSource>([](ServiceLocator& s) {
        auto database = s.get<db::AppDatabase>();
        return holding(new PosOrderLocalDataSource(database->ordersDao(), *database, trustedNowOf(s)), database);
    });
    // The writer comes from the app's callback, which is called without a test for being empty, so
    // saleWriter must be set.
    sl.registerLazySingleton<LocalSaleWriter>([make = c.saleWriter](ServiceLocator& s) { return make(s); });
    sl.registerLazySingleton<PosOrderRepositoryContract>([](ServiceLocator& s) -> std::shared_ptr<PosOrderRepositoryContract> {
        return std::make_shared<PosOrderRepositoryImpl>(s.get<PosOrderLocalDataSource>(), s.get<LocalSaleWriter>(),
                                                        trustedNowOf(s));
    });
    sl.registerLazySingleton<CreateOrderUseCase>(
        [](ServiceLocator& s) { return std::make_shared<CreateOrderUseCase>(s.get<PosOrderRepositoryContract>()); });
    sl.registerLazySingleton<PosCustomerUseCase>(
        [](ServiceLocator& s) { return std::make_shared<PosCustomerUseCase>(s.get<PosOrderRepositoryContract>()); });
    sl.registerLazySingleton<PosCustomersBloc>([](ServiceLocator& s) {
        auto timers = s.get<TimerFactory>();
        return holding(new PosCustomersBloc(s.get<PosCustomerUseCase>(), *timers), timers);
    });
    sl.registerLazySingleton<PosScannerBloc>([](ServiceLocator& s) {
        auto orders = s.get<PosOrdersBloc>();
        auto clock = s.get<Clock>();
        // A scanned item reaches the cart as an event to the same PosOrdersBloc that the rest of
        // the till uses. The callback shares ownership of that bloc, so it stays valid for as long
        // as it is held.
        auto addToCart = [orders](const PosItemEntity& item, int quantity) {
            orders->add(orders_event::AddItem{item, quantity});
        };
        return holding(new PosScannerBloc(addToCart, s.get<WatchCatalogUseCase>(), *clock), clock);
    });
    sl.registerLazySingleton<ReferenceNumberGenerator>([session = c.session](ServiceLocator& s) {
        // The generator calls this for each prefix it makes, so a change of location or device
        // registration shows in the next reference. Without a session callback the identity is
        // empty, and the prefix falls back to yyyyMMdd-POS- and the file code, with no device
        // group.
        auto identity = [session]() -> TillIdentity {
            if (!session)
                return {};
            const PosSessionContext context = session();
            return TillIdentity{context.locationCode, context.deviceId, context.deviceUuid};
        };
        return std::make_shared<ReferenceNumberGenerator>(trustedNowOf(s), identity);
    });
    sl.registerLazySingleton<StoredReferenceSequence>([](ServiceLocator& s) {
        auto database = s.get<db::AppDatabase>();
        return holding(new StoredReferenceSequence(*database, s.get<ReferenceNumberGenerator>()), database);
    });
    sl.registerLazySingleton<ReceiptPdfService>([](ServiceLocator&) { return std::make_shared<ReceiptPdfService>(); });
    sl.registerLazySingleton<FinalizeSaleUseCase>([session = c.session](ServiceLocator& s) {
        auto database = s.get<db::AppDatabase>();
        auto orders = s.get<PosOrdersBloc>();
        // Reports a written sale back to the order tab it came from, again as an event to the
        // shared bloc.
        auto written = [orders](int tabId, WrittenSale sale) { orders->add(orders_event::OrderWritten{tabId, std::move(sale)}); };
        // The session source and the renderer are not registered: they are made for this use case
        // and handed over to it.
        auto sessions = holding(new StoredSaleSessionSource(*database), database);
        auto receipts = std::make_shared<OffThreadReceiptRenderer>(s.get<ReceiptPdfService>());
        return std::make_shared<FinalizeSaleUseCase>(std::move(sessions), s.get<CreateOrderUseCase>(),
                                                     s.get<StoredReferenceSequence>(), std::move(receipts), session,
                                                     trustedNowOf(s), written);
    });
}

void registerSessionAndTerminal(ServiceLocator& sl, const PosCollaborators& c)
{
    sl.registerLazySingleton<PosSessionRemoteDataSource>(
        [](ServiceLocator& s) { return std::make_shared<PosSessionRemoteDataSource>(s.get<net::DioDelegate>()); });
    // One per request: each close-session flow follows its own gate.
    sl.registerFactory<PosSessionGateBloc>([](ServiceLocator& s) {
        auto database = s.get<db::AppDatabase>();
        auto orders = s.get<PosOrdersBloc>();
        // Reads the orders' state at the time of the call, so a gate made earlier still sees a
        // card payment opened since.
        auto openCard = [orders] { return orders->state().hasOpenCardPayment(); };
        return holding(new PosSessionGateBloc(s.get<PosSessionRemoteDataSource>(), *database, openCard), database);
    });
    sl.registerLazySingleton<LoadCloseSessionDataUseCase>([](ServiceLocator& s) {
        auto database = s.get<db::AppDatabase>();
        // The source uses both the local database and the remote session source; only the database
        // is passed by reference and needs holding.
        auto source = holding(new CloseSessionDataSource(*database, s.get<PosSessionRemoteDataSource>()), database);
        return std::make_shared<LoadCloseSessionDataUseCase>(std::move(source));
    });
    sl.registerLazySingleton<XReportPdfService>([](ServiceLocator&) { return std::make_shared<XReportPdfService>(); });
    // Session and logo are copied into the factory, since the collaborators do not outlive
    // registration.
    sl.registerLazySingleton<BuildShiftReportUseCase>([session = c.session, logo = c.logo](ServiceLocator& s) {
        auto database = s.get<db::AppDatabase>();
        auto report = holding(new StoredShiftReportSource(*database, s.get<XReportPdfService>()), database);
        return std::make_shared<BuildShiftReportUseCase>(std::move(report), session, logo, trustedNowOf(s));
    });
    // The choice of terminal is made here. NearPayServiceImpl reports failure from both initialize
    // and setup, so NearPayBloc has to cope with a terminal that never connects.
    sl.registerLazySingleton<NearPayServiceContract>(
        [](ServiceLocator&) -> std::shared_ptr<NearPayServiceContract> { return std::make_shared<NearPayServiceImpl>(); });
    sl.registerLazySingleton<NearPayBloc>([](ServiceLocator& s) {
        auto orders = s.get<PosOrdersBloc>();
        auto timers = s.get<TimerFactory>();
        // The terminal's progress reaches the tender through the orders bloc, matched by the
        // tender's id. The four empty values leave the event's remaining fields at their defaults.
        auto setStatus = [orders](const QString& tenderId, TenderStatus status) {
            orders->add(orders_event::UpdateTenderStatus{tenderId, status, {}, {}, {}, {}});
        };
        return holding(new NearPayBloc(s.get<NearPayServiceContract>(), setStatus, *timers), timers);
    });
}

} // namespace

// The three groups may refer to one another's types, as the terminal does to PosOrdersBloc,
// because those lookups sit inside the factories and not in the registration itself.
void registerPointOfSale(ServiceLocator& sl, PosCollaborators collaborators)
{
    registerCatalogue(sl);
    registerOrders(sl, collaborators);
    registerSessionAndTerminal(sl, collaborators);
    // The app session as the till reads it, for screens that build receipts again.
    sl.registerLazySingleton<PosSessionContextSource>(
        [session = collaborators.session](ServiceLocator&) { return std::make_shared<PosSessionContextSource>(session); });
    // Unlike the lazy entries, this object is built at once, with its own copy of the sync
    // callbacks.
    sl.registerSingleton<PosSyncActions>(std::make_shared<PosSyncActions>(collaborators.sync));
}

} // namespace tavrin::pos
