#include "app/root/auth_session_effects.h"
#include "core/l10n/localization.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

class RecordingActions : public SessionActions {
public:
    QStringList calls;
    void logoutExpired() override { calls << "logoutRequest(isTokenExpired: true)"; }
    void endAdminSession() override { calls << "endRequested"; }
    void downgradeToPersonalMode() override { calls << "downgradeToPersonalMode"; }
    void unbindDevice() override { calls << "unbindDevice"; }
};

struct Fixture {
    std::shared_ptr<RecordingActions> actions = std::make_shared<RecordingActions>();
    QStringList flashes;
    AuthSessionEffects effects{actions, [this](const QString& t) { flashes << t; }};
};

} // namespace

TEST(AuthSessionEffects, EachOutcomeSendsItsEventsAndItsText)
{
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
    struct Case {
        std::function<void(AuthSessionEffects&)> run;
        QStringList calls;
        QString flash;
    };
    const Case cases[] = {
        {[](auto& e) { e.signOut(); }, {"logoutRequest(isTokenExpired: true)"},
         "Your session has expired. Please log in again."},
        {[](auto& e) { e.endAdminSession(); }, {"endRequested"}, "Admin session expired."},
        {[](auto& e) { e.downgradeToPersonalMode(); }, {"downgradeToPersonalMode"},
         "This device is no longer activated."},
        {[](auto& e) { e.unbindDevice(); }, {"unbindDevice", "logoutRequest(isTokenExpired: true)"},
         "This device is no longer activated."},
    };
    for (const auto& c : cases) {
        Fixture f;
        c.run(f.effects);
        EXPECT_EQ(f.actions->calls, c.calls);
        EXPECT_EQ(f.flashes, QStringList{c.flash});
    }
}

TEST(AuthSessionEffects, ArabicTextWhenArabicIsActive)
{
    Localization::instance().setActiveLocale(QLocale(QLocale::Arabic));
    Fixture f;
    f.effects.unbindDevice();
    EXPECT_EQ(f.flashes, QStringList{QStringLiteral("هذا الجهاز لم يعد مفعّلًا")});
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
}

TEST(AuthSessionEffects, PolicyStaysOffPagesThatNeedNoDeviceMode)
{
    PageTransitionOverlay::setAnimationsEnabled(false);
    EXPECT_FALSE(AuthSessionEffects::mayRunOn(nullptr));
    Navigator n(nullptr);
    EXPECT_TRUE(AuthSessionEffects::mayRunOn(&n)); // no location yet: unknown route
    for (AppRoute r : {AppRoute::modeChoice, AppRoute::deviceSetup, AppRoute::resetPassword}) {
        n.go(r);
        EXPECT_FALSE(AuthSessionEffects::mayRunOn(&n)) << toString(r).toStdString();
    }
    for (AppRoute r : {AppRoute::landing, AppRoute::orders, AppRoute::logIn, AppRoute::splash}) {
        n.go(r);
        EXPECT_TRUE(AuthSessionEffects::mayRunOn(&n)) << toString(r).toStdString();
    }
    n.goLocation("/landing/elsewhere");
    EXPECT_TRUE(AuthSessionEffects::mayRunOn(&n));
}
