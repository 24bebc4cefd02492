// Pictures of the store and personal landings in both languages, both themes, wide and compact.
#include "landing_view_fixture.h"
#include "support/artifact_writer.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::landing;
using namespace tavrin::landing::testing;

namespace {

// Decorations and the collapsing header's layers overlap their neighbours on purpose.
bool decorative(const QWidget* w)
{
    const QString n = w->objectName();
    return n == QLatin1String("storeDecor") || n == QLatin1String("personalLandingHeader") || n.startsWith(QLatin1String("moduleCard_"));
}

void capture(const QString& screen, const std::function<AppSessionSnapshot()>& session, int height)
{
    tavrin::testing::useAppFonts();
    auto options = tavrin::testing::atHeight(height);
    options.mayOverflow = decorative;
    tavrin::testing::ArtifactWriter writer(screen, options);
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        LandingWindow w(session(), look.width, look.dark, QString::fromLatin1(look.lang), height);
        ASSERT_NE(w.screen(), nullptr);
        const QString path = writer.capture(w.window, look);
        EXPECT_FALSE(path.isEmpty());
        EXPECT_EQ(w.screen()->isWideLayout(), !look.compact());
    }
}

} // namespace

TEST(LandingArtifacts, StoreLanding) { capture(QStringLiteral("landing_store"), [] { return storeSession(); }, 860); }

TEST(LandingArtifacts, PersonalLanding) { capture(QStringLiteral("landing_personal"), [] { return personalSession(); }, 900); }

TEST(LandingArtifacts, DriverLanding) { capture(QStringLiteral("landing_personal_driver"), [] { return personalSession(true, DeviceMode::personal); }, 900); }

TEST(LandingArtifacts, TheGreetingsHandIsDrawnByTheColourEmojiFont)
{
    tavrin::testing::useAppFonts();
    LandingWindow w(storeSession(), 1280, false, QStringLiteral("en"), 860);
    auto* pill = w.window.findChild<QLabel*>(QStringLiteral("greetingPill"));
    ASSERT_NE(pill, nullptr);
    EXPECT_TRUE(pill->text().endsWith(QStringLiteral("\U0001F44B"))) << pill->text().toStdString();
    EXPECT_TRUE(tavrin::testing::usesBundledFonts(w.window));

    // The check lets the emoji font draw emoji only where it has them: a pictograph it lacks
    // (an unassigned one) would be a box.
    pill->setText(QStringLiteral("Good morning \U0001FAFF"));
    EXPECT_FALSE(tavrin::testing::usesBundledFonts(w.window));
}
