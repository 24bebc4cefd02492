// A personal session whose user token the keyring does not give back (the unlock prompt dismissed,
// the entry gone, the keyring refusing) does not open as the signed-in user: the start ends on the
// sign-in page, told that the secure storage is unavailable, and signing in again works.
#include "sign_in_to_landing_steps.h"

#include "core/networking/bearer_tokens.h"

#include <qcoro/qcorotask.h>

using namespace tavrin;
using namespace tavrin::testing;

TEST(KeyringWithoutToken, APersonalSessionStartedAgainReachesTheSignInPage)
{
    struct Case {
        const char* name;
        std::function<void(InMemorySecureStore&)> keyring;
        std::function<void(InMemorySecureStore&)> afterwards;
    };
    const Case cases[] = {
        {"the entry is gone",
         [](InMemorySecureStore& k) { ASSERT_TRUE(QCoro::waitFor(k.remove(net::kUserTokenKey))); },
         [](InMemorySecureStore&) {}},
        {"the keyring refuses", [](InMemorySecureStore& k) { k.failWith(QStringLiteral("the unlock prompt was dismissed")); },
         [](InMemorySecureStore& k) { k.failWith(QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignInToLandingApp app;
        furnish(*app.state);
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpForPersonalUse(app);
        if (::testing::Test::HasFatalFailure())
            return;

        c.keyring(*app.keyring);
        app.restart(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000)) << "the landing opened without a token";
        ASSERT_TRUE(waitUntil([&] { return flashTitles().contains(QStringLiteral("Secure storage unavailable")); }, 10000))
            << flashTitles().join(" | ").toStdString();
        EXPECT_FALSE(app.at(AppRoute::landing));

        // Once the keyring answers, signing in again reaches the landing.
        c.afterwards(*app.keyring);
        app.time->skip(kFlashGoneMs);
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
    }
}
