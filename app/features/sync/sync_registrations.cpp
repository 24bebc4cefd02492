/*
 * Registers the sync objects as lazily built singletons and hooks the realtime router up to them.
 * Several of these classes take plain references or raw pointers, so their shared pointers get
 * deleters that capture the owners and keep them alive. registerSync mostly stores factories, but
 * it resolves the realtime targets at once, so those must be registered before it for the hook to
 * be set. startSessionGate comes after it and builds the gate, and with it the engine.
 */
#include "features/sync/sync_registrations.h"

#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/networking/dio_delegate.h"
#include "core/constant/session_view.h"
#include "core/helpers/image_cache_managers.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/time/clock.h"
#include "features/sync/application/pos_sync_session_gate.h"
#include "features/sync/application/pull_realtime_sink.h"
#include "features/sync/application/sync_engine.h"
#include "features/sync/data/item_image_cache_adapter.h"
#include "features/sync/data/pos_order_repository.h"
#include "features/sync/data/sync_remote_data_source.h"

namespace tavrin::sync {

void registerSync(ServiceLocator& sl)
{
    sl.registerLazySingleton<SyncRemoteDataSource>(
        [](ServiceLocator& s) { return std::make_shared<SyncRemoteDataSource>(s.get<net::DioDelegate>()); });
    sl.registerLazySingleton<SyncEngine>([](ServiceLocator& s) {
        auto db = s.get<db::AppDatabase>();
        auto timers = s.get<TimerFactory>();
        // The engine refers to the database and the timers; it keeps both alive. The pull and
        // the bootstrap refresh the app's item pictures.
        auto engine = new SyncEngine(*db, s.get<SyncRemoteDataSource>(), *timers,
                                     std::make_shared<ItemImageCacheAdapter>(ItemImageCacheManager::instance()));
        // The deleter lives in the shared pointer's control block, so its captures outlast the
        // engine's destructor. Dropping one from the list could leave the engine with a dangling
        // reference while it is being destroyed.
        return std::shared_ptr<SyncEngine>(engine, [db, timers](SyncEngine* e) { delete e; });
    });
    sl.registerLazySingleton<PosOrderRepository>([](ServiceLocator& s) {
        auto db = s.get<db::AppDatabase>();
        auto engine = s.get<SyncEngine>();
        // The repository gets the engine as a raw pointer; only the capture in the deleter below
        // ties their lifetimes together.
        auto* repo = new PosOrderRepository(*db, engine.get());
        return std::shared_ptr<PosOrderRepository>(repo, [db, engine](PosOrderRepository* r) { delete r; });
    });
    sl.registerLazySingleton<CustomerRepository>([](ServiceLocator& s) {
        auto db = s.get<db::AppDatabase>();
        // The remote source is passed as a shared pointer, so only the database needs to be
        // captured.
        auto* repo = new CustomerRepository(*db, s.get<SyncRemoteDataSource>());
        return std::shared_ptr<CustomerRepository>(repo, [db](CustomerRepository* r) { delete r; });
    });
    sl.registerLazySingleton<PosSyncSessionGate>([](ServiceLocator& s) {
        auto session = s.get<SessionViewSource>();
        auto engine = s.get<SyncEngine>();
        auto* gate = new PosSyncSessionGate(*session, *engine);
        // Both objects are passed by reference and must outlive the gate, hence both captures.
        return std::shared_ptr<PosSyncSessionGate>(gate, [session, engine](PosSyncSessionGate* g) { delete g; });
    });
    sl.registerLazySingleton<PullRealtimeSink>([](ServiceLocator& s) {
        auto engine = s.get<SyncEngine>();
        auto* sink = new PullRealtimeSink(*engine);
        return std::shared_ptr<PullRealtimeSink>(sink, [engine](PullRealtimeSink* p) { delete p; });
    });
    // Realtime stock and catalogue frames reach the pull engine: the sync slice's own sink, filled
    // here; the router reads the targets on every frame, and the sink is built on the first.
    if (sl.isRegistered<realtime::RealtimeTargets>()) {
        // The hook keeps the locator's address, so the locator must outlive any call of it. The
        // sink is returned as a raw pointer, which stays valid because the locator holds the
        // singleton.
        auto* locator = &sl;
        sl.get<realtime::RealtimeTargets>()->pullEngine = [locator]() -> realtime::RealtimeChangeSink* {
            return locator->get<PullRealtimeSink>().get();
        };
    }
}

void startSessionGate(ServiceLocator& sl)
{
    // Both registrations are tested before anything is resolved, because building the gate asks
    // the locator for the session source.
    if (!sl.isRegistered<SessionViewSource>() || !sl.isRegistered<PosSyncSessionGate>())
        return;
    sl.get<PosSyncSessionGate>()->start();
}

} // namespace tavrin::sync
