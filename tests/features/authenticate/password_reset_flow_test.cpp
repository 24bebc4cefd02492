#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/input_fields/phone_field.h"
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/password_reset_flow.h"
#include "features/authenticate/view/reset_password_page.h"
#include "sign_in_view_fixture.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::authenticate;
using namespace tavrin::authenticate::testing;
using tavrin::testing::settle;

namespace {

OtpEntity codeSent(std::optional<QString> expiresAt)
{
    OtpEntity o;
    o.isExpired = false;
    o.otpExpiresAt = std::move(expiresAt);
    return o;
}

struct Flow {
    SignIn signIn;
    Window w;
    int closed = 0;
    PasswordResetFlow* flow = nullptr;

    explicit Flow(int width = 1280, const QString& lang = QStringLiteral("en")) : w(width, 800, lang)
    {
        signIn.repo->otpAnswer = [this](const SendOtpRequestParams&) {
            return Result<OtpEntity>(codeSent(signIn.time.now().addSecs(90).toString(Qt::ISODate)));
        };
        signIn.repo->verifyAnswer = [](const OtpVerifyParams& p) {
            return p.otp == QLatin1String("1234") ? Result<QJsonObject>(QJsonObject{}) : Result<QJsonObject>(fail(refusedWith(422, "Wrong code", "رمز خاطئ")));
        };
        signIn.repo->passwordAnswer = [](const CreatePasswordParams&) { return Result<QJsonObject>(QJsonObject{}); };
        flow = w.add(new PasswordResetFlow(signIn.auth, [this] { ++closed; }, &signIn.time, &signIn.time, &w.window));
    }
    RequestOtpStep* request() const { return qobject_cast<RequestOtpStep*>(flow->currentStep()); }
    VerifyOtpStep* verify() const { return qobject_cast<VerifyOtpStep*>(flow->currentStep()); }
    SetNewPasswordStep* password() const { return qobject_cast<SetNewPasswordStep*>(flow->currentStep()); }
    void sendNumber(const QString& national = QStringLiteral("501234567"))
    {
        flow->phone()->changeNationalNumber(national);
        settle();
        QTest::mouseClick(request()->sendButton(), Qt::LeftButton);
        settle();
    }
    void typeCode(const QString& code)
    {
        QLineEdit* field = verify()->codeInput()->hiddenField();
        field->setFocus();
        QTest::keyClicks(field, code);
        settle();
    }
};

} // namespace

TEST(PasswordRules, EachRuleTestsItsOwnClassOfCharacters)
{
    struct Case {
        const char* password;
        std::array<bool, 4> met; // length, mixed case, digit, symbol
    } cases[] = {
        {"Abcdefg1!", {true, true, true, true}},
        {"abcdefg1!", {true, false, true, true}},
        {"Abcdefgh!", {true, true, false, true}},
        {"Abcdefg11", {true, true, true, false}},
        {"Ab1!x", {false, true, true, true}},
        {"Abcdefg1~", {true, true, true, false}},  // the tilde is not listed
        {"Abcdefg1'", {true, true, true, false}},  // nor the apostrophe
        {"Abcdefg1€", {true, true, true, false}},
        {"abcdefg1É!", {true, false, true, true}}, // an accented capital is not A to Z
        {"Abcdefg١٢!", {true, true, false, true}}, // Arabic-Indic digits are not 0 to 9
        {"Abcdefg1\\", {true, true, true, true}},
        {"Abcdefg1\"", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        const QList<PasswordRule> rules = passwordRules(QString::fromUtf8(c.password), false);
        ASSERT_EQ(rules.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rules[i].satisfied, c.met[size_t(i)]) << "rule " << i + 1;
        EXPECT_EQ(allPasswordRulesPass(QString::fromUtf8(c.password)),
                  std::all_of(c.met.begin(), c.met.end(), [](bool b) { return b; }));
    }
    EXPECT_EQ(passwordRules({}, false)[3].label, QStringLiteral("Special character (e.g., @, #, \\$, %, etc.)"));
    EXPECT_EQ(passwordRules({}, true)[0].label, QString::fromUtf8("يجب أن تتكون من ٨ أحرف على الأقل"));
}

TEST(ResendCountdown, RemainingSecondsAndTheirLabel)
{
    const QDateTime now(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);
    struct Case {
        bool expired;
        std::optional<QString> at;
        int remaining;
    } cases[] = {
        {false, now.addSecs(90).toString(Qt::ISODate), 90},
        {false, now.addSecs(-30).toString(Qt::ISODate), 60}, // already past: a full minute
        {false, now.addMSecs(900).toString(Qt::ISODateWithMs), 60},
        {true, now.addSecs(90).toString(Qt::ISODate), 0},
        {false, std::nullopt, 0},
        {false, QStringLiteral("tomorrow"), 0},
        {false, now.addSecs(61 * 60).toString(Qt::ISODate), 3660},
    };
    for (const Case& c : cases)
        EXPECT_EQ(otpRemainingSeconds(c.expired, c.at, now), c.remaining) << c.at.value_or("none").toStdString();
    EXPECT_EQ(otpCountdownLabel(60), QStringLiteral("01:00"));
    EXPECT_EQ(otpCountdownLabel(59), QStringLiteral("00:59"));
    EXPECT_EQ(otpCountdownLabel(3660), QStringLiteral("01:01:00"));
}

TEST(PasswordResetFlow, SendNeedsAValidMobileNumberAndShowsItsSpinnerWhileRequesting)
{
    Flow f;
    f.signIn.repo->otpAnswer = nullptr;
    ASSERT_TRUE(f.request());
    EXPECT_FALSE(f.request()->sendButton()->isEnabled()); // only the country code
    f.flow->phone()->changeNationalNumber(QStringLiteral("50123"));
    settle();
    EXPECT_FALSE(f.request()->sendButton()->isEnabled());
    // Enter does nothing while the button is disabled.
    QTest::keyClick(f.request()->phoneField()->numberEdit(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(f.signIn.repo->calls.isEmpty());
    f.flow->phone()->changeNationalNumber(QStringLiteral("501234567"));
    settle();
    EXPECT_TRUE(f.request()->sendButton()->isEnabled());
    f.request()->setRequesting(true);
    EXPECT_TRUE(f.request()->sendButton()->isBusy());
    EXPECT_FALSE(f.request()->sendButton()->isEnabled());
}

TEST(PasswordResetFlow, AWholeResetOnAWideWindowEndsWithTheFlashAndCloses)
{
    Flow f;
    f.sendNumber();
    EXPECT_EQ(f.signIn.repo->calls, QStringList{QStringLiteral("otpRequest:+966501234567")});
    ASSERT_TRUE(f.verify());
    EXPECT_TRUE(f.flow->forward());
    EXPECT_EQ(f.verify()->remaining(), 90);

    f.typeCode(QStringLiteral("12a3"));
    EXPECT_EQ(f.flow->pin()->text(), QStringLiteral("123")); // letters are refused
    EXPECT_FALSE(f.verify()->verifyButton()->isEnabled());
    f.typeCode(QStringLiteral("45"));
    // The fourth digit verifies at once; a fifth cannot be typed.
    EXPECT_TRUE(f.signIn.repo->calls.contains(QStringLiteral("verifyOtp:1234")));
    ASSERT_TRUE(f.password());

    auto* step = f.password();
    f.flow->newPassword()->setText(QStringLiteral("Abcdefg1!"));
    settle();
    EXPECT_TRUE(step->mismatchHint().isEmpty()); // an empty confirmation says nothing
    EXPECT_FALSE(step->sendButton()->isEnabled());
    f.flow->confirmPassword()->setText(QStringLiteral("abcdefg1!"));
    settle();
    EXPECT_EQ(step->mismatchHint(), QStringLiteral("Passwords do not match."));
    EXPECT_FALSE(step->sendButton()->isEnabled());
    f.flow->confirmPassword()->setText(QStringLiteral("Abcdefg1!"));
    settle();
    EXPECT_TRUE(step->mismatchHint().isEmpty());
    ASSERT_TRUE(step->sendButton()->isEnabled());
    QTest::mouseClick(step->sendButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(f.signIn.repo->calls.contains(QStringLiteral("setNewPassword:1234")));
    EXPECT_EQ(flashTitles(), QStringList{QStringLiteral("Your password has been successfully reset!")});
    EXPECT_EQ(f.closed, 1);
}

TEST(PasswordResetFlow, OnACompactWindowTheSuccessSheetStaysUntilItsButton)
{
    Flow f(700, QStringLiteral("ar"));
    f.sendNumber();
    f.typeCode(QStringLiteral("1234"));
    ASSERT_TRUE(f.password());
    f.flow->newPassword()->setText(QStringLiteral("Abcdefg1!"));
    f.flow->confirmPassword()->setText(QStringLiteral("Abcdefg1!"));
    settle();
    QTest::mouseClick(f.password()->sendButton(), Qt::LeftButton);
    settle();
    ui::ModalNavigator* modals = ui::ModalNavigator::of(&f.w.window);
    ASSERT_EQ(modals->depth(), 1);
    EXPECT_TRUE(flashTitles().isEmpty());
    EXPECT_EQ(f.closed, 0);
    modals->top()->tapBarrier();
    settle();
    ASSERT_EQ(modals->depth(), 1);
    auto* sheet = modals->top()->findChild<ui::AppSuccessSheet*>();
    ASSERT_TRUE(sheet);
    auto* backToLogin = sheet->findChild<ui::AppActionButton*>();
    ASSERT_TRUE(backToLogin);
    QTest::mouseClick(backToLogin, Qt::LeftButton);
    settle();
    EXPECT_EQ(modals->depth(), 0);
    EXPECT_EQ(f.closed, 1);
}

TEST(PasswordResetFlow, ARefusedCodeRequestStaysWithTheFlashExceptAnUnauthorisedOne)
{
    struct Case {
        const char* lang;
        int status;
        bool toVerify;
        QString flash;
    } cases[] = {
        {"en", 422, false, QStringLiteral("Unknown phone number")},
        {"ar", 422, false, QString::fromUtf8("رقم غير معروف")},
        {"en", 401, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Flow f(1280, QString::fromLatin1(c.lang));
        f.signIn.repo->otpAnswer = [&](const SendOtpRequestParams&) {
            return Result<OtpEntity>(fail(refusedWith(c.status, "Unknown phone number", "رقم غير معروف")));
        };
        f.sendNumber();
        EXPECT_EQ(f.flow->step() == PasswordResetFlow::Step::verifyOtp, c.toVerify);
        EXPECT_EQ(f.flow->loading(), PasswordResetFlow::LoadingKind::none);
        EXPECT_EQ(flashTitles(), c.flash.isEmpty() ? QStringList{} : QStringList{c.flash});
        if (!c.toVerify) {
            EXPECT_TRUE(f.request()->sendButton()->isEnabled());
        }
    }
}

TEST(PasswordResetFlow, AWrongCodeStaysOnTheStepAndTheCodeCanBeTypedAgain)
{
    Flow f;
    f.sendNumber();
    f.typeCode(QStringLiteral("9999"));
    ASSERT_TRUE(f.verify());
    EXPECT_EQ(flashTitles(), QStringList{QStringLiteral("Wrong code")});
    EXPECT_FALSE(f.verify()->verifyButton()->isBusy());
    EXPECT_TRUE(f.verify()->verifyButton()->isEnabled());
}

TEST(PasswordResetFlow, ResendWaitsForTheCountdownAndRestartsItAtOnce)
{
    Flow f;
    f.signIn.repo->otpAnswer = [](const SendOtpRequestParams&) { return Result<OtpEntity>(codeSent(std::nullopt)); };
    f.sendNumber();
    ASSERT_TRUE(f.verify());
    // No expiry: a new code may be asked for at once.
    EXPECT_EQ(f.verify()->remaining(), 0);
    EXPECT_EQ(f.verify()->resendLabel(), QStringLiteral("Resend"));
    EXPECT_TRUE(f.verify()->resendTappable());
    QTest::mouseClick(static_cast<QWidget*>(f.verify()->resendLink()), Qt::LeftButton);
    settle();
    EXPECT_EQ(f.signIn.repo->calls.count(QStringLiteral("otpRequest:+966501234567")), 2);
    EXPECT_EQ(f.verify()->remaining(), 60);
    EXPECT_EQ(f.verify()->resendLabel(), QStringLiteral("Resend (01:00)"));
    f.verify()->tapResend();
    settle();
    EXPECT_EQ(f.signIn.repo->calls.size(), 2); // ignored while counting down
    f.signIn.time.advance(1000);
    EXPECT_EQ(f.verify()->resendLabel(), QStringLiteral("Resend (00:59)"));
    f.signIn.time.advance(59 * 1000);
    EXPECT_EQ(f.verify()->remaining(), 0);
    EXPECT_FALSE(f.verify()->tickerRunning());
    EXPECT_TRUE(f.verify()->resendTappable());
}

TEST(PasswordResetFlow, BackClosesFromAnyStepAndANewFlowStartsEmpty)
{
    Flow f;
    f.sendNumber();
    ASSERT_TRUE(f.verify());
    const int calls = int(f.signIn.repo->calls.size());
    QTest::mouseClick(f.flow->backButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(f.closed, 1);
    EXPECT_EQ(f.signIn.repo->calls.size(), calls);
    auto* again = f.w.add(new PasswordResetFlow(f.signIn.auth, {}, &f.signIn.time, &f.signIn.time, &f.w.window));
    EXPECT_EQ(again->step(), PasswordResetFlow::Step::requestOtp);
    EXPECT_TRUE(again->phone()->nationalNumber().isEmpty());
}

TEST(PasswordRuleRow, AnimatesOnlyWhenItsRuleFlips)
{
    Flow f;
    f.sendNumber();
    f.typeCode(QStringLiteral("1234"));
    ASSERT_TRUE(f.password());
    PasswordRuleRow* digit = f.password()->checklist()->rows()[2];
    f.flow->newPassword()->setText(QStringLiteral("a"));
    settle();
    f.flow->newPassword()->setText(QStringLiteral("a1"));
    settle();
    EXPECT_TRUE(digit->satisfied());
    EXPECT_EQ(digit->flips(), 1);
    f.flow->newPassword()->setText(QStringLiteral("a12"));
    settle();
    EXPECT_EQ(digit->flips(), 1);
}

TEST(ResetPasswordPage, CloseLeavesTheRouteOnlyWhenThereIsOneToReturnTo)
{
    tavrin::testing::FakeTime motion;
    ui::KitTimeLease motionLease{*ui::defaultKitEnv(), motion, motion};
    SignIn signIn;
    Window w(700);
    auto* nav = w.add(new Navigator(nullptr, &w.window));
    nav->registerPage(AppRoute::resetPassword,
                      [&](const RouterState&) { return new ResetPasswordPage(signIn.auth, &signIn.time, &signIn.time); });
    nav->go(AppRoute::resetPassword);
    settle();
    auto* page = qobject_cast<ResetPasswordPage*>(nav->currentPage());
    ASSERT_TRUE(page && page->flow());
    page->close();
    settle();
    EXPECT_EQ(nav->currentLocation(), QStringLiteral("/reset-password"));
}
