#pragma once
// The root view over the locator as the app fills it (injection_container::init), with the
// test's seams: the stores in a temporary folder and an in-memory keyring, one fake time line
// for the app's clock and timers, and the network mapped onto a loopback backend with no routes.
// A test that needs a repository of its own replaces that row with `overrideForTest` before it
// builds the root; the containers above it are the app's own.

#include "app/root/app_root_view.h"
#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/components/database/database.h"
#include "core/di/service_locator.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "injection_container.h"
#include "support/fake_backend/app_round_trip.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QWebSocket>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavrin::testing {

class RootApp {
public:
    // `overrides` runs once the locator is filled, before anything in it is built.
    explicit RootApp(const std::function<void(ServiceLocator&)>& overrides = {})
    {
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(backend.listen());
        injection_container::Seams seams;
        seams.networkAccess = [] { return std::make_shared<QNetworkAccessManager>(); };
        seams.networkConfig = loopbackNetwork(backend.port());
        seams.webSockets = [] { return std::make_unique<QWebSocket>(); };
        seams.preferences = [p = preferences] { return p; };
        seams.secureStore = [k = keyring] { return k; };
        seams.databaseDir = dir.path();
        seams.clock = time;
        seams.timers = time;
        injection_container::init(sl, seams);
        if (overrides)
            overrides(sl);
    }

    ~RootApp()
    {
        root.reset();
        sl.get<admin::AdminSessionBloc>()->closeAdmin();
        sl.get<session::AppSessionBloc>()->closeSession();
        // Reads already on the database worker come back while their owners still live.
        EXPECT_TRUE(databaseCameRound(*sl.get<db::AppDatabase>()));
    }

    RootApp(const RootApp&) = delete;
    RootApp& operator=(const RootApp&) = delete;

    // The root as the composition builds it, replacing any built before.
    AppRootView& build(std::shared_ptr<SettingsBloc> settings = nullptr)
    {
        root.reset();
        root = std::make_unique<AppRootView>(sl, RootDependencies{std::move(settings), nullptr});
        return *root;
    }

    // The session has read what is stored, and what that set going has come back: the database
    // worker and the backend answer on their own time, and the root re-themes on the answer.
    [[nodiscard]] bool cameRound()
    {
        const auto s = session();
        if (!waitUntil([&] { return s->state().status() != session::AppSessionStatus::bootstrapping; }, 10000))
            return false;
        return appCameRound(*sl.get<db::AppDatabase>(), *sl.get<net::DioManager>(), backend);
    }

    [[nodiscard]] std::shared_ptr<session::AppSessionBloc> session() { return sl.get<session::AppSessionBloc>(); }
    [[nodiscard]] std::shared_ptr<session::AppSessionPrefs> prefs() { return sl.get<session::AppSessionPrefs>(); }

    QTemporaryDir dir;
    FakeBackend backend;
    std::shared_ptr<FakeTime> time = std::make_shared<FakeTime>();
    std::shared_ptr<InMemoryPreferenceStore> preferences = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<InMemorySecureStore> keyring = std::make_shared<InMemorySecureStore>();
    ServiceLocator sl;
    std::unique_ptr<AppRootView> root;
};

} // namespace tavrin::testing
