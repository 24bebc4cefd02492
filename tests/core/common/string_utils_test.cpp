/*
 * Checks the text helpers: initials of a name, a light colour derived from a text, and the
 * bilingual customer message. The message is tested first with plain tenant names, then with a
 * session snapshot, which a fake repository feeds to a real session bloc.
 */
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/common/string_utils.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(StringUtils, NameInitials)
{
    // Any run of whitespace separates words, tabs and line breaks included. The first two words
    // count, so "ahmed ali salem" gives "AA", and Latin letters are put in upper case.
    const std::pair<QString, QString> cases[] = {
        {"  ahmed   ali  salem ", "AA"}, {"omar  sami", "OS"}, {"mona", "M"}, {"", ""}, {"   ", ""},
        {"\tsara\nnoor", "SN"},           {QStringLiteral("محمد علي"), QStringLiteral("مع")},
    };
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(StringUtils::getNameInitials(name), initials) << name.toStdString();
}

TEST(LightColor, SameTextSameColourWithTheThemesLightness)
{
    const QColor a = getRandomLightColor("Mona", false);
    EXPECT_EQ(a, getRandomLightColor("Mona", false));
    EXPECT_NEAR(a.lightnessF(), 0.8, 0.01);
    EXPECT_NEAR(a.hslSaturationF(), 0.5, 0.01);
    // The flag changes the lightness from 0.8 to 0.3 for the same text.
    EXPECT_NEAR(getRandomLightColor("Mona", true).lightnessF(), 0.3, 0.01);
    EXPECT_EQ(a.alpha(), 255);
    // Hues spread: a handful of names do not all land on one hue.
    QSet<int> hues;
    // Dividing the hue by 30 sorts it into twelve buckets, 0 to 11. The six names must land in at
    // least three of them.
    for (const char* n : {"Ali", "Sara", "Omar", "Noor", "Lina", "Zaid"})
        hues.insert(getRandomLightColor(n, false).hslHue() / 30);
    EXPECT_GE(hues.size(), 3);
}

TEST(WhatsAppMessage, BothHalvesWithOrWithoutTheLocationRequest)
{
    // The first argument drops the location request, and with it the pin sign, from both
    // languages. The text around the gap must still join up with its blank lines in place.
    const QString delivery = whatsUpMsgSentToCustomer(false, QStringLiteral("كاف"), "KAV");
    const QString onSite = whatsUpMsgSentToCustomer(true, QStringLiteral("كاف"), "KAV");
    EXPECT_TRUE(delivery.startsWith(QStringLiteral("السلام عليكم ورحمة الله وبركاته \n عميلنا الكريم\n\n معكم مندوب توصيل 🚐 كاف\n\n📍")));
    EXPECT_TRUE(delivery.contains("I'm the delivery courier of KAV\n \n 📍 Please share your delivery location."));
    EXPECT_TRUE(delivery.endsWith("ready for receiving your order.\n \n Thanks for choosing KAV"));
    EXPECT_FALSE(onSite.contains(QStringLiteral("📍")));
    EXPECT_TRUE(onSite.contains(QStringLiteral("توصيل 🚐 كاف\n\n🔐 فضلا تجهيز")));
    EXPECT_TRUE(onSite.contains("courier of KAV\n \n 🔐 please keep your OTP"));
    // Missing names leave the sentences standing with nothing filled in, so the message ends in a
    // space.
    const QString noTenant = whatsUpMsgSentToCustomer(false, {}, {});
    EXPECT_TRUE(noTenant.contains("Dear Customer"));
    EXPECT_TRUE(noTenant.endsWith("Thanks for choosing "));
    EXPECT_TRUE(noTenant.contains(QStringLiteral("شكرا لإختياركم \n\n")));
}

TEST(WhatsAppMessage, ReadsTheActiveTenantOfTheSession)
{
    using namespace tavrin::session;
    EXPECT_TRUE(whatsUpMsgSentToCustomer(true, nullptr).endsWith("Thanks for choosing ")); // no session
    auto repo = std::make_shared<tavrin::session::testing::FakeSessionRepository>();
    repo->stored = tavrin::session::testing::snapshot(DeviceMode::store, tavrin::session::testing::tenant("acme"));
    auto bloc = std::make_shared<AppSessionBloc>(repo, std::make_shared<tavrin::session::testing::FakeTokenLink>());
    // The bloc takes up the stored session asynchronously, and the next line dereferences the
    // snapshot, so it must be there first.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return bloc->snapshot() != nullptr; }));
    const QString m = whatsUpMsgSentToCustomer(false, bloc->snapshot().get());
    EXPECT_TRUE(m.endsWith("Thanks for choosing Company acme"));
    EXPECT_TRUE(m.contains(QStringLiteral("شكرا لإختياركم شركة acme")));
    // The tenant is removed from a copy, which leaves the bloc's own snapshot as it is.
    AppSessionSnapshot noTenant = *bloc->snapshot();
    noTenant.activeTenant.reset();
    EXPECT_TRUE(whatsUpMsgSentToCustomer(false, &noTenant).endsWith("Thanks for choosing "));
}
