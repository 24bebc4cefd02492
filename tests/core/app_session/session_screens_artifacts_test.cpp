/*
 * Captures the splash and the mode-choice page at a height of 800 for each look and hands the
 * windows to an ArtifactWriter. A look supplies the width, language and dark flag, and each gets a
 * fresh window so that nothing carries over. The mode-choice test also checks that the page picked
 * the layout the look expects.
 */
#include "core/app_session/view/mode_choice_page.h"
#include "core/app_session/view/splash_view.h"
#include "support/artifact_writer.h"
#include "session_view_fixture.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;
using tavrin::testing::ArtifactWriter;
using tavrin::testing::Look;

TEST(SessionScreens, SplashAtRest)
{
    auto options = tavrin::testing::atHeight(800);
    options.mirror = tavrin::testing::Mirror::directionOnly; // one centred row
    ArtifactWriter writer(QStringLiteral("splash"), options);
    for (const Look& look : tavrin::testing::looks()) {
        Window w(look.width, 800, QString::fromLatin1(look.lang), look.dark);
        auto* splash = w.add(new SplashView({}, &w.window));
        // Pins the intro at one fixed point, so the capture does not depend on how long the window
        // took to appear.
        splash->holdIntroAt(1200);
        writer.capture(w.window, look);
    }
}

TEST(SessionScreens, ModeChoiceInBothLayouts)
{
    ArtifactWriter writer(QStringLiteral("mode_choice"), tavrin::testing::atHeight(800));
    for (const Look& look : tavrin::testing::looks()) {
        Session session(unclaimed(true));
        Window w(look.width, 800, QString::fromLatin1(look.lang), look.dark);
        auto* page = new ModeChoicePage(session.bloc);
        w.add(new AppSessionScope(session.bloc, page, &w.window));
        // Personal use is selected at first, so this makes the capture show a changed choice.
        page->select(ModeChoicePage::Choice::location);
        tavrin::testing::settle();
        ASSERT_TRUE(page->content());
        EXPECT_EQ(page->compact(), look.compact());
        writer.capture(w.window, look);
    }
}
