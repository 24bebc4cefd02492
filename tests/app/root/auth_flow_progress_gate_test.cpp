#include "app/root/app_root_view.h"
#include "app/root/auth_flow_progress_gate.h"
#include "core/app_session/view/app_session_scope.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/l10n/localization.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/storage/secure_store.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "support/session/use_cases.h"
#include "support/fake_time.h"
#include "support/session/fake_auth.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;
using tavrin::testing::waitUntil;
using tavrin::testing::settle;

namespace {

UserEntity signedInUser()
{
    UserEntity u;
    u.status = QStringLiteral("success");
    u.user = user(42);
    u.token = QStringLiteral("tok-1");
    return u;
}

// A root view over a real sign-in container whose server answers after 500 ms of fake time.
struct GateFixture {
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
        PageTransitionOverlay::setAnimationsEnabled(false);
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
    }
    ~GateFixture() { Localization::instance().setActiveLocale(QLocale(QLocale::English)); }

    std::shared_ptr<AuthBloc> auth() { return root->providers().read<AuthBloc>(); }
    AuthFlowProgressGate* gate() { return root->progressGate(); }
    ui::ModalNavigator* modals() { return ui::ModalNavigator::of(root.get()); }
    void signIn() { auth()->add(AuthEvent::LoginRequest::of({QStringLiteral("a@b.co"), IdentifierType::email, QStringLiteral("pw")})); }
};

} // namespace

TEST(AuthFlowProgressGate, ShowsOnlyForASignedInUsersRunningFlow)
{
    struct Case {
        AuthStatus status;
        AuthFlow flow;
        bool shows;
    };
    const Case cases[] = {
        {AuthStatus::authenticated, AuthFlow::loading(), true},
        {AuthStatus::authenticated, AuthFlow::idle(), false},
        {AuthStatus::authenticated, AuthFlow::loaded(), false},
        {AuthStatus::authenticated, AuthFlow::failed(share(Failure::serverError())), false},
        {AuthStatus::guest, AuthFlow::loading(), false}, // the sign-in screen has its own loader
        {AuthStatus::unknown, AuthFlow::loading(), false},
        {AuthStatus::admin, AuthFlow::loading(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AuthFlowProgressGate::shouldShowFor({c.status, c.flow, false}), c.shows)
            << authStatusText(c.status).toStdString() << " " << c.flow.toString().toStdString();
}

TEST(AuthFlowProgressGate, CoversTheWindowWhileASignedInUserSignsInAgain)
{
    GateFixture f(true);
    ASSERT_TRUE(f.gate());
    EXPECT_FALSE(f.gate()->showing());
    EXPECT_EQ(f.modals()->depth(), 0);

    f.signIn();
    ASSERT_TRUE(waitUntil([&] { return f.gate()->showing(); }));
    ASSERT_EQ(f.modals()->depth(), 1);
    auto* dialog = f.modals()->top();
    EXPECT_EQ(dialog, f.gate()->dialog());
    EXPECT_FALSE(dialog->barrierDismissible());
    dialog->tapBarrier(); // blocking: a click outside does not close it
    EXPECT_EQ(f.modals()->depth(), 1);

    f.time.advance(499);
    settle();
    EXPECT_TRUE(f.gate()->showing());
    EXPECT_EQ(f.modals()->depth(), 1); // never a second dialog for the same flow

    f.time.advance(1);
    ASSERT_TRUE(waitUntil([&] { return !f.gate()->showing(); }));
    EXPECT_EQ(f.auth()->state().accessState.flow, AuthFlow::loaded());
    EXPECT_EQ(f.modals()->depth(), 0);
    EXPECT_EQ(f.gate()->dialog(), nullptr);
}

TEST(AuthFlowProgressGate, StaysAwayFromAGuestsSignIn)
{
    GateFixture f(false);
    QList<bool> seen;
    QObject::connect(f.auth().get(), &BlocBase::stateChanged, [&] { seen << f.gate()->showing(); });
    f.signIn();
    ASSERT_TRUE(waitUntil([&] { return f.auth()->state().accessState.flow == AuthFlow::loading(); }));
    EXPECT_EQ(f.modals()->depth(), 0);
    f.time.advance(500);
    ASSERT_TRUE(waitUntil([&] { return f.auth()->state().accessState.status == AuthStatus::authenticated; }));
    settle();
    EXPECT_FALSE(seen.contains(true));
    EXPECT_EQ(f.modals()->depth(), 0);
}

TEST(AuthFlowProgressGate, OpensAndClosesAroundASignOut)
{
    GateFixture f(true);
    QList<bool> seen;
    QObject::connect(f.auth().get(), &BlocBase::stateChanged, [&] { seen << f.gate()->showing(); });
    f.auth()->add(AuthEvent::LogoutRequest{false});
    ASSERT_TRUE(waitUntil([&] { return f.auth()->state().accessState.status == AuthStatus::guest; }));
    settle();
    EXPECT_EQ(seen.value(0), true); // shown for the loading state
    EXPECT_EQ(seen.last(), false);
    EXPECT_EQ(f.modals()->depth(), 0);
}

TEST(AuthFlowProgressGate, LooksOverTheRoutedPageInEnglishAndArabic)
{
    for (const char* f : {"Almarai-Regular.ttf", "Almarai-Bold.ttf", "Poppins-Regular.ttf", "Poppins-Bold.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(TAVRIN_SOURCE_DIR "/assets/fonts/") + QLatin1String(f));
    for (const auto& [locale, file] : {std::pair{QLocale(QLocale::English), "root_sign_in_gate_en.png"},
                                       std::pair{QLocale(QLocale::Arabic), "root_sign_in_gate_ar.png"}}) {
        GateFixture f(true, locale);
        f.signIn();
        ASSERT_TRUE(waitUntil([&] { return f.gate()->showing(); }));
        settle();
        EXPECT_EQ(f.root->layoutDirection(), locale.language() == QLocale::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
        ASSERT_TRUE(f.root->window()->grab().save(tavrin::testing::artifactPath(file)));
        f.time.advance(500);
        ASSERT_TRUE(waitUntil([&] { return !f.gate()->showing(); }));
    }
}

TEST(AppRootView, PagesFindTheSessionThroughTheScopeAboveThem)
{
    GateFixture f(true);
    QWidget* page = NavigationService::rootNavigator();
    ASSERT_NE(page, nullptr);
    EXPECT_NO_THROW((void)AppSessionScope::of(page)); // none above it is a programming error
    EXPECT_EQ(AppSessionScope::snapshotOf(page), f.appSession->snapshot());
}
