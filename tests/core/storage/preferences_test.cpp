/*
 * Tests typed preference entries over two stores, an INI file for the round trip and an in-memory
 * one that lets a test plant raw values or make writes fail. An absent key or a value of another
 * type reads as none and is not converted.
 */
#include "core/storage/preferences_dao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(Preferences, TypedEntriesRoundTripThroughTheIniFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.ini"));
    {
        // This store and DAO end with the scope, so the reads below go through new objects that
        // share nothing with them but the path.
        PreferencesDaoImpl dao(std::make_shared<SettingsPreferenceStore>(path));
        ASSERT_TRUE(dao.stringEntry(QStringLiteral("settings.locale")).set(QStringLiteral("ar")));
        ASSERT_TRUE(dao.boolEntry(QStringLiteral("session.is_logged_in")).set(true));
        // 0xFF112233 is 4279312947, above the signed 32-bit maximum of 2147483647, so the entry
        // has to keep 64 bits.
        ASSERT_TRUE(dao.intEntry(QStringLiteral("theme.seed_color")).set(0xFF112233));
        ASSERT_TRUE(dao.iterableStringEntry(QStringLiteral("printer.supported_papers")).set({"a4", "80mm"}));
        // Commas and quotes are syntax in an INI file; without escaping, this text could come back
        // as a list.
        ASSERT_TRUE(dao.stringEntry(QStringLiteral("odd")).set(QStringLiteral("1, \"two\"")));
    }
    PreferencesDaoImpl dao(std::make_shared<SettingsPreferenceStore>(path));
    EXPECT_EQ(dao.stringEntry(QStringLiteral("settings.locale")).read(), QStringLiteral("ar"));
    EXPECT_EQ(dao.boolEntry(QStringLiteral("session.is_logged_in")).read(), true);
    EXPECT_EQ(dao.intEntry(QStringLiteral("theme.seed_color")).read(), qint64(0xFF112233));
    EXPECT_EQ(dao.iterableStringEntry(QStringLiteral("printer.supported_papers")).read(), (QStringList{"a4", "80mm"}));
    EXPECT_EQ(dao.stringEntry(QStringLiteral("odd")).read(), QStringLiteral("1, \"two\""));
}

TEST(Preferences, AbsentAndWrongTypesReadAsNone)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    PreferencesDaoImpl dao(store);
    EXPECT_FALSE(dao.boolEntry(QStringLiteral("k")).read().has_value());
    // Removing a key that does not exist counts as success.
    EXPECT_TRUE(dao.boolEntry(QStringLiteral("k")).remove());
    ASSERT_TRUE(store->setValue(QStringLiteral("k"), QStringLiteral("true")));
    // The text "true" is not parsed into a bool.
    EXPECT_FALSE(dao.boolEntry(QStringLiteral("k")).read().has_value());
    EXPECT_FALSE(dao.intEntry(QStringLiteral("k")).read().has_value());
    ASSERT_TRUE(store->setValue(QStringLiteral("d"), 1.5));
    // A fraction is refused, not cut down to 1.
    EXPECT_FALSE(dao.intEntry(QStringLiteral("d")).read().has_value());
}

TEST(Preferences, StringListKeepsOnlyTexts)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    // The 1 and the true are skipped, not turned into text, and the rest keep their order.
    ASSERT_TRUE(store->setValue(QStringLiteral("l"), QJsonArray{1, "a", true, "b"}));
    EXPECT_EQ(PreferencesDaoImpl(store).iterableStringEntry(QStringLiteral("l")).read(), (QStringList{"a", "b"}));
}

TEST(Preferences, RefusedWriteIsReported)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    store->failWritesWith(QStringLiteral("disk full"));
    const auto r = PreferencesDaoImpl(store).stringEntry(QStringLiteral("k")).set(QStringLiteral("v"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), QStringLiteral("disk full"));
}
