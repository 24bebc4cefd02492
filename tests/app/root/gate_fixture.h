#pragma once

#include "app/root/app_root_view.h"
#include "app/root/auth_flow_progress_gate.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/l10n/localization.h"
#include "core/routing/page_transition.h"
#include "core/storage/secure_store.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/fake_time.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/session/use_cases.h"
#include "support/test_dirs.h"
#include "support/kit_fake_time.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace tavrin::session::testing {

using authenticate::AuthBloc;
using authenticate::AuthEvent;
using authenticate::LoginParams;

using tavrin::testing::settle;
using tavrin::testing::waitUntil;

inline UserEntity signedInUser()
{
    UserEntity u;
    u.status = QStringLiteral("success");
    u.user = user(42);
    u.token = QStringLiteral("tok-1");
    return u;
}

// A root view over a real sign-in container whose server answers after 500 ms of fake time.
struct GateFixture {
    tavrin::testing::KitFakeTime motion;
    tavrin::testing::FakeTime time;
    std::shared_ptr<FakeSessionRepository> repo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<AppSessionBloc> appSession;
    std::shared_ptr<AppSessionPrefs> prefs;
    std::shared_ptr<FakeAuthRepository> authRepo = std::make_shared<FakeAuthRepository>();
    std::shared_ptr<FakeAuthCache> cache = std::make_shared<FakeAuthCache>();
    ServiceLocator locator;
    std::unique_ptr<AppRootView> root;

    explicit GateFixture(bool signedIn, QLocale locale = QLocale(QLocale::English))
    {
        Localization::instance().setActiveLocale(locale);
        repo->stored = snapshot(DeviceMode::personal, tenant("acme"));
        tokens->yieldOnHydrate = false;
        appSession = std::make_shared<AppSessionBloc>(repo, tokens);
        prefs = std::make_shared<AppSessionPrefs>(std::make_shared<InMemoryPreferenceStore>(),
                                                  std::make_shared<InMemorySecureStore>());
        EXPECT_TRUE(prefs->isLoggedIn().set(signedIn));
        authRepo->timers = &time;
        authRepo->signInLatencyMs = 500;
        authRepo->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(signedInUser()); };
        locator.registerFactory<AuthBloc>([this](ServiceLocator&) {
            return std::make_shared<AuthBloc>(tavrin::session::testing::authUseCases(authRepo, cache), appSession, tokens, prefs);
        });
        root = std::make_unique<AppRootView>(locator, RootDependencies{nullptr, appSession});
        root->applyLocale(locale);
        root->resize(1280, 800);
        root->show();
        root->start();
        auth()->add(AuthEvent::Started{});
        const auto expected = signedIn ? AuthStatus::authenticated : AuthStatus::guest;
        EXPECT_TRUE(waitUntil([&] { return auth()->state().accessState.status == expected; }));
        settle();
        motion.settle(); // the first route's transition ends
        settle();
    }
    ~GateFixture() { Localization::instance().setActiveLocale(QLocale(QLocale::English)); }

    std::shared_ptr<AuthBloc> auth() { return root->providers().read<AuthBloc>(); }
    AuthFlowProgressGate* gate() { return root->progressGate(); }
    ui::ModalNavigator* modals() { return ui::ModalNavigator::of(root.get()); }
    void signIn() { auth()->add(AuthEvent::LoginRequest::of({QStringLiteral("a@b.co"), IdentifierType::email, QStringLiteral("pw")})); }
};


} // namespace tavrin::session::testing
