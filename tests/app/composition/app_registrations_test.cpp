/*
 * Checks how the app is put together. Most tests fill a ServiceLocator through
 * injection_container::init, some with seams that replace the database folder and the stores, then
 * resolve services and compare identities, routes, pages and database files. The others build the
 * network configuration, the token link or the database notice directly, or read the generated
 * route source. Asynchronous work is driven with QCoro::waitFor or by polling with waitUntil, and
 * tests that set the session or the database going finish with letStartedWorkEnd while their
 * locator still exists.
 */
#include "app/root/app_pages.h"
#include "app_setup/boot_steps.h"
#include "app_setup/composition_root.h"
#include "app/composition/database_notice.h"
#include "app/composition/network_composition.h"
#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/data/session_network_links.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/l10n/localization.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/helpers/os_platform_helper.h"
#include "core/networking/bearer_tokens.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "support/test_dirs.h"
#include "support/wait.h"

#include <QNetworkAccessManager>
#include "core/networking/rest_client_dio.h"
#include "features/admin/domain/repositories/admin_repository.h"
#include "features/authenticate/application/auth_usecases.h"
#include "core/platform/photo_source.h"
#include "core/platform/url_launcher.h"
#include "features/location/application/location_usecases.h"
#include "core/networking/api_routes.h"
#include "core/networking/dio_delegate.h"
#include "core/config/env.h"
#include "core/time/clock.h"
#include "core/time/utc_time_helper.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/data/thermal_print_service.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/services/web_socket/web_socket_notification_service.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/page/orders_page_parts.h"
#include "features/orders/view/page/orders_pages.h"
#include "features/point_of_sale/pos_registrations.h"
#include "features/point_of_sale/view/pos_pages.h"
#include "core/routing/navigator.h"
#include "core/di/shared_scope.h"
#include "features/orders/view/state/orders_bloc.h"
#include "features/palette/palette_registrations.h"
#include "features/palette/view/state/global_search_bloc.h"
#include "core/routing/global_search_prefill.h"
#include "features/palette/view/global_search_modal.h"
#include "features/palette/view/palette_pages.h"
#include "injection_container.h"
#include "support/fake_backend/app_round_trip.h"
#include "support/fake_backend/fake_network_session.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QWidget>
#include <QApplication>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {
// Its name matters: the test of unregistered types looks for it in the exception's text.
struct NeverRegistered {};

// What the containers set going comes back while the locator still holds what it runs on: the
// session's start reads the keychain, and the database worker runs what was queued. Work left
// running resumes into a gone locator in the next test of this program.
void letStartedWorkEnd(ServiceLocator& sl)
{
    auto appSession = sl.get<session::AppSessionBloc>();
    // An expectation and not an assertion, so the database round below is still awaited when the
    // session does not leave bootstrapping within 10 seconds.
    EXPECT_TRUE(tavrin::testing::waitUntil(
        [&] { return appSession->state().status() != session::AppSessionStatus::bootstrapping; }, 10000));
    EXPECT_TRUE(tavrin::testing::databaseCameRound(*sl.get<db::AppDatabase>()));
}

// Fills the locator as the app does, over a database folder and stores of the test's own.
void initWithOwnStores(ServiceLocator& sl, const QString& databaseDir)
{
    injection_container::Seams seams;
    seams.databaseDir = databaseDir;
    // The store is made once, when the lambda is created, and each call returns that same one.
    // Making it inside the body would give every caller an empty store of its own.
    seams.preferences = [p = std::make_shared<InMemoryPreferenceStore>()] { return p; };
    seams.secureStore = [k = std::make_shared<InMemorySecureStore>()] { return k; };
    injection_container::init(sl, seams);
}

} // namespace

TEST(Registrations, EveryRowResolvesAndNoneOpensTheDatabase)
{
    // A data folder of its own: other test programs open the shared one at the same time.
    const QString appName = QCoreApplication::applicationName();
    // The name is part of the AppDataLocation path, so it has to change before the path is read.
    // Process 4242, for instance, works under "tavrin-registrations-4242".
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-registrations-%1").arg(QCoreApplication::applicationPid()));
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Declared before the locator and so run after the locator is destroyed: the folder is not
    // removed while the locator still holds its database. It also runs when an assertion leaves
    // the test early.
    const auto restoreName = qScopeGuard([&] {
        QDir(dataDir).removeRecursively();
        QCoreApplication::setApplicationName(appName);
    });
    const QString file = QDir(QCoro::waitFor(OSPlatformHelper::getApplicationDataPath())).filePath(QStringLiteral("db.sqlite"));
    ServiceLocator sl;
    injection_container::init(sl);
    auto db = sl.get<db::AppDatabase>();
    EXPECT_TRUE(db->filePath().isEmpty()); // the documents folder is asked for on the first statement
    // Upgrade breadcrumbs and failures go to error tracking.
    EXPECT_NE(dynamic_cast<db::ErrorTrackingMigrationReporter*>(db->services().reporter.get()), nullptr);

    // A copy of the table, so resolving rows, which may build further objects, cannot disturb the
    // loop.
    const auto rows = sl.rows();
    ASSERT_FALSE(rows.empty());
    for (const ServiceLocator::Row& row : rows) {
        SCOPED_TRACE((row.typeName + QStringLiteral(" (") + kindName(row.kind) + QLatin1Char(')')).toStdString());
        std::shared_ptr<void> first;
        // Resolved by runtime type, as the loop has no static one. If the builder throws, first
        // stays null, both expectations report the row named by the trace, and the loop goes on to
        // the next.
        EXPECT_NO_THROW(first = sl.resolve(row.type));
        EXPECT_NE(first, nullptr);
        // Factory rows are left out because they may answer with a new object each time; for the
        // other kinds the second answer must be the same pointer.
        if (row.kind != ServiceLocator::Kind::Factory) {
            EXPECT_EQ(sl.resolve(row.type), first) << "a singleton is built once";
        }
    }
    // Building is not reading: what a container reads at its start waits for the event loop.
    EXPECT_FALSE(QFile::exists(file)) << "building the rows must not open the database file";
    auto rest = sl.get<net::RestClientDio>();
    // Compared by address: an equal but separate interceptor would not carry the tokens and mode
    // set on the shared one.
    EXPECT_EQ(&rest->dio(), sl.get<net::DioManager>().get()); // the interceptor singleton
    letStartedWorkEnd(sl);
}

// Each orders page gets a container of its own; all of them hear the one live-change service the
// websocket router feeds, and the documents print through the app's own printing.
TEST(Registrations, OrdersPagesShareTheLiveChangesAndTheAppsPrinting)
{
    ServiceLocator sl;
    injection_container::init(sl);
    auto first = sl.get<orders::OrdersBloc>();
    auto second = sl.get<orders::OrdersBloc>();
    EXPECT_NE(first, second);
    auto service = sl.get<orders::OrdersRealtimeService>();
    EXPECT_TRUE(service->hasListeners()) << "the containers listen from their start";

    std::vector<std::optional<qint64>> heard;
    // The subscription lasts as long as the returned handle, so it is kept in a variable and given
    // up on purpose near the end.
    auto listening = service->listen([&](const orders::OrderRealtimeMessage& m) { heard.push_back(m.orderId); });
    // The message is nested: the outer map's "data" is a string that itself holds JSON. The inner
    // order_id 41 has to come out as orderId 41.
    const QJsonObject payload{{"feature_type", "order-management"}, {"type", "flutter-order-deleted"}, {"order_id", 41}};
    sl.get<realtime::WebSocketNotificationService>()->handleNotification(
        {{"event", "x"}, {"data", QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact))}});
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return !heard.empty(); }, 2000));
    // The whole list is compared, so a message already delivered twice by now fails as well as one
    // with the wrong id.
    EXPECT_EQ(heard, (std::vector<std::optional<qint64>>{41}));

    auto env = orders::orderDocumentsFrom(sl);
    // These compare identity: the documents must hold the very objects the locator hands out, not
    // others of the same type.
    EXPECT_EQ(env->printService, sl.get<printing::ThermalPrintServiceContract>());
    EXPECT_EQ(env->printerConfig, sl.get<printing::PrinterConfigDatasource>());
    EXPECT_EQ(env->platform, sl.get<printing::PlatformPrinting>());
    EXPECT_EQ(env->clock, sl.get<Clock>().get());
    // An assertion, because the lines below call some of these functions and an unset one cannot
    // be called.
    ASSERT_TRUE(env->fetchDocument && env->pickPrinter && env->companyName && env->boundLocationCode);
    // Nobody is signed in yet: no company, no bound location.
    EXPECT_EQ(env->companyName(), std::nullopt);
    EXPECT_EQ(env->boundLocationCode(), std::nullopt);
    // A link the fetcher may not follow (not https, not a backend host) is no document.
    EXPECT_EQ(QCoro::waitFor(env->fetchDocument(QStringLiteral("http://elsewhere.test/w.pdf"))), std::nullopt);

    auto ticker = sl.get<orders::OrderFlagTicker>();
    EXPECT_EQ(ticker, sl.get<orders::OrderFlagTicker>());
    EXPECT_FALSE(ticker->isTicking()) << "the minute ticker waits for its first listener";

    // Both containers and the test's own handle have to let go before hasListeners can turn false;
    // one left over would keep the service listened to.
    first->close();
    second->close();
    listening = {};
    EXPECT_FALSE(service->hasListeners());
    letStartedWorkEnd(sl);
}

// Every page of the app's page table is built over the locator as init fills it: each slice's
// hook reads there what its pages are built from, and a slice added to the table is walked here
// as it is, with no line of its own.
TEST(Registrations, EverySlicesPageHookRegistersItsRoutesOverTheFilledLocator)
{
    // The pages read the database and the stores: a folder and stores of the test's own.
    QTemporaryDir dir;
    // The folder is declared before the locator, so it is removed only after the locator and what
    // the locator owns are gone.
    ASSERT_TRUE(dir.isValid());
    ServiceLocator sl;
    initWithOwnStores(sl, dir.path());
    // Taken before the pages are built and, being declared after the locator, released before the
    // locator goes.
    SharedScopeLease scope(sl.get<SharedScope>()); // as the root holds it
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1280, 800);
    auto* nav = new Navigator(nullptr, &window);
    registerAppPages(*nav, sl);
    // Names are collected instead of failing at the first gap, so one run prints every route that
    // lacks a page.
    QStringList without;
    for (AppRoute route : allAppRoutes())
        if (!nav->hasPage(route))
            without << routeName(route);
    EXPECT_EQ(without, QStringList()) << "every route of the table has its slice's page";
    // Each page is built over the filled locator, its chain of parents with it. A page that needs
    // what it is opened with (the compact order page its order) or a right nobody holds here (the
    // employees' management) answers none, and the router stands in.
    const QStringList standInsExpected{QStringLiteral("employeeManagement"), QStringLiteral("ordersMobileDetail")};
    // Compared as an ordered list, in the order of allAppRoutes(). It fails both when another page
    // falls back to the router's message and when one of the two expected here starts to build.
    QStringList standIns;
    window.show();
    for (AppRoute route : allAppRoutes()) {
        SCOPED_TRACE(routeName(route).toStdString());
        EXPECT_NO_THROW(nav->go(route));
        // Stops the test here, since the lines below dereference the page.
        ASSERT_TRUE(nav->currentPage());
        EXPECT_EQ(nav->currentRoute(), route);
        if (nav->currentPage()->objectName() == QLatin1String("routerMessagePage"))
            standIns << routeName(route);
        // Lets the page handle its posted events while it is still the current one, before the
        // next route replaces it.
        QApplication::processEvents();
    }
    EXPECT_EQ(standIns, standInsExpected);
    // What the orders page and the till are built from is the locator's.
    const orders::OrdersPageServices services = orders::ordersPageServicesFrom(sl);
    EXPECT_EQ(services.clock, sl.get<Clock>().get());
    EXPECT_EQ(services.timers, sl.get<TimerFactory>().get());
    EXPECT_TRUE(services.documents && services.filterOptions && services.locationOptions && services.driverOptions);
    EXPECT_TRUE(sl.get<pos::PosSyncActions>()->reloadAll && sl.get<pos::PosSyncActions>()->triggerPush);
    EXPECT_TRUE(sl.isRegistered<UrlLauncher>() && sl.isRegistered<PhotoSource>()) << "the platform ports the driver's cards use";
    // Order matters: the navigator goes first, then the objects released with deleteLater are
    // destroyed by hand, since the test body does not return to an event loop that would do it.
    // Both happen while the locator the pages were built over still exists.
    delete nav;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    letStartedWorkEnd(sl);
}

TEST(Registrations, ASecondRegistrationOfATypeFails)
{
    ServiceLocator sl;
    injection_container::init(sl);
    // Taken before the attempts, so the comparison below shows that a refused registration leaves
    // no row behind.
    const auto before = sl.rows().size();
    EXPECT_THROW(sl.registerSingleton<Clock>(std::make_shared<SystemClock>()), std::logic_error);
    // The builder would give a null pointer if it were run, but the refusal has to come at
    // registration, before anything is built.
    EXPECT_THROW(sl.registerLazySingleton<db::AppDatabase>([](ServiceLocator&) { return std::shared_ptr<db::AppDatabase>(); }),
                 std::logic_error);
    EXPECT_EQ(sl.rows().size(), before);
    // Filling a filled locator again is the same mistake.
    EXPECT_THROW(injection_container::init(sl), std::logic_error);
}

TEST(Registrations, TheDatabaseOpensInTheDocumentsFolderWithTheFileOfAnEarlierBuild)
{
    const QString appName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-db-place-%1").arg(QCoreApplication::applicationPid()));
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const auto restore = qScopeGuard([&] {
        QDir(dataDir).removeRecursively();
        QCoreApplication::setApplicationName(appName);
    });
    {
        // An earlier build kept the file in the data folder itself.
        db::AppDatabase earlier(dataDir, {});
        // The enclosing block ends this database object before the locator's own one opens the
        // file. User 7 is the mark by which the file is recognised afterwards.
        ASSERT_TRUE(QCoro::waitFor(earlier.userDao().upsert(db::UserCompanion::insert(7, QStringLiteral("Sara")))));
    }
    ServiceLocator sl;
    injection_container::init(sl);
    auto database = sl.get<db::AppDatabase>();
    // This first statement is what makes the database settle on its file, so the path is checked
    // only after it.
    const auto user = QCoro::waitFor(database->userDao().get());
    // Two layers: the outer one says whether the query worked, the inner one whether there is a
    // row. The error text is read only when the outer layer failed, because a successful result
    // has none.
    ASSERT_TRUE(user && user->has_value()) << (user ? "" : user.error().message.toStdString());
    EXPECT_EQ((*user)->userId, 7);
    const QString documents = QCoro::waitFor(OSPlatformHelper::getApplicationDataPath());
    EXPECT_EQ(database->filePath(), QDir(documents).filePath(QStringLiteral("db.sqlite")));
    // Shows that the two places differ. Together with the missing file below and user 7 read
    // above, it means the old file was moved, not copied or opened where it lay.
    EXPECT_NE(QDir(documents), QDir(dataDir));
    EXPECT_FALSE(QFile::exists(QDir(dataDir).filePath(QStringLiteral("db.sqlite"))));
}

TEST(Registrations, AnUnregisteredTypeIsAnErrorThatNamesIt)
{
    ServiceLocator sl;
    injection_container::init(sl);
    try {
        (void)sl.get<NeverRegistered>();
        // Reached only if get returns. FAIL leaves the test by a plain return, so the handler
        // below does not catch it.
        FAIL() << "asking for an unregistered type must throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("NeverRegistered"), std::string::npos) << e.what();
    }
}

TEST(Registrations, TheBootShowsTheRootViewAndHandsItTheSession)
{
    ServiceLocator sl;
    injection_container::init(sl);
    // Checked before use, as the next lines call it.
    ASSERT_TRUE(bootSeams().buildRootView);
    CompositionResult empty;
    // An empty composition result is enough for the view to be built. The view is declared after
    // the locator and so destroyed before it.
    std::unique_ptr<QWidget> root(bootSeams().buildRootView(empty));
    EXPECT_EQ(root->objectName(), "appRoot");
    letStartedWorkEnd(sl);
}

TEST(Registrations, ADamagedDatabaseFileIsKeptAsideAndTheFirstScreenSaysSo)
{
    QTemporaryDir data;
    const QString path = QDir(data.path()).filePath(QStringLiteral("db.sqlite"));
    // 2300 bytes that do not begin with the header SQLite writes at the start of its files, so
    // SQLite rejects the content as no database.
    const QByteArray garbage = QByteArray("file is not a database\n").repeated(100);
    {
        // Closed at the end of the block, so all bytes are on file before the locator's database
        // looks at them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    ServiceLocator sl;
    injection_container::Seams seams;
    seams.databaseDir = data.path();
    injection_container::init(sl, seams);
    std::unique_ptr<QWidget> root(bootSeams().buildRootView(CompositionResult{}));
    QWidget* notice = nullptr;
    // The notice appears some time after the view is built. The poll stores what it finds, so
    // notice points at the widget once the wait succeeds.
    ASSERT_TRUE(tavrin::testing::waitUntil(
        [&] { return (notice = root->findChild<QWidget*>(QStringLiteral("databaseNotice"))) != nullptr; }, 10000));
    const auto* card = notice->findChild<ui::AppFlashMessage*>();
    ASSERT_NE(card, nullptr);
    // The expected title goes through l10n as well, so the check holds whichever language is
    // active.
    EXPECT_EQ(card->title(), l10n({QStringLiteral("The data file was damaged"), QStringLiteral("ملف البيانات تالف")}));
    // The damaged file is kept beside the new one, as it was.
    const QStringList kept = QDir(data.path()).entryList({QStringLiteral("db.sqlite.damaged-*")}, QDir::Files);
    // Exactly one file must match, and the assertion also protects front() below, which needs a
    // list that is not empty.
    ASSERT_EQ(kept.size(), 1);
    QFile keptFile(QDir(data.path()).filePath(kept.front()));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), garbage);
    // Only the outer layer is checked: the query has to succeed, while a new database need not
    // contain a user.
    EXPECT_TRUE(QCoro::waitFor(sl.get<db::AppDatabase>()->userDao().get()).has_value()); // the new file works
    letStartedWorkEnd(sl);
}

TEST(DatabaseNotice, TheCardStandsAboveThePagesInTheActiveLanguageAndFollowsItsChange)
{
    Localization& l10nState = Localization::instance();
    const QLocale before = l10nState.activeLocale();
    // The localization is one object for the whole process; without this, later tests would run in
    // the language set here.
    const auto restore = qScopeGuard([&] { l10nState.setActiveLocale(before); });
    l10nState.setActiveLocale(QLocale(QLocale::Arabic));
    QWidget root;
    auto* column = new QVBoxLayout(&root);
    auto* page = new QWidget;
    column->addWidget(page);
    // The page is already in the column, so the notice has to be inserted in front of it: notice
    // at 0, page moved to 1.
    composition::showDatabaseNotice(&root, db::OpenNotice{db::OpenNotice::Kind::NewerFile, {}, 30});
    auto* notice = root.findChild<QWidget*>(QStringLiteral("databaseNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(column->indexOf(notice), 0);
    EXPECT_EQ(column->indexOf(page), 1);
    EXPECT_EQ(notice->findChild<ui::AppFlashMessage*>()->title(), QStringLiteral("يلزم تحديث Tavrin"));
    l10nState.setActiveLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto cards = notice->findChildren<ui::AppFlashMessage*>();
    // A change of language must not leave a second card beside the first. The count also has to
    // hold before front() is used.
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.front()->title(), QStringLiteral("Tavrin needs updating"));
}

TEST(NetworkConfigFromEnv, TakesTheHostsAndOnlyLoopbackTargets)
{
    const auto c = composition::networkConfigFromEnv();
    EXPECT_EQ(c.centralHost, Env::central_host());
    EXPECT_EQ(c.tenantHostSuffix, Env::tenant_host_suffex());
    // With an empty map the loop below would pass without checking anything.
    ASSERT_FALSE(Env::hostMap().isEmpty()); // the default configuration maps the test hosts
    for (const HostMapEntry& e : Env::hostMap()) {
        const auto exact = c.hostMap.lookup(e.host);
        ASSERT_TRUE(exact) << e.host.toStdString();
        EXPECT_EQ(exact->port, e.port);
        // The key covers the names below it: for a key "shop.test", "acme.shop.test" is found as
        // well.
        EXPECT_TRUE(c.hostMap.lookup(QStringLiteral("acme.") + e.host)) << "hosts below a key are mapped too";
    }
}

TEST(NetworkConfigFromEnv, TheWebsocketHostGoesToTheWebsocketPort)
{
    // The local backend serves HTTP on 8787 and its websocket on 8788.
    const auto c = composition::networkConfigFromEnv();
    // One map answers for all three URLs: the websocket's has to come out as plain ws on 8788, the
    // central host's and a tenant's on 8787.
    const QUrl ws = c.hostMap.transportUrl(QUrl(Env::wsUrl()));
    EXPECT_EQ(ws.scheme(), QStringLiteral("ws"));
    EXPECT_EQ(ws.port(), 8788);
    EXPECT_EQ(c.hostMap.transportUrl(QUrl(Env::central_host())).port(), 8787);
    EXPECT_EQ(c.hostMap.transportUrl(QUrl(QStringLiteral("https://demo.") + Env::tenant_host_suffex())).port(), 8787);
}

TEST(RouteTable, GeneratedSourceHoldsNoRouteInClearText)
{
    // The macro has to expand to a string literal, because it is joined with the path by adjacent
    // literals. The file exists only once the build has generated it.
    QFile f(QStringLiteral(TAVRIN_BINARY_DIR "/generated/app/composition/api_routes_values.cpp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const auto routes = composition::configuredApiRoutes();
    int fromFile = 0;
    for (const net::ApiRouteKey& key : net::apiRouteKeys()) {
        // Routes without a value are skipped since contains() is true for an empty needle, which
        // would report a route that is not there.
        if (key.source != net::RouteSource::routeFile || routes.value(key.route).isEmpty())
            continue;
        ++fromFile;
        EXPECT_FALSE(text.contains(routes.value(key.route).toUtf8())) << key.name;
    }
    // Shows that the loop compared something; with every key skipped, the expectation inside it
    // would not have run.
    EXPECT_GT(fromFile, 0) << "the route file's values are read back";
}

TEST(Registrations, TimeServerReportsNameTheBoundLocation)
{
    ServiceLocator sl;
    injection_container::Seams seams;
    // Each call makes a new, empty store, unlike in initWithOwnStores. That is enough here, as the
    // test reads nothing back from them.
    seams.preferences = [] { return std::make_shared<InMemoryPreferenceStore>(); };
    seams.secureStore = [] { return std::make_shared<InMemorySecureStore>(); };
    injection_container::init(sl, seams);
    auto session = std::make_shared<tavrin::testing::FakeNetworkSession>();
    // Put in place before the time helper is asked for, so the helper reports from the session
    // that is changed below.
    sl.overrideForTest<net::NetworkSession>(session);
    auto time = sl.get<UtcTimeHelper>();
    EXPECT_EQ(time->reportedLocationId(), std::nullopt); // no session yet
    SessionView view;
    view.activeTenantId = QStringLiteral("demo");
    view.boundLocationId = 42;
    view.deviceMode = DeviceMode::store;
    session->set(view);
    EXPECT_EQ(time->reportedLocationId(), std::optional<QString>(QStringLiteral("42")));
    // The same helper is asked three times: nothing, then 42 as the text "42", then nothing again.
    // A location remembered from an earlier answer would fail the last step.
    view.boundLocationId.reset();
    session->set(view);
    EXPECT_EQ(time->reportedLocationId(), std::nullopt);
}

TEST(BearerTokenLink, SetsTheInterceptorsTokensAndModeAndKeepsThemSecure)
{
    auto dio = std::make_shared<net::DioManager>(composition::networkConfigFromEnv(), std::make_shared<QNetworkAccessManager>());
    auto secure = std::make_shared<InMemorySecureStore>();
    auto prefs = std::make_shared<InMemoryPreferenceStore>();
    // The tokens and the link share one interceptor, which is why the checks can be made on dio
    // itself.
    session::BearerTokenLink link(std::make_shared<net::BearerTokens>(dio, secure, prefs), dio);
    bool done = false;
    // The lambda is a named variable because the coroutine reaches its captures through the
    // closure object, which must still exist whenever the coroutine resumes.
    auto set = [&]() -> QCoro::Task<> {
        co_await link.setUserToken(QStringLiteral("tok-user"));
        co_await link.setLocationToken(QStringLiteral("tok-loc"));
        done = true;
    };
    auto setting = set();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return done; }));
    EXPECT_TRUE(dio->hasUserToken());
    EXPECT_TRUE(dio->hasLocationToken());
    link.setDeviceMode(DeviceMode::locationPersonal);
    EXPECT_EQ(dio->deviceMode(), DeviceMode::locationPersonal);
    EXPECT_FALSE(prefs->contains(QStringLiteral("session.token"))); // never in the clear file

    // A fresh interceptor restores both from the secure store.
    auto fresh = std::make_shared<net::DioManager>(composition::networkConfigFromEnv(), std::make_shared<QNetworkAccessManager>());
    // The new interceptor shares nothing with the first but the two stores, so tokens found on it
    // below can only have come from storage.
    session::BearerTokenLink restored(std::make_shared<net::BearerTokens>(fresh, secure, prefs), fresh);
    // Reset first, or the wait below would end at once on the value left by the first coroutine.
    done = false;
    auto hydrate = [&]() -> QCoro::Task<> {
        co_await restored.hydrateTokensFromStorage();
        done = true;
    };
    auto hydrating = hydrate();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return done; }));
    EXPECT_TRUE(fresh->hasUserToken());
    EXPECT_TRUE(fresh->hasLocationToken());
}

TEST(BearerTokenLink, AKeyringThatCannotBeReadFailsTheHydration)
{
    auto dio = std::make_shared<net::DioManager>(composition::networkConfigFromEnv(), std::make_shared<QNetworkAccessManager>());
    auto secure = std::make_shared<InMemorySecureStore>();
    secure->failWith(QStringLiteral("the keyring is locked"));
    session::BearerTokenLink link(std::make_shared<net::BearerTokens>(dio, secure, std::make_shared<InMemoryPreferenceStore>()), dio);
    bool done = false;
    QString error;
    auto hydrate = [&]() -> QCoro::Task<> {
        // Caught inside the coroutine, so done is set on failure too. An exception left to escape
        // would stay in the task, and the wait would run into its timeout without showing the
        // reason.
        try {
            co_await link.hydrateTokensFromStorage();
        } catch (const session::StorageError& e) {
            error = QString::fromUtf8(e.what());
        }
        done = true;
    };
    auto hydrating = hydrate();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return done; }));
    // The store's own reason has to survive in the error that reaches the caller; the wrapping
    // text around it is left open.
    EXPECT_TRUE(error.contains(QStringLiteral("the keyring is locked"))) << error.toStdString();
    EXPECT_FALSE(dio->hasUserToken());
}

TEST(Registrations, EveryRouteTakesItsPathFromWhereTheDeploymentConfiguresIt)
{
    ServiceLocator sl;
    injection_container::init(sl);
    const auto routes = composition::configuredApiRoutes();
    for (const net::ApiRouteKey& key : net::apiRouteKeys()) {
        SCOPED_TRACE(key.name);
        // Two sources must agree for each key: what ApiRoutes answers after init, and the
        // configured table. Keys that come from the environment are also compared with the value
        // under their name.
        EXPECT_EQ(net::ApiRoutes::path(key.route), routes.value(key.route));
        if (key.source == net::RouteSource::env) {
            EXPECT_EQ(routes.value(key.route), Env::value(key.name));
        }
    }
    // The sign-in routes from the build configuration, the session's others from the route file.
    EXPECT_EQ(net::ApiRoutes::path(net::ApiRoute::SSOLogin), Env::SSOLogin());
    // The leading slash also rules out an empty path, so a route with no configured value fails
    // here.
    for (auto route : {net::ApiRoute::user_permissions_v2, net::ApiRoute::location_list, net::ApiRoute::location_devices,
                       net::ApiRoute::check_device_name, net::ApiRoute::set_location, net::ApiRoute::device_name_change})
        EXPECT_TRUE(net::ApiRoutes::path(route).startsWith(QLatin1Char('/'))) << net::routeName(route).toStdString();
}

TEST(Registrations, ContainersGetTheLocatorsUseCases)
{
    ServiceLocator sl;
    injection_container::init(sl);
    // One instance each: the containers and the composition share them.
    EXPECT_EQ(sl.get<authenticate::LogInUseCase>(), sl.get<authenticate::LogInUseCase>());
    EXPECT_EQ(sl.get<location::GetLocationListUseCase>(), sl.get<location::GetLocationListUseCase>());
    EXPECT_EQ(sl.get<authenticate::AuthRepository>(), sl.get<authenticate::AuthRepository>());
    EXPECT_EQ(sl.get<net::DioDelegate>(), sl.get<net::DioDelegate>());
    // Compared by address, so a second DAO built over the same database would fail.
    EXPECT_EQ(sl.get<db::CatalogDao>().get(), &sl.get<db::AppDatabase>()->catalogDao()); // the database's own DAO
}

// The palette's text commands are checked against the backend in the product, not only where a
// test hands them a check.
TEST(Registrations, ThePalettesTextCommandsCarryTheirChecks)
{
    ServiceLocator sl;
    injection_container::init(sl);
    // Held in a variable for the whole loop, since the commands are built from what it points to.
    const auto verifiers = sl.get<palette::SearchVerifiers>();
    EXPECT_EQ(sl.get<palette::GlobalSearchBloc>(), sl.get<palette::GlobalSearchBloc>()) << "one for the whole app";
    for (const palette::SearchCommand& c : palette::commandsForLocale(Localization::instance(), *verifiers)) {
        SCOPED_TRACE(c.id.toStdString());
        const bool checked = c.id == QLatin1String("orders") || c.id == QLatin1String("customers")
            || c.id == QLatin1String("inventory");
        // Equality works in both directions: one of the three commands losing its check fails, and
        // so does any other command gaining one.
        EXPECT_EQ(static_cast<bool>(c.verifier), checked);
    }
}

TEST(Registrations, ThePalettesOpenerShowsTheDialogOverTheFilledLocatorAndItsJumpCarriesTheSearch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ServiceLocator sl;
    initWithOwnStores(sl, dir.path());
    SharedScopeLease scope(sl.get<SharedScope>());
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1280, 800);
    auto* nav = new Navigator(nullptr, &window);
    // Only the orders slice is registered, which is all that the jump further down needs.
    orders::registerOrdersPages(*nav, sl);
    window.show();
    const auto open = palette::paletteOpener(*nav, sl);
    ASSERT_TRUE(open);
    // Without a session the palette admits no command.
    open(nav);
    QApplication::processEvents();
    // Finds the dialog the opener has just put over this window, so the checks below look at the
    // one the user would see.
    palette::GlobalSearchDialog* dialog = palette::GlobalSearchModal::openIn(&window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(&dialog->bloc(), sl.get<palette::GlobalSearchBloc>().get());
    EXPECT_TRUE(dialog->rows().isEmpty());
    // isVisibleTo asks whether the label would show whenever the dialog does, so the answer does
    // not depend on the window being on a screen.
    EXPECT_TRUE(dialog->emptyLabel()->isVisibleTo(dialog));
    dialog->close();
    // A jump with the palette's search reaches the orders page the hook builds.
    nav->go(AppRoute::orders, GlobalSearchPrefill{QStringLiteral("1001"), {}});
    // The cast gives null when another page, such as the router's message, stands there; the
    // assertion then ends the test before the page is used.
    auto* page = qobject_cast<orders::OrdersPage*>(nav->currentPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->bloc());
    auto bloc = page->bloc();
    // The search text reaches the container's state some time after the jump, so the state is
    // polled and not read once.
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return bloc->state().scope().search == QStringLiteral("1001"); }))
        << bloc->state().scope().search.toStdString();
    // The orders page is left first, then the navigator and the objects waiting for deletion go,
    // and last the work running on the locator is seen to its end.
    nav->go(AppRoute::designSystem);
    delete nav;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    letStartedWorkEnd(sl);
}
