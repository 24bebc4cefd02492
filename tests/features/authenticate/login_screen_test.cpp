/*
 * Exercises the login screen as a user would, with real widgets in a test window, a fake
 * repository behind the authentication state and a fake clock for timers. Text goes in through the
 * form's controllers or key events, clicks go to the buttons, and settle() lets the interface
 * catch up before anything is checked. The checks look at what reached the repository and what the
 * screen shows: button state, field errors, flashes, loader and the current step. Window width
 * matters throughout, since 920 pixels separates the compact body from the wide one, and each
 * handles a password reset in its own way. Logo scaling and the slide and fade transition are
 * checked on their own.
 */
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_slide_action.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/input_fields/phone_field.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "features/authenticate/view/auth_components.h"
#include "features/authenticate/view/log_in_form.h"
#include "features/authenticate/view/login_form_controller.h"
#include "features/authenticate/view/login_screen.h"
#include "features/authenticate/view/password_reset_flow.h"
#include "features/authenticate/view/reset_password_page.h"
#include "features/authenticate/view/slide_fade_auth_transition.h"
#include "sign_in_view_fixture.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::authenticate;
using namespace tavrin::authenticate::testing;
using tavrin::testing::settle;

namespace {

// signIn is declared before w so that it is destroyed after it: the login screen lives in the
// window and holds pointers to the clock inside signIn.
struct Screen {
    SignIn signIn;
    Window w;
    // Counts calls of the callback handed to the screen, which is expected to run once after a
    // successful sign-in and not at all after a failure.
    int realtimeStarts = 0;
    LoginScreen* screen = nullptr;

    explicit Screen(int width, const QString& lang = QStringLiteral("en")) : w(width, 800, lang)
    {
        screen = w.add(new LoginScreen({signIn.auth, [this] { ++realtimeStarts; }, nullptr, &signIn.time, &signIn.time},
                                       &w.window));
    }
    LoginFormController& ctl() { return *screen->controller(); }
    // Looked up on each call instead of being kept, since a change of body or step can put another
    // form in place.
    LogInForm& form() { return *screen->form(); }
    // Sets the controllers' text directly, without key events, so focus plays no part. The button
    // state is worth reading only after settle().
    void type(const QString& email, const QString& password)
    {
        ctl().emailController()->setText(email);
        ctl().passwordController()->setText(password);
        settle();
    }
    // A real click, so a disabled button ignores it; form().submit() would go round that.
    void pressSignIn()
    {
        QTest::mouseClick(form().signInButton(), Qt::LeftButton);
        settle();
    }
};

} // namespace

// Keys reach the form without a click: the identifier field has the focus as the page appears,
// in the wide body and in the compact one.
// The bundle's logos are 256 pixels; the sign-in screens draw them at 25 to 102. Each keeps its
// picture at the size it is drawn, and a missing one is an empty box of the same size.
TEST(AssetImage, HoldsItsPictureAtTheSizeItIsDrawn)
{
    struct Case {
        const char* resource;
        QSize box;
        bool loads;
    };
    for (const Case& c : {Case{":/assets/logo/kav_logo.png", {40, 40}, true}, Case{":/assets/logo/kav_logo.png", {25, 25}, true},
                          Case{":/assets/logo/KAV-Icon-White.png", {102, 102}, true},
                          Case{":/assets/logo/no_such_logo.png", {40, 40}, false}}) {
        SCOPED_TRACE(c.resource);
        QWidget window;
        auto* image = new AssetImage(QString::fromLatin1(c.resource), c.box, 1, &window);
        window.show();
        image->repaint();
        // The size holds for the picture that is not found as well, so the layout does not shift
        // when a logo is absent.
        EXPECT_EQ(image->size(), c.box);
        ASSERT_EQ(image->loaded(), c.loads);
        if (!c.loads)
            continue;
        // The limit is in device pixels: a box of 40 by 40 allows 40 a side at a ratio of 1 and 80
        // at a ratio of 2.
        const QSize most = c.box * image->devicePixelRatioF();
        EXPECT_LE(image->heldPixels().width(), most.width());
        EXPECT_LE(image->heldPixels().height(), most.height());
        // Only the longer side has to fill the box, as a picture that is not square leaves the
        // other one short. One pixel is allowed for rounding.
        EXPECT_GE(std::max(image->heldPixels().width(), image->heldPixels().height()), most.width() - 1) << "not fitted to its box";
    }
}

TEST(LoginScreen, TheIdentifierFieldHasTheFocusWhenThePageAppears)
{
    // One width on each side of the 920 limit, so both bodies are covered.
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        Screen s(width);
        settle();
        // Asks the window for its focus widget, not the application, so the check does not depend
        // on the window being the active one.
        EXPECT_EQ(s.w.window.focusWidget(), s.form().identifierField()->emailInput()->lineEdit());
        QTest::keyClicks(s.w.window.focusWidget(), QStringLiteral("sara@example.com"));
        EXPECT_EQ(s.ctl().emailController()->text(), QStringLiteral("sara@example.com"));
    }
}

TEST(LoginScreen, SignInButtonFollowsTheFieldsAndSendsTheTrimmedIdentifierAndTheUntouchedPassword)
{
    // The button and the submit apply different rules. The button needs an identifier that is not
    // blank and a password that is not empty; the form of the address is judged only on submit. So
    // "sara" enables the button, yet nothing is sent.
    struct Case {
        const char* email;
        const char* password;
        bool enabled;
        const char* sent; // what the server receives as the identifier; null: nothing is sent
    } cases[] = {
        {"sara@example.com  ", "pw", true, "sara@example.com"},
        {"", "pw", false, nullptr},
        {"   ", "pw", false, nullptr},
        {"sara@example.com", "", false, nullptr},
        {"sara@example.com", "   ", true, "sara@example.com"}, // blanks alone are a password
        {" sara@example.com", "pw", true, nullptr},             // a leading blank is not an address
        {"sara", "pw", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        Screen s(1280);
        std::optional<LoginParams> seen;
        // Refusing the sign-in still records the parameters, and it keeps the screen on the form.
        s.signIn.repo->signInAnswer = [&](const LoginParams& p) {
            seen = p;
            return Result<UserEntity>(fail(wrongPassword()));
        };
        s.type(QString::fromUtf8(c.email), QString::fromUtf8(c.password));
        EXPECT_EQ(s.form().signInButton()->isEnabled(), c.enabled);
        // Called directly, not through the button, so the rows with a disabled button also show
        // that the form itself holds back an incomplete entry.
        s.form().submit();
        settle();
        ASSERT_EQ(seen.has_value(), c.sent != nullptr);
        if (c.sent) {
            EXPECT_EQ(seen->identifier, QString::fromUtf8(c.sent));
            EXPECT_EQ(seen->identifierType, IdentifierType::email);
            EXPECT_EQ(seen->password, QString::fromUtf8(c.password));
        }
    }
}

TEST(LoginScreen, ARefusedAddressShowsTheFieldsMessage)
{
    Screen s(1280);
    s.type(QStringLiteral(" sara@example.com"), QStringLiteral("pw"));
    s.pressSignIn();
    EXPECT_EQ(s.form().identifierField()->emailInput()->shownError(), QStringLiteral("Enter a valid email"));
    // The address is refused before the repository is reached, so the message comes from the field
    // and not from a server answer.
    EXPECT_TRUE(s.signIn.repo->calls.isEmpty());
}

TEST(LoginScreen, ADigitHandsTheTextToThePhoneEntryAndTheInternationalNumberIsSent)
{
    Screen s(1280);
    std::optional<LoginParams> seen;
    s.signIn.repo->signInAnswer = [&](const LoginParams& p) {
        seen = p;
        return Result<UserEntity>(fail(wrongPassword()));
    };
    // The digits go into the e-mail controller, as if typed there, and the form moves them to the
    // phone entry. On sending, 0501234567 loses its leading zero and gains the country code,
    // giving +966501234567.
    s.type(QStringLiteral("0501234567"), QStringLiteral("pw"));
    EXPECT_TRUE(s.form().identifierField()->phoneMode());
    EXPECT_EQ(s.ctl().identifierType(), IdentifierType::phone);
    EXPECT_TRUE(s.form().signInButton()->isEnabled());
    s.pressSignIn();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->identifier, QStringLiteral("+966501234567"));
    EXPECT_EQ(seen->identifierType, IdentifierType::phone);

    // A number that is not a mobile one: the button stays enabled but nothing more is sent.
    s.ctl().phoneController()->changeNationalNumber(QStringLiteral("12"));
    settle();
    EXPECT_TRUE(s.form().signInButton()->isEnabled());
    s.pressSignIn();
    // The single call is the one from the first press; the press just above added none.
    EXPECT_EQ(s.signIn.repo->calls.size(), 1);
    EXPECT_FALSE(s.form().identifierField()->phoneView()->shownError().isEmpty());

    // An empty national number goes back to the e-mail entry.
    s.ctl().phoneController()->changeNationalNumber(QString());
    settle();
    EXPECT_FALSE(s.form().identifierField()->phoneMode());
    EXPECT_EQ(s.ctl().identifierType(), IdentifierType::email);
}

TEST(LoginScreen, FailuresFlashTheServersMessageInTheActiveLanguage)
{
    // The two failures get their text from different places: the connection error uses the
    // application's own bilingual message, while the refusal carries the server's pair.
    const Failure noNetwork = Failure::fromException(
        RestClientException::connection(getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE), std::nullopt, QStringLiteral("offline")));
    const Failure wrong = refusedWith(422, "Invalid credentials", "بيانات الدخول غير صحيحة");
    struct Case {
        const char* lang;
        Failure failure;
        QString shown;
    } cases[] = {
        {"en", wrong, QStringLiteral("Invalid credentials")},
        {"ar", wrong, QString::fromUtf8("بيانات الدخول غير صحيحة")},
        {"en", noNetwork, getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE).en},
        {"ar", noNetwork, getFailure(FailureStrings::INTERNET_CONNECTION_FAILUE).ar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        Screen s(1280, QString::fromLatin1(c.lang));
        s.signIn.repo->signInAnswer = [&](const LoginParams&) { return Result<UserEntity>(fail(c.failure)); };
        s.type(QStringLiteral("sara@example.com"), QStringLiteral("pw"));
        s.pressSignIn();
        // Comparing the whole list also checks that there is exactly one flash, with none left
        // over from the previous case.
        EXPECT_EQ(flashTitles(), QStringList{c.shown});
        EXPECT_FALSE(s.screen->progressShown());
        EXPECT_EQ(s.realtimeStarts, 0);
        // The screen stays as it was.
        EXPECT_EQ(s.ctl().passwordController()->text(), QStringLiteral("pw"));
    }
}

TEST(LoginScreen, TheLoaderCoversTheScreenWhileSigningInAndStaysOnceIn)
{
    Screen s(1280);
    // The delay runs on the fake clock, so the answer stays pending until the test advances it.
    // Without timers and a latency there would be no moment at which to see the loader.
    s.signIn.repo->timers = &s.signIn.time;
    s.signIn.repo->signInLatencyMs = 500;
    s.signIn.repo->signInAnswer = [](const LoginParams&) { return Result<UserEntity>(signedInUser()); };
    s.type(QStringLiteral("sara@example.com"), QStringLiteral("pw"));
    EXPECT_FALSE(s.screen->progressShown());
    s.pressSignIn();
    // settle() has run but the clock has not moved, so the request is still under way here.
    EXPECT_TRUE(s.screen->progressShown());
    s.signIn.time.advance(500);
    // Advancing the clock only releases the answer. The rest of the sign-in still needs the event
    // loop, hence the wait on the state.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return s.signIn.auth->state().accessState.status == AuthStatus::authenticated; }));
    settle();
    // The loader stays after success, so the form does not show again before the application moves
    // on.
    EXPECT_TRUE(s.screen->progressShown());
    EXPECT_EQ(s.realtimeStarts, 1);
    EXPECT_TRUE(flashTitles().isEmpty());
}

TEST(LoginScreen, TheBodyFollowsTheWidthAt920AndKeepsWhatWasTyped)
{
    // 919 is the last compact width and 920 the first wide one, so a resize by a single pixel
    // changes the body.
    Screen s(919);
    EXPECT_TRUE(s.screen->compactBody());
    EXPECT_TRUE(s.screen->findChild<AuthHeader*>()->compactToggles());
    s.type(QStringLiteral("sara@example.com"), QStringLiteral("pw"));
    s.w.window.resize(920, 800);
    settle();
    ASSERT_TRUE(s.screen->expandedBody());
    EXPECT_FALSE(s.screen->findChild<AuthHeader*>()->compactToggles());
    // The text survives because the controller belongs to the screen and not to the body that was
    // replaced.
    EXPECT_EQ(s.ctl().emailController()->text(), QStringLiteral("sara@example.com"));
    EXPECT_TRUE(s.form().signInButton()->isEnabled());
}

TEST(LoginScreen, ForgotPasswordSwapsTheCardInPlaceOnWideWindowsAndBackClosesIt)
{
    Screen s(1280);
    s.type(QStringLiteral("sara@example.com"), QStringLiteral("pw"));
    QTest::mouseClick(s.form().forgotLink(), Qt::LeftButton);
    settle();
    EXPECT_EQ(s.screen->step(), AuthStep::resetPassword);
    auto* flow = s.screen->expandedBody()->resetFlow();
    ASSERT_TRUE(flow);
    // The flow opens at its first step; the address typed in the form does not let it skip ahead.
    EXPECT_EQ(flow->step(), PasswordResetFlow::Step::requestOtp);
    QTest::mouseClick(flow->backButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(s.screen->step(), AuthStep::signIn);
    ASSERT_TRUE(s.screen->form());
    EXPECT_EQ(s.ctl().emailController()->text(), QStringLiteral("sara@example.com"));
    // Opening and closing the reset sends nothing by itself.
    EXPECT_TRUE(s.signIn.repo->calls.isEmpty());
}

TEST(LoginScreen, NarrowingDuringAResetBringsBackTheFormAndWideningStartsTheResetAgain)
{
    Screen s(1280);
    s.type(QStringLiteral("sara@example.com"), QStringLiteral("pw"));
    // A default OtpEntity counts as success, which is all the flow needs to move on to the code
    // step.
    s.signIn.repo->otpAnswer = [](const SendOtpRequestParams&) { return Result<OtpEntity>(OtpEntity{}); };
    QTest::mouseClick(s.form().forgotLink(), Qt::LeftButton);
    settle();
    auto* flow = s.screen->expandedBody()->resetFlow();
    // The national number is given without its leading zero, straight to the flow's own phone
    // controller, which is separate from the one in the login form.
    flow->phone()->changeNationalNumber(QStringLiteral("501234567"));
    settle();
    QTest::mouseClick(qobject_cast<RequestOtpStep*>(flow->currentStep())->sendButton(), Qt::LeftButton);
    settle();
    // From here on flow must not be used: the resize replaces the wide body that owns it, so the
    // checks below fetch the flow again.
    ASSERT_EQ(flow->step(), PasswordResetFlow::Step::verifyOtp);

    s.w.window.resize(700, 800);
    settle();
    ASSERT_TRUE(s.screen->compactBody());
    EXPECT_TRUE(s.screen->form());
    s.w.window.resize(1280, 800);
    settle();
    ASSERT_TRUE(s.screen->expandedBody()->resetFlow());
    // Progress inside a reset is lost with its body and starts over at the request step, whereas
    // the login form's text is kept by the screen.
    EXPECT_EQ(s.screen->expandedBody()->resetFlow()->step(), PasswordResetFlow::Step::requestOtp);
    EXPECT_EQ(s.ctl().emailController()->text(), QStringLiteral("sara@example.com"));
}

TEST(LoginScreen, ALanguageChangeKeepsAResetWhereItStands)
{
    Screen s(1280);
    s.signIn.repo->otpAnswer = [](const SendOtpRequestParams&) { return Result<OtpEntity>(OtpEntity{}); };
    QTest::mouseClick(s.form().forgotLink(), Qt::LeftButton);
    settle();
    auto* flow = s.screen->expandedBody()->resetFlow();
    flow->phone()->changeNationalNumber(QStringLiteral("501234567"));
    settle();
    QTest::mouseClick(qobject_cast<RequestOtpStep*>(flow->currentStep())->sendButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(flow->step(), PasswordResetFlow::Step::verifyOtp);
    s.w.switchTo(QStringLiteral("ar"));
    settle();
    // The same flow object must still be there: a language change updates the texts in place,
    // while a rebuild would throw the user back to the first step.
    ASSERT_EQ(s.screen->expandedBody()->resetFlow(), flow);
    EXPECT_EQ(flow->step(), PasswordResetFlow::Step::verifyOtp);
    auto* verify = qobject_cast<VerifyOtpStep*>(flow->currentStep());
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->resendLabel(), QString::fromUtf8("إعادة الإرسال"));
}

TEST(LoginScreen, ForgotPasswordOpensTheResetRouteOnCompactWindows)
{
    // Declared before the lease that refers to it, so the clock outlives the lease. It stands in
    // for the shared kit environment's time, which keeps page animations under the test's control.
    tavrin::testing::FakeTime motion;
    ui::KitTimeLease motionLease{*ui::defaultKitEnv(), motion, motion};
    SignIn signIn;
    Window w(700);
    auto* nav = w.add(new Navigator(nullptr, &w.window));
    // The navigator builds its pages through the callbacks below, which capture local variables by
    // reference, so signIn has to be declared before the window that owns the navigator.
    nav->registerPage(AppRoute::logIn, [&](const RouterState&) {
        return new LoginScreen({signIn.auth, {}, nullptr, &signIn.time, &signIn.time});
    });
    nav->registerPage(AppRoute::resetPassword,
                      [&](const RouterState&) { return new ResetPasswordPage(signIn.auth, &signIn.time, &signIn.time); });
    nav->go(AppRoute::logIn);
    settle();
    // Found through the navigator because the builder hands the page over without keeping a
    // pointer to it.
    auto* screen = nav->findChild<LoginScreen*>();
    ASSERT_TRUE(screen && screen->form());
    QTest::mouseClick(screen->form()->forgotLink(), Qt::LeftButton);
    settle();
    EXPECT_EQ(nav->currentLocation(), QStringLiteral("/reset-password"));
    EXPECT_EQ(screen->step(), AuthStep::signIn); // the wide card's step is untouched
    auto* page = qobject_cast<ResetPasswordPage*>(nav->currentPage());
    ASSERT_TRUE(page && page->flow());
    // The same back button that closes the card on wide windows has to leave the route here.
    QTest::mouseClick(page->flow()->backButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(nav->currentLocation(), QStringLiteral("/login"));
}

TEST(LoginScreen, TheBiometricButtonNeedsBothAnOfferAndCachedCredentialsAndPromptsOnce)
{
    Screen s(1280);
    EXPECT_FALSE(s.form().biometricButton()); // this computer offers none
    // An offer alone is not enough: with no cached credentials there is nothing to sign in with,
    // so neither the button nor the automatic prompt may appear.
    s.ctl().setBio(true, QList<BiometricType>{BiometricType::Face});
    settle();
    EXPECT_FALSE(s.form().biometricButton());
    EXPECT_FALSE(s.form().autoTriggered());
    s.ctl().setHasCachedCredentials(true);
    settle();
    EXPECT_TRUE(s.form().biometricButton());
    // The prompt starts by itself once both conditions hold, with no click on the button.
    EXPECT_TRUE(s.form().autoTriggered());
    // The platform's check fails here: nothing is sent.
    EXPECT_TRUE(s.signIn.repo->calls.isEmpty());
}

TEST(SlideFadeAuthTransition, ForwardComesFromTheTrailingSideAndRightToLeftMirrors)
{
    // The shift begins at 0.15, and its sign flips once for each of outgoing, backward and right
    // to left. An outgoing page going forward in a right-to-left layout flips twice and is back at
    // 0.15.
    struct Case {
        bool incoming, forward, rtl;
        double startShift; // at t = 0, as a fraction of the width
    } cases[] = {
        {true, true, false, 0.15},   {false, true, false, -0.15}, {true, false, false, -0.15},
        {false, false, false, 0.15}, {true, true, true, -0.15},   {false, true, true, 0.15},
    };
    for (const Case& c : cases) {
        const SlideFadePose start = slideFadeAuthTransition(0, c.incoming, c.forward, c.rtl);
        // For outgoing pages too, t = 0 is the hidden pose and t = 1 the resting one, so every row
        // must end unshifted and fully opaque.
        const SlideFadePose rest = slideFadeAuthTransition(1, c.incoming, c.forward, c.rtl);
        EXPECT_DOUBLE_EQ(start.shift, c.startShift);
        EXPECT_DOUBLE_EQ(start.opacity, 0);
        EXPECT_DOUBLE_EQ(rest.shift, 0);
        EXPECT_DOUBLE_EQ(rest.opacity, 1);
    }
    // The optional last argument replaces the default distance of 0.15.
    EXPECT_DOUBLE_EQ(slideFadeAuthTransition(0, true, true, false, 0.18).shift, 0.18);
}
