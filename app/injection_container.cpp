/*
 * Fills the service locator with the recipes for the application's services and hooks the
 * session-dependent start into the building of the root view. init calls the register functions of
 * each area; the storage, time and settings ones here store factories that look up their own
 * dependencies by type when first asked. A service can therefore depend on one registered later,
 * as long as nobody asks for it before that registration. Seams are consulted where a replaceable
 * service is made, and an empty seam falls back to the application's own implementation.
 */
#include "injection_container.h"

#include "app/composition/app_registrations.h"
#include "app/composition/database_notice.h"
#include "app/composition/delivery_composition.h"
#include "app/composition/network_composition.h"
#include "app/composition/orders_composition.h"
#include "app/composition/palette_composition.h"
#include "app/composition/point_of_sale_composition.h"
#include "app/composition/session_registrations.h"
#include "app/composition/tickets_composition.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "app_setup/boot_steps.h"
#include "core/components/database/database_registration.h"
#include "core/di/service_locator.h"
#include "core/components/database/database.h"
#include "core/error_tracking/sentry_client.h"
#include "core/helpers/os_platform_helper.h"
#include "core/networking/network_session.h"
#include "core/networking/networking_registrations.h"
#include "core/platform/view/desktop_platform_ports.h"
#include "core/printing/printing_registrations.h"
#include "core/scanning/scanning_registrations.h"
#include "core/settings/data/settings_data_sources.h"
#include "core/storage/preference_store.h"
#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "core/time/trusted_time_service.h"
#include "core/time/utc_time_helper.h"
#include "features/delivery/delivery_registrations.h"
#include "features/employee_scanner/employee_scanner_registrations.h"
#include "features/inventory/inventory_registrations.h"
#include "features/attendance/attendance_registrations.h"
#include "features/landing/landing_registrations.h"
#include "features/orders/orders_registrations.h"
#include "features/notifications/notifications_registrations.h"
#include "features/point_of_sale/domain/services/device_type_detector.h"
#include "features/point_of_sale/pos_registrations.h"
#include "features/sync/sync_registrations.h"
#include "features/tasks/tasks_registrations.h"
#include "features/tickets/tickets_registrations.h"
#include "features/palette/palette_registrations.h"

#include <QStandardPaths>

namespace tavrin::injection_container {

namespace {

// The bound location as the session view has it now; none before the session is restored. The
// helper that asks lives in `sl`, so the reference outlives every call.
UtcTimeHelper::LocationIdProvider boundLocationIdOf(ServiceLocator& sl)
{
    // Reads a new snapshot on each call, so a change of location is seen without rebuilding the
    // helper.
    return [&sl]() -> std::optional<QString> {
        const auto view = sl.get<net::NetworkSession>()->snapshot();
        // Covers both a missing session view and a view with no location. The caller gets nullopt
        // rather than a made-up id, while a bound id of 12 becomes the text "12".
        if (!view || !view->boundLocationId)
            return std::nullopt;
        return QString::number(*view->boundLocationId);
    };
}

} // namespace

void init(ServiceLocator& sl, const Seams& seams)
{
    registerStorage(sl, seams);
    // The UtcTimeHelper factory in here asks for ErrorReporter, which the next call registers.
    // That works because the factory does not run during registration; asking for the helper
    // between the two calls would come too early.
    registerTime(sl, seams);
    registerErrorTracking(sl);
    registerSettings(sl);
    // The file opens with the first statement, never here; upgrade reports go to error tracking.
    auto databaseServices = [](ServiceLocator& s) {
        db::DatabaseServices services;
        services.secureStore = s.get<SecureStore>();
        services.preferences = s.get<PreferencesDao>();
        services.clock = s.get<Clock>();
        // Takes the process-wide client directly, so this reporter does not depend on the
        // locator's ErrorReporter entry.
        services.reporter = std::make_shared<db::ErrorTrackingMigrationReporter>(sentryClient());
        return services;
    };
    // A folder from the seams is used as it is, with no second location. Otherwise the current
    // path is handed over as a function, not yet called, while the older folder is computed right
    // here. Qt derives that folder from the organisation and application names, so both must be
    // set before init runs.
    if (seams.databaseDir) {
        db::registerDatabase(sl, *seams.databaseDir, databaseServices);
    } else {
        // Earlier builds kept the file in the application data folder itself.
        db::registerDatabase(sl,
                             db::DatabaseLocation{&OSPlatformHelper::getApplicationDataPath,
                                                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)},
                             databaseServices);
    }
    // One configuration serves both the networking and the realtime registration, so the two
    // cannot disagree on it. The argument of value_or is evaluated even when the seam is set, so
    // the environment is read in either case.
    const net::NetworkConfig network = seams.networkConfig.value_or(composition::networkConfigFromEnv());
    net::registerNetworking(sl, network, composition::configuredApiRoutes(), seams.networkAccess);
    net::registerRealtime(sl, network, seams.webSockets);
    session::registerSession(sl);
    printing::registerPrinting(sl);
    scanning::registerScanning(sl, seams.hostChannel);
    registerPlatformPorts(sl);
    pos::PosCollaborators pointOfSale = composition::pointOfSaleCollaborators(sl);
    pos::registerPointOfSale(sl, std::move(pointOfSale));
    sync::registerSync(sl);
    landing::registerLanding(sl);
    orders::registerOrders(sl, composition::ordersCollaborators(sl));
    delivery::registerDelivery(sl, composition::deliveryEffects());
    tasks::registerTasks(sl);
    employee_scanner::registerEmployeeScanner(sl);
    notifications::registerNotifications(sl);
    inventory::registerInventory(sl);
    attendance::registerAttendance(sl);
    tickets::registerTickets(sl, composition::ticketsHooks(sl));
    palette::registerPalette(sl, composition::paletteVerifiers(sl));
    composition::registerRootView(sl);
    // The sync follows the session once the first screen stands: a restored bound till resumes.
    auto buildRoot = bootSeams().buildRootView;
    // Wraps the builder found at this moment, kept by copy in buildRoot. Code that sets
    // buildRootView must run before this, since a later assignment would discard the wrapper, and
    // a second init would wrap the first wrapper. The locator is captured by reference and must
    // outlive the stored function.
    bootSeams().buildRootView = [buildRoot, &sl](const CompositionResult& result) -> QWidget* {
        // Runs before the builder, so the form factor has been detected by the time the widgets
        // are made.
        pos::DeviceTypeDetector::detectFormFactor();
        // Calling an empty std::function throws, hence the check. Without a builder the root is
        // null, yet the notice and the session gate still run and null is returned.
        QWidget* root = buildRoot ? buildRoot(result) : nullptr;
        // A damaged or newer database file is told on the first screen, not left to the console.
        composition::announceDatabaseNotice(sl, root);
        sync::startSessionGate(sl);
        return root;
    };
}

void registerStorage(ServiceLocator& sl, const Seams& seams)
{
    // The seam is copied into the factory because the factory runs long after this call, when the
    // Seams object, possibly the default temporary, may be gone.
    sl.registerLazySingleton<PreferenceStore>([make = seams.preferences](ServiceLocator&) -> std::shared_ptr<PreferenceStore> {
        // When a seam is given, openDefault is not called, so the application's own preferences
        // stay unopened.
        return make ? make() : SettingsPreferenceStore::openDefault();
    });
    sl.registerLazySingleton<PreferencesDao>([](ServiceLocator& s) -> std::shared_ptr<PreferencesDao> {
        return std::make_shared<PreferencesDaoImpl>(s.get<PreferenceStore>());
    });
    sl.registerLazySingleton<SecureStore>([make = seams.secureStore](ServiceLocator& s) -> std::shared_ptr<SecureStore> {
        // A store from the seams gets the same time limit as the real keyring. TimerFactory is
        // looked up when SecureStore is first asked for, so registerTime must have run by then.
        std::shared_ptr<SecureStore> keyring = make ? make() : std::make_shared<KeychainSecureStore>();
        // A keyring that never answers would hold the start and the till's reads for ever.
        return std::make_shared<TimedSecureStore>(std::move(keyring), s.get<TimerFactory>());
    });
}

void registerTime(ServiceLocator& sl, const Seams& seams)
{
    // Unlike the store seams, the clock and timer seams are ready instances, not makers, so the
    // locator shares the very object the caller holds and can steer.
    sl.registerLazySingleton<Clock>([clock = seams.clock](ServiceLocator&) -> std::shared_ptr<Clock> {
        return clock ? clock : std::make_shared<SystemClock>();
    });
    sl.registerLazySingleton<TimerFactory>([timers = seams.timers](ServiceLocator&) -> std::shared_ptr<TimerFactory> {
        return timers ? timers : std::make_shared<QtTimerFactory>();
    });
    // The locator receives a second shared_ptr to the helper whose deleter has an empty body and
    // only holds captures. When the last user lets go, the deleter is destroyed, and with it the
    // references to the helper and to what it uses.
    sl.registerLazySingleton<UtcTimeHelper>([](ServiceLocator& s) {
        auto clock = s.get<Clock>();
        auto timers = s.get<TimerFactory>();
        auto reporter = s.get<ErrorReporter>();
        auto helper = std::make_shared<UtcTimeHelper>(*clock, *timers, UtcTimeHelper::defaultServers(), reporter.get(),
                                                      boundLocationIdOf(s));
        // The helper refers to these; keep them alive as long as it lives.
        return std::shared_ptr<UtcTimeHelper>(helper.get(), [helper, clock, timers, reporter](UtcTimeHelper*) {});
    });
    sl.registerLazySingleton<TrustedTimeService>([](ServiceLocator& s) {
        auto clock = s.get<Clock>();
        // The preference store and the time helper go in as shared pointers, but the clock is
        // dereferenced, so the clock is the one dependency the deleter below has to hold.
        auto service = std::make_shared<TrustedTimeService>(s.get<PreferenceStore>(), *clock, s.get<UtcTimeHelper>());
        return std::shared_ptr<TrustedTimeService>(service.get(), [service, clock](TrustedTimeService*) {});
    });
}

// Unlike its neighbours, this registers an existing object at once. The shared_ptr does not own
// it: its deleter does nothing, so tearing down the locator leaves the client alive for code that
// uses sentryClient() directly.
void registerErrorTracking(ServiceLocator& sl)
{
    // The process-wide client; its options come from the enabled tracking manager.
    sl.registerSingleton<ErrorReporter>(std::shared_ptr<ErrorReporter>(&sentryClient(), [](ErrorReporter*) {}));
}

void registerSettings(ServiceLocator& sl)
{
    // Registered under the interface, so the repository below depends on ThemeDataSource and the
    // local implementation can be exchanged here alone.
    sl.registerLazySingleton<ThemeDataSource>([](ServiceLocator& s) -> std::shared_ptr<ThemeDataSource> {
        return std::make_shared<ThemeDataSourceLocal>(s.get<PreferenceStore>(), ThemeModeCodec{});
    });
    // Registered under the concrete type, unlike the theme source, and looked up by that same type
    // below; changing one without the other breaks the lookup. Both sources share the single
    // PreferenceStore.
    sl.registerLazySingleton<LocaleDataSourceLocal>(
        [](ServiceLocator& s) { return std::make_shared<LocaleDataSourceLocal>(s.get<PreferenceStore>()); });
    sl.registerLazySingleton<ThemeRepository>([](ServiceLocator& s) -> std::shared_ptr<ThemeRepository> {
        return std::make_shared<ThemeRepositoryImpl>(s.get<ThemeDataSource>());
    });
    sl.registerLazySingleton<LocaleRepository>([](ServiceLocator& s) -> std::shared_ptr<LocaleRepository> {
        return std::make_shared<LocaleRepositoryImpl>(s.get<LocaleDataSourceLocal>());
    });
}

} // namespace tavrin::injection_container
