// Drains the outbox of the database in argv[1] against the sync gateway on 127.0.0.1:argv[2]
// (or, with a third argument "bootstrap", downloads the catalogue; with "sell <run> [device]
// [own uuid]", sells a sale every few milliseconds while it drains, as the till bound to store
// "S4" with that backend device id, "dev-1" unless given, and that installation uuid) until it is
// killed; the crash tests start and kill it in the middle of the work.
#include "core/components/database/database.h"
#include "core/networking/api_routes.h"
#include "core/networking/auth_failure_stream.h"
#include "core/networking/dio_delegate.h"
#include "core/networking/dio_manager.h"
#include "core/storage/preference_store.h"
#include "core/storage/preferences_dao.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "features/sync/application/sync_engine.h"
#include "features/sync/data/pos_order_repository.h"
#include "features/sync/data/sync_remote_data_source.h"
#include "support/fake_backend/fake_network_session.h"
#include "sold_sales.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTimer>

#include <cstdio>

using namespace tavrin;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    net::NetworkConfig config;
    config.centralHost = QStringLiteral("https://central.test/");
    config.tenantHostSuffix = QStringLiteral("tenant.test");
    config.hostMap.add(QStringLiteral("*.tenant.test"), QStringLiteral("127.0.0.1:%1").arg(QString::fromLocal8Bit(argv[2])));
    net::AuthFailureStream failures;
    auto dio = std::make_shared<net::DioManager>(config, std::make_shared<QNetworkAccessManager>(), failures);
    dio->setLocationToken(QStringLiteral("LOC-TOKEN"));
    tavrin::testing::FakeNetworkSession session;
    SessionView view;
    view.activeTenantId = QStringLiteral("t1");
    view.boundLocationId = 4;
    view.deviceMode = DeviceMode::store;
    session.set(view);
    net::SessionProvider provider = [&session]() -> net::NetworkSession* { return &session; };
    auto client = std::make_shared<net::RestClientDio>(dio, std::make_shared<net::BaseUrlResolver>(config, provider), provider);
    net::ApiRoutes::install({{net::ApiRoute::posSyncPush, QStringLiteral("/api/pos-sync/push")},
                             {net::ApiRoute::posSyncPull, QStringLiteral("/api/pos-sync/pull")}});
    auto remote = std::make_shared<sync::SyncRemoteDataSource>(std::make_shared<net::DioDelegateImpl>(client));
    auto prefs = std::make_shared<PreferencesDaoImpl>(std::make_shared<InMemoryPreferenceStore>());
    db::AppDatabase database(QString::fromLocal8Bit(argv[1]),
                             db::DatabaseServices{std::make_shared<InMemorySecureStore>(), prefs, nullptr, nullptr});
    QtTimerFactory timers;
    sync::SyncEngine engine(database, remote, timers);
    const bool bootstrap = argc > 3 && QByteArray(argv[3]) == "bootstrap";
    const bool sell = argc > 4 && QByteArray(argv[3]) == "sell";
    sync::PosOrderRepository repo(database, &engine);
    QTimer seller;
    const QString device = argc > 5 ? QString::fromUtf8(argv[5]) : QStringLiteral("dev-1");
    const std::optional<QString> ownUuid = argc > 6 ? std::optional<QString>(QString::fromUtf8(argv[6])) : std::nullopt;
    tavrin::testing::TillReferences references(QStringLiteral("S4"), device, [] { return QDateTime::currentDateTime(); },
                                               ownUuid);
    if (sell) {
        // As the selling screen opens after a restart: the tabs go on above the stored sales.
        if (!references.open(database))
            return 3;
        QObject::connect(&seller, &QTimer::timeout, &app, [&repo, &references] {
            (void)tavrin::testing::sellNext(repo, references);
            std::fputs("sale\n", stdout); // the test kills the worker once it has started a few
            std::fflush(stdout);
        });
        seller.start(7);
    }
    QTimer::singleShot(0, &app, [&engine, bootstrap] {
        if (bootstrap)
            (void)engine.reloadAll();
        else
            (void)engine.triggerPush();
    });
    return app.exec();
}
