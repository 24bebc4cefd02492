/*
 * Pictures the root's first route in English and Arabic, at widths 1280 and 480, and checks its
 * location and font. Each pass builds a root, gives it language and size, starts it and waits for
 * the session to come round before the capture.
 */
#include "app/root/app_root_view.h"
#include "app/root/onscreen_keyboard_host.h"
#include "core/app_session/view/splash_view.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/settings/data/settings_data_sources.h"
#include "core/settings/view/state/settings_bloc.h"
#include "core/storage/preference_store.h"
#include "core/utils/layout/theme.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "core/l10n/localization.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "support/artifact_writer.h"
#include "root_app.h"

#include <QApplication>
#include <QLayout>
#include <QToolButton>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(AppRootView, FirstRouteInEnglishAndArabic)
{
    auto options = tavrin::testing::atHeight(800);
    options.mirror = tavrin::testing::Mirror::directionOnly; // everything on it is centred
    tavrin::testing::ArtifactWriter writer(QStringLiteral("root_first_route"), options);
    tavrin::testing::RootApp app;
    for (const tavrin::testing::Look look : {tavrin::testing::Look{"en", false, 1280}, {"ar", false, 1280},
                                            {"en", false, 480}, {"ar", false, 480}}) {
        AppRootView& root = app.build();
        root.applyLocale(QLocale(QLatin1String(look.lang)));
        root.resize(look.width, 800);
        root.start();
        // The picture is of the first route over the restored session, not of a step before it.
        ASSERT_TRUE(app.cameRound());
        writer.capture(root, look);
        EXPECT_EQ(root.navigator()->currentLocation(), "/splash");
        // The first route has its own screen now, drawn in the root's fonts.
        auto* splash = root.findChild<session::SplashView*>();
        // An assertion that stops the test, because the next line dereferences the pointer.
        ASSERT_TRUE(splash);
        // QFontInfo tells the family really in use, where QFont would only repeat the one asked
        // for, so a font that failed to load shows here.
        EXPECT_EQ(QFontInfo(splash->font()).family(), look.arabic() ? "Almarai" : "Poppins");
    }
    // The last look is Arabic and the localization is one instance for the process, so English is
    // put back for later tests.
    Localization::instance().setActiveLocale(QLocale(QLocale::English));
}
