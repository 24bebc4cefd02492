// The sign-in screens of the running app, built through the injection container, against the
// loopback backend's session endpoints: a refused password in both languages, a password reset
// by code, and the sign-in with the new password that leads on to the mode choice.
#include "app/root/app_root_view.h"
#include "core/app_session/view/mode_choice_page.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/l10n/localization.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/input_fields/phone_field.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/authenticate/view/log_in_form.h"
#include "features/authenticate/view/login_form_controller.h"
#include "features/authenticate/view/login_screen.h"
#include "features/authenticate/view/password_reset_flow.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "injection_container.h"
#include "support/fake_backend/app_round_trip.h"
#include "support/fake_backend/loopback_app_seams.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/session_routes.h"
#include "support/wait.h"
#include "support/fake_time.h"
#include "support/kit_motion.h"
#include "support/flash_titles.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::authenticate;
using tavrin::testing::waitUntil;

namespace {

QStringList flashTitles()
{
    return tavrin::testing::flashTitlesOnScreen();
}

} // namespace

TEST(SignInScreensEndToEnd, ARefusedPasswordAResetByCodeAndTheSignInThatFollows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tavrin::testing::FakeBackend backend;
    ASSERT_TRUE(backend.listen());
    auto state = tavrin::testing::demoSessionBackend();
    state->tenantHostSuffix = QStringLiteral("stores.test");
    tavrin::testing::installSessionRoutes(backend, state);

    ServiceLocator sl;
    // One time line for the app and its kit, following the wall clock; a flash card's time is skipped.
    auto time = std::make_shared<tavrin::testing::RunningFakeTime>();
    auto seams = tavrin::testing::loopbackAppSeams(tavrin::testing::loopbackNetwork(backend.port()), dir.path());
    seams.clock = time;
    seams.timers = time;
    injection_container::init(sl, seams);
    auto session = sl.get<session::AppSessionBloc>();
    {
        AppRootView root(sl, RootDependencies{nullptr, session});
        root.applyLocale(QLocale(QLocale::English));
        root.resize(1280, 800);
        root.setAttribute(Qt::WA_DontShowOnScreen);
        root.show();
        root.start();
        Navigator* nav = root.navigator();
        // The splash waits its two seconds, starts the sign-in, and the router moves on.
        ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == AppRoute::logIn; }, 10000));
        auto* screen = qobject_cast<LoginScreen*>(nav->currentPage());
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitUntil([&] { return screen->form() != nullptr; }));

        auto signIn = [&](const QString& password) {
            screen->controller()->emailController()->setText(QStringLiteral("demo@tavrin.test"));
            screen->controller()->passwordController()->setText(password);
            tavrin::testing::settle();
            QTest::mouseClick(screen->form()->signInButton(), Qt::LeftButton);
        };
        signIn(QStringLiteral("wrong"));
        ASSERT_TRUE(waitUntil([] { return flashTitles().contains(QStringLiteral("Invalid credentials")); }, 10000));
        time->skip(tavrin::testing::kFlashGoneMs);
        root.applyLocale(QLocale(QLocale::Arabic));
        ASSERT_TRUE(waitUntil([&] { return screen->form() != nullptr; }));
        signIn(QStringLiteral("wrong"));
        ASSERT_TRUE(waitUntil([] { return flashTitles().contains(QString::fromUtf8("بيانات الدخول غير صحيحة")); }, 10000));
        time->skip(tavrin::testing::kFlashGoneMs);
        root.applyLocale(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return screen->form() != nullptr; }));

        // The reset, in place of the form on this wide window.
        QTest::mouseClick(screen->form()->forgotLink(), Qt::LeftButton);
        tavrin::testing::settle();
        PasswordResetFlow* flow = screen->expandedBody()->resetFlow();
        ASSERT_TRUE(flow);
        flow->phone()->changeNationalNumber(QStringLiteral("500000001"));
        tavrin::testing::settle();
        QTest::mouseClick(qobject_cast<RequestOtpStep*>(flow->currentStep())->sendButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return flow->step() == PasswordResetFlow::Step::verifyOtp; }, 10000));
        auto* verify = qobject_cast<VerifyOtpStep*>(flow->currentStep());
        ASSERT_TRUE(verify);
        // The code's expiry, a minute ahead on the backend's clock, less the flash cards' time the
        // app's clock skipped above.
        EXPECT_GT(verify->remaining(), 40);
        flow->pin()->setText(state->resetCode);
        ASSERT_TRUE(waitUntil([&] { return flow->step() == PasswordResetFlow::Step::setNewPassword; }, 10000));
        flow->newPassword()->setText(QStringLiteral("Newpass1!"));
        flow->confirmPassword()->setText(QStringLiteral("Newpass1!"));
        tavrin::testing::settle();
        QTest::mouseClick(qobject_cast<SetNewPasswordStep*>(flow->currentStep())->sendButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return screen->step() == AuthStep::signIn && screen->form(); }, 10000));
        EXPECT_TRUE(flashTitles().contains(QStringLiteral("Your password has been successfully reset!")));
        EXPECT_EQ(state->accounts.front().password, QStringLiteral("Newpass1!"));

        // The new password signs in; the router leaves for the mode choice.
        signIn(QStringLiteral("Newpass1!"));
        ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == AppRoute::modeChoice; }, 10000));
        auto* modeChoice = qobject_cast<session::ModeChoicePage*>(nav->currentPage());
        ASSERT_TRUE(modeChoice);
        EXPECT_TRUE(waitUntil([&] { return modeChoice->content() != nullptr; }));
    }
    sl.get<admin::AdminSessionBloc>()->closeAdmin();
    sl.get<AuthBloc>()->close();
    session->closeSession();
    // Reads already on the database worker come back while their owners still live.
    EXPECT_TRUE(tavrin::testing::databaseCameRound(*sl.get<db::AppDatabase>()));
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
}
