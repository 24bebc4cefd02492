#pragma once
// The running app as the injection container builds it, on a window a test drives the way a
// person would: the network mapped onto the loopback fake backend (which checks tokens and
// hosts), the stores in a temporary folder and one in-memory keyring.

#include "app/root/app_root_view.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/l10n/localization.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/settings/data/settings_data_sources.h"
#include "core/settings/view/state/settings_bloc.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "injection_container.h"
#include "support/fake_backend/app_round_trip.h"
#include "support/fake_backend/loopback_app_seams.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/session_routes.h"
#include "support/fake_time.h"
#include "support/wait.h"
#include "support/kit_motion.h"
#include "support/flash_titles.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavrin::testing {

// Widgets as a person finds them: shown on screen, by object name or by the name read out.
template <class W = QWidget>
W* shownNamed(QWidget* root, const QString& objectName)
{
    if (!root)
        return nullptr;
    for (W* w : root->findChildren<W*>(objectName))
        if (w->isVisible())
            return w;
    return nullptr;
}

template <class W = QWidget, class Pred>
W* shownWhere(QWidget* root, Pred pred)
{
    if (!root)
        return nullptr;
    for (W* w : root->findChildren<W*>())
        if (w->isVisible() && pred(w))
            return w;
    return nullptr;
}

inline QLineEdit* shownField(QWidget* root, const QString& accessibleName)
{
    return shownWhere<QLineEdit>(root, [&](QLineEdit* e) { return e->accessibleName() == accessibleName; });
}

inline void click(QWidget* w)
{
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settleAfterInput();
}

inline void typeInto(QLineEdit* edit, const QString& text)
{
    ASSERT_TRUE(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    settleAfterInput();
}

inline QStringList flashTitles()
{
    return tavrin::testing::flashTitlesOnScreen();
}

// One run of the app on one window over the fake backend's demo company.
class SignInToLandingApp {
public:
    SignInToLandingApp()
    {
        state = demoSessionBackend();
        state->tenantHostSuffix = QStringLiteral("stores.test");
    }

    // Starts the backend and the app; the splash shows first. Offline: the backend's address is
    // known but nothing answers there until restoreNetwork.
    void start(QLocale locale, bool online = true)
    {
        ASSERT_TRUE(dir.isValid());
        if (!sessionRoutesInstalled)
            installSessionRoutes(backend, state);
        ASSERT_TRUE(backend.listen());
        port = backend.port();
        if (!online)
            backend.close();
        launch(locale);
    }

    // The app quit and started again over the same folder, keyring and backend.
    void restart(QLocale locale)
    {
        stopApp();
        sl.reset();
        launch(locale);
    }

    ~SignInToLandingApp()
    {
        stopApp();
        Localization::instance().setActiveLocale(QLocale(QLocale::English));
    }

    [[nodiscard]] Navigator* nav() const { return root->navigator(); }
    [[nodiscard]] QWidget* page() const { return nav()->currentPage(); }
    [[nodiscard]] QWidget* window() const { return root.get(); }
    [[nodiscard]] bool at(AppRoute route) const { return nav()->currentRoute() == route; }

    // The network goes away and comes back on the same address.
    void dropNetwork() { backend.close(); }
    void restoreNetwork() { ASSERT_TRUE(backend.listen(port)); }

    // Called once the container is filled, before the window is built: where a test puts a
    // platform piece of its own (a printing service, say) in place of the machine's.
    std::function<void(ServiceLocator&)> beforeRoot;
    // The app's clock and timers, the kit's too (the root hands them on): a line that follows the
    // wall clock, so a suite can skip ahead to a drain, a poll or a flash card's end. A suite may
    // set its own before `start`.
    std::shared_ptr<RunningFakeTime> time;
    // Set before `start`: the root gets the settings container the start-up composes over the
    // app's preference file, so the theme and language pills go through it as in the app.
    bool withSettings = false;
    // Set before `start` when the backend serves `state` already (the demo backend's routes, say):
    // `start` then adds no session routes of its own.
    bool sessionRoutesInstalled = false;
    // Set before `start`: changes to the loopback network the app gets (a realtime server's host, say).
    std::function<void(net::NetworkConfig&)> network;

    QTemporaryDir dir;
    FakeBackend backend;
    std::shared_ptr<SessionBackend> state;
    std::shared_ptr<InMemorySecureStore> keyring = std::make_shared<InMemorySecureStore>();
    ServiceLocator sl;
    std::shared_ptr<session::AppSessionBloc> session;
    std::unique_ptr<AppRootView> root;
    quint16 port = 0;

private:
    void launch(QLocale locale)
    {
        net::NetworkConfig config = loopbackNetwork(port);
        if (network)
            network(config);
        auto seams = loopbackAppSeams(config, dir.path(), keyring);
        if (!time)
            time = std::make_shared<RunningFakeTime>();
        seams.clock = time;
        seams.timers = time;
        injection_container::init(sl, seams);
        if (beforeRoot)
            beforeRoot(sl);
        session = sl.get<session::AppSessionBloc>();
        std::shared_ptr<SettingsBloc> settings;
        if (withSettings) {
            auto store = sl.get<PreferenceStore>();
            auto locales = std::make_shared<LocaleRepositoryImpl>(std::make_shared<LocaleDataSourceLocal>(store));
            auto themes = std::make_shared<ThemeRepositoryImpl>(std::make_shared<ThemeDataSourceLocal>(store, ThemeModeCodec{}));
            const auto theme = QCoro::waitFor(themes->getTheme());
            const auto saved = QCoro::waitFor(locales->getLocale());
            settings = std::make_shared<SettingsBloc>(SettingsState::idle(saved, theme), locales, themes);
        }
        root = std::make_unique<AppRootView>(sl, RootDependencies{settings, session});
        root->applyLocale(locale);
        root->resize(1280, 800);
        root->setAttribute(Qt::WA_DontShowOnScreen);
        root->show();
        root->start();
    }

    void stopApp()
    {
        root.reset();
        if (session) {
            sl.get<admin::AdminSessionBloc>()->closeAdmin();
            sl.get<authenticate::AuthBloc>()->close();
            session->closeSession();
            // Reads already on the database worker come back while their owners still live.
            EXPECT_TRUE(tavrin::testing::databaseCameRound(*sl.get<db::AppDatabase>()));
            session.reset();
        }
    }
};

} // namespace tavrin::testing
