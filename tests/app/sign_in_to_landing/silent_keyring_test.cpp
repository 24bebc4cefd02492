// A keyring that never answers (a Secret Service waiting on a prompt nobody sees) does not keep
// the running app on its splash: within the keyring's time-out the person is on the sign-in page
// and told, in the app's language, that the secure storage is unavailable. On a fresh start and
// on a start after a sign-in.
#include "sign_in_to_landing_steps.h"

#include "core/app_session/view/splash_view.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

struct Case {
    QLocale locale;
    Texts texts;
    QString message;
};

const Case kCases[] = {
    {QLocale(QLocale::English), english, QStringLiteral("Secure storage unavailable")},
    {QLocale(QLocale::Arabic), arabic, QStringLiteral("تعذر الوصول إلى التخزين الآمن")},
};

// From the splash, the keyring held: nothing before the time-out, then the sign-in page and the
// message.
void expectSignInWithTheMessage(SignInToLandingApp& app, const Case& c)
{
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::splash); }, 10000));
    app.time->skip(session::SplashView::kWaitMs);
    settle();
    EXPECT_FALSE(app.at(AppRoute::logIn)) << "the keyring's time-out has not passed yet";
    app.time->skip(TimedSecureStore::kTimeoutMs);
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return shownField(app.page(), c.texts.emailOrPhone) != nullptr; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return flashTitles().contains(c.message); }, 10000)) << flashTitles().join(" | ").toStdString();
}

} // namespace

TEST(SilentKeyring, AFreshStartReachesTheSignInPageWithTheSecureStorageMessage)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        SignInToLandingApp app;
        app.time = std::make_shared<RunningFakeTime>();
        app.keyring->hold();
        app.start(c.locale);
        expectSignInWithTheMessage(app, c);
        EXPECT_GT(app.keyring->waitingCalls(), 0) << "the keyring was asked and never answered";
        app.keyring->release();
    }
}

TEST(SilentKeyring, AStartAfterASignInReachesTheSignInPageWithTheSecureStorageMessage)
{
    const Case& c = kCases[0];
    SignInToLandingApp app;
    app.time = std::make_shared<RunningFakeTime>();
    app.start(c.locale);
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    fillSignIn(app, c.texts, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::modeChoice); }, 10000));

    app.keyring->hold();
    app.restart(c.locale);
    expectSignInWithTheMessage(app, c);
    app.keyring->release();
}
