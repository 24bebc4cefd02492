/*
 * Checks the plain conversions behind the setup page: tenants, locations and devices turned into
 * the values it shows, and the test for a device name already in use. No page or backend takes
 * part; each case feeds a value in and compares the result. The language is passed as an argument,
 * so the fallbacks between names can be tested directly.
 */
#include "features/location/view/setup_data.h"
#include "support/session/session_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::location;
using namespace tavrin::session::testing;

TEST(SetupData, TenantNamesAndInitials)
{
    struct Case {
        QString en, ar, lang;
        QString name, initials;
    };
    // Initials are the first letters of the first two words, or the first two letters of a single
    // word, in upper case. Repeated blanks do not count as words: "north  star   foods" gives
    // "NS", while the name itself keeps its spacing.
    const std::vector<Case> cases = {
        {QStringLiteral("Acme"), QStringLiteral("أكمي"), QStringLiteral("en"), QStringLiteral("Acme"), QStringLiteral("AC")},
        {QStringLiteral("north  star   foods"), QString(), QStringLiteral("en"), QStringLiteral("north  star   foods"), QStringLiteral("NS")},
        {QStringLiteral("x"), QString(), QStringLiteral("en"), QStringLiteral("x"), QStringLiteral("X")},
        {QString(), QString(), QStringLiteral("ar"), QStringLiteral("acme"), QStringLiteral("AC")}, // falls back to the id
        {QStringLiteral("Acme"), QStringLiteral("أكمي"), QStringLiteral("ar"), QStringLiteral("أكمي"), QStringLiteral("أك")},
    };
    for (const auto& c : cases) {
        // The id is the same in all cases, so the one without any name shows it as the fallback.
        auto t = tenant(QStringLiteral("acme"));
        t.companyNameEn = c.en;
        t.companyNameAr = c.ar;
        const auto s = toSetupTenant(t, c.lang);
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.initials(), c.initials);
        EXPECT_EQ(s.id, QStringLiteral("acme"));
    }
    EXPECT_EQ((SetupTenant{QStringLiteral("a"), QStringLiteral("   "), std::nullopt}).initials(), QStringLiteral("KA"));
    auto noLogo = tenant(QStringLiteral("acme"));
    // An empty logo path has to become no URL at all, not an empty one.
    noLogo.logoSquarePath.clear();
    EXPECT_EQ(toSetupTenant(noLogo, QStringLiteral("en")).logoUrl, std::nullopt);
}

TEST(SetupData, LocationsAndDevices)
{
    // The fallback runs one way: an English name serves Arabic, but an Arabic name does not serve
    // English, where "#12" is built from the id.
    const SelectLocationEntity onlyEn{12, QJsonObject{{"en", "Harbour"}}, std::nullopt};
    EXPECT_EQ(toSetupLocation(onlyEn, QStringLiteral("ar")).name, QStringLiteral("Harbour"));
    EXPECT_EQ(toSetupLocation(onlyEn, QStringLiteral("ar")).subtitle, QString());
    const SelectLocationEntity unnamed{12, QJsonObject{{"ar", "ميناء"}}, QStringLiteral("HB-1")};
    EXPECT_EQ(toSetupLocation(unnamed, QStringLiteral("en")).name, QStringLiteral("#12"));
    EXPECT_EQ(toSetupLocation(unnamed, QStringLiteral("ar")).subtitle, QStringLiteral("Code: HB-1"));
    EXPECT_EQ(toSetupLocation(unnamed, QStringLiteral("ar")).id, QStringLiteral("12"));
    EXPECT_EQ(SelectLocationEntity{}.getLocalizedName(QStringLiteral("ar")), QString());
    // The shown id is the numeric 77, not the device's own identifier "uuid-x".
    const Device d{77, QStringLiteral("uuid-x"), QStringLiteral("Till 1"), QStringLiteral("1.0"), {}};
    EXPECT_EQ(toSetupDevice(d, QStringLiteral("en")), (SetupDevice{QStringLiteral("77"), QStringLiteral("Till 1")}));
}

TEST(SetupData, DuplicateDeviceNames)
{
    const std::vector<SetupDevice> devices = {{QStringLiteral("1"), QStringLiteral("Till 1")},
                                              {QStringLiteral("2"), QStringLiteral("Back Office ")}};
    auto snap = snapshot(DeviceMode::store);
    // Written in capitals so that recognising the computer's own name has to ignore case as well.
    snap.deviceName = QStringLiteral("TILL 1");
    struct Case {
        QString typed;
        bool sameLocation;
        bool expected;
    };
    // "  till 1 " is trimmed and compared without case, so it meets "Till 1". With sameLocation
    // true the same name is the computer's own and is allowed. A blank entry is never a duplicate.
    const std::vector<Case> cases = {
        {QStringLiteral("  till 1 "), false, true},
        {QStringLiteral("Back Office"), false, false}, // the registered side keeps its trailing blank
        {QStringLiteral("till 1"), true, false},       // the computer's own name at its own location
        {QStringLiteral("   "), false, false},
        {QStringLiteral("Till 3"), false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDeviceNameDuplicate(c.typed, devices, &snap, c.sameLocation), c.expected) << c.typed.toStdString();
    // Without a snapshot there is no own name to exempt, so the match counts even at the same
    // location.
    EXPECT_TRUE(isDeviceNameDuplicate(QStringLiteral("till 1"), devices, nullptr, true));
}
