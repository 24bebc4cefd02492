/*
 * Captures pictures of the login screen, the password reset steps and the reset success sheet,
 * once per look of language, theme and width. Each pass builds a fresh SignIn and Window, puts the
 * screen under test in the window, drives it to the wanted state with scripted answers, then hands
 * the window to an ArtifactWriter. The repository answers must be scripted before the flow is
 * driven, since reach clicks and types its way through the real steps. Assertions before a capture
 * make sure the picture shows the state its name promises.
 */
#include "core/routing/page_transition.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/log_in_form.h"
#include "features/authenticate/view/login_banner.h"
#include "features/authenticate/view/login_form_controller.h"
#include "features/authenticate/view/login_screen.h"
#include "features/authenticate/view/password_reset_flow.h"
#include "features/authenticate/view/reset_password_page.h"
#include "sign_in_view_fixture.h"
#include "support/artifact_writer.h"

#include <QLineEdit>
#include <QVariantAnimation>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::authenticate;
using namespace tavrin::authenticate::testing;
using tavrin::testing::ArtifactOptions;
using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;
using tavrin::testing::settle;

namespace {

constexpr int kHeight = 800;

// The banner's watermark reaches past its edge on purpose: the rounded clip cuts it.
ArtifactOptions options()
{
    ArtifactOptions o = tavrin::testing::atHeight(kHeight);
    // The match is by object name, so renaming the watermark widget would turn its overhang into a
    // reported overflow.
    o.mayOverflow = [](const QWidget* w) { return w->objectName() == QLatin1String("bannerWatermark"); };
    return o;
}

// Scripts success for the code request, the code check and the new password. The first lambda
// holds a reference to s, so the SignIn has to outlive any request made through its repository.
void answerEveryStep(SignIn& s)
{
    s.repo->otpAnswer = [&s](const SendOtpRequestParams&) {
        OtpEntity o;
        // The expiry is worked out when the request arrives and from the fixture's clock, the same
        // one the screens are given. The countdown therefore starts from 45 seconds whatever the
        // wall clock says.
        o.otpExpiresAt = s.time.now().addSecs(45).toString(Qt::ISODate);
        return Result<OtpEntity>(o);
    };
    s.repo->verifyAnswer = [](const OtpVerifyParams&) { return Result<QJsonObject>(QJsonObject{}); };
    s.repo->passwordAnswer = [](const CreatePasswordParams&) { return Result<QJsonObject>(QJsonObject{}); };
}

// Drives a flow to `step`, with the fields of the steps before it filled in.
void reach(PasswordResetFlow& flow, PasswordResetFlow::Step step)
{
    flow.phone()->changeNationalNumber(QStringLiteral("501234567"));
    settle();
    if (step == PasswordResetFlow::Step::requestOtp)
        return;
    // The cast fits only while the flow stands on its first step, so the click has to come before
    // anything that moves the flow on.
    QTest::mouseClick(qobject_cast<RequestOtpStep*>(flow.currentStep())->sendButton(), Qt::LeftButton);
    settle();
    // Two digits leave the code incomplete, so the flow stays on this step and the picture shows a
    // partly filled field.
    flow.pin()->setText(QStringLiteral("12"));
    settle();
    if (step == PasswordResetFlow::Step::verifyOtp)
        return;
    // The fourth digit verifies by itself.
    flow.pin()->setText(QStringLiteral("1234"));
    settle();
    // Two rules met, two not, and a confirmation that differs: every state of the step shows.
    flow.newPassword()->setText(QStringLiteral("Abcdefgh"));
    flow.confirmPassword()->setText(QStringLiteral("Abcd"));
    settle();
}

// Gives the part of the artifact name that tells the steps apart: verifyOtp ends up in
// "password_reset_verify_code". The empty text after the switch covers a value outside the three
// cases.
const char* stepName(PasswordResetFlow::Step s)
{
    switch (s) {
    case PasswordResetFlow::Step::requestOtp:
        return "request_code";
    case PasswordResetFlow::Step::verifyOtp:
        return "verify_code";
    case PasswordResetFlow::Step::setNewPassword:
        return "new_password";
    }
    return "";
}

// Pins the banner's cards at one point of their movement, so that pictures from different runs can
// be compared.
void freezeBanner(QWidget& window)
{
    for (auto* cards : window.findChildren<DashboardCards*>())
        cards->freezeAt(0.6);
}

} // namespace

TEST(SignInScreens, LoginInBothLanguagesThemesAndWidths)
{
    ArtifactWriter writer(QStringLiteral("sign_in"), options());
    for (const Look& look : tavrin::testing::looks()) {
        SignIn signIn;
        // Declared after signIn and so destroyed before it: the screen inside holds pointers to
        // signIn.time.
        Window w(look.width, kHeight, QString::fromLatin1(look.lang), look.dark);
        auto* screen = w.add(new LoginScreen({signIn.auth, {}, nullptr, &signIn.time, &signIn.time}, &w.window));
        screen->controller()->emailController()->setText(QStringLiteral("sara@example.com"));
        settle();
        freezeBanner(w.window);
        EXPECT_EQ(screen->compactBody() != nullptr, look.compact());
        writer.capture(w.window, look);
    }
}

TEST(SignInScreens, ResetStepsOnTheirPageAndInTheWideCard)
{
    using Step = PasswordResetFlow::Step;
    for (Step step : {Step::requestOtp, Step::verifyOtp, Step::setNewPassword}) {
        ArtifactWriter writer(QStringLiteral("password_reset_%1").arg(QLatin1String(stepName(step))), options());
        for (const Look& look : tavrin::testing::looks()) {
            SignIn signIn;
            answerEveryStep(signIn);
            Window w(look.width, kHeight, QString::fromLatin1(look.lang), look.dark);
            PasswordResetFlow* flow = nullptr;
            if (look.compact()) {
                auto* page = w.add(new ResetPasswordPage(signIn.auth, &signIn.time, &signIn.time, &w.window));
                flow = page->flow();
            } else {
                auto* screen = w.add(new LoginScreen({signIn.auth, {}, nullptr, &signIn.time, &signIn.time}, &w.window));
                // Wide windows have no separate reset page here; the link swaps the flow into the
                // login screen's expanded body, and it exists only after that click.
                QTest::mouseClick(screen->form()->forgotLink(), Qt::LeftButton);
                settle();
                flow = screen->expandedBody()->resetFlow();
                freezeBanner(w.window);
            }
            ASSERT_TRUE(flow);
            reach(*flow, step);
            ASSERT_EQ(flow->step(), step);
            writer.capture(w.window, look);
        }
    }
}

TEST(SignInScreens, ResetSuccessSheetOnCompactWindows)
{
    ArtifactWriter writer(QStringLiteral("password_reset_success"), options());
    for (const Look& look : tavrin::testing::looks()) {
        if (!look.compact())
            continue; // wide windows flash the success and return to the sign-in form
        SignIn signIn;
        answerEveryStep(signIn);
        Window w(look.width, kHeight, QString::fromLatin1(look.lang), look.dark);
        auto* page = w.add(new ResetPasswordPage(signIn.auth, &signIn.time, &signIn.time, &w.window));
        PasswordResetFlow* flow = page->flow();
        reach(*flow, PasswordResetFlow::Step::setNewPassword);
        // reach left the two fields different. Both now get the same text, which the submit below
        // needs to go through.
        flow->confirmPassword()->setText(QStringLiteral("Abcdefgh1!"));
        flow->newPassword()->setText(QStringLiteral("Abcdefgh1!"));
        settle();
        QTest::mouseClick(qobject_cast<SetNewPasswordStep*>(flow->currentStep())->sendButton(), Qt::LeftButton);
        settle();
        ui::ModalNavigator* modals = ui::ModalNavigator::of(&w.window);
        ASSERT_EQ(modals->depth(), 1);
        // The sheet slides up on the kit's own motion; the picture shows it at rest.
        ASSERT_TRUE(tavrin::testing::waitUntil(
            [&] { return modals->top()->findChildren<QVariantAnimation*>().isEmpty(); }));
        writer.capture(w.window, look);
    }
}
