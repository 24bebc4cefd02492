/*
 * Covers the app's language handling from fixed text tables up to switching the running language.
 * Localization picks a table and a direction for a locale and signals changes, and QtTranslations
 * follows that signal to swap Qt's own texts. LocalizedTextModel and localizedDate take the
 * language as an argument instead, so their tests do not depend on the active locale.
 * Localization::instance() is shared by the whole process, and the tests that switch it leave it
 * on English.
 */
#include "core/l10n/localization.h"
#include "core/l10n/localized_date.h"
#include "core/l10n/localized_text_model.h"
#include "core/l10n/qt_translations.h"

#include <QCoreApplication>

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// Both load their table by explicit locale, so the text checks hold whatever language is active.
const AppLocalizations& en() { return Localization::load(QLocale(QLocale::English)); }
const AppLocalizations& ar() { return Localization::load(QLocale(QLocale::Arabic)); }

} // namespace

TEST(AppLocalizations, TablesKeepTheirExactTexts)
{
    EXPECT_EQ(en().localeName(), "en");
    EXPECT_EQ(ar().localeName(), "ar");
    // Leading spaces are part of the title texts.
    EXPECT_EQ(en().title(), " Title");
    EXPECT_EQ(ar().title(), QStringLiteral(" العنوان"));
    EXPECT_EQ(en().cs_all_match(), QStringLiteral("All amounts match — no difference"));
    EXPECT_EQ(ar().pos_change(), QStringLiteral("الباقي المسترد"));
    EXPECT_EQ(en().reload_overlay_cancel(), "Back");
    EXPECT_EQ(ar().reload_overlay_status_cancelled(), QStringLiteral("تم إلغاء التحميل — بعض البيانات لم يتم تحميلها"));
    EXPECT_EQ(en().cs_closing_note_hint(), "Add notes about today's session...");
}

TEST(AppLocalizations, TextsBuiltFromArguments)
{
    EXPECT_EQ(en().cs_syncing_orders(3), "Syncing 3 orders...");
    EXPECT_EQ(ar().cs_syncing_orders(3), QStringLiteral("جارٍ مزامنة 3 طلبات..."));
    EXPECT_EQ(en().cs_syncing_orders(12000), "Syncing 12000 orders..."); // no digit grouping
    EXPECT_EQ(en().cs_has_difference("12.50"), "Difference of 12.50");
    EXPECT_EQ(ar().cs_has_difference("12.50"), QStringLiteral("يوجد فرق 12.50"));
    EXPECT_EQ(en().reload_overlay_status_loading_dataset("items"), QStringLiteral("Loading items data…"));
    EXPECT_EQ(ar().reload_overlay_status_loading_dataset("items"), QStringLiteral("جاري تحميل بيانات items…"));
    EXPECT_EQ(ar().reload_overlay_elapsed("00:12"), "00:12");
}

TEST(Localization, SupportsArabicAndEnglishOnly)
{
    EXPECT_TRUE(Localization::isSupported(QLocale("ar_SA")));
    EXPECT_TRUE(Localization::isSupported(QLocale("en_GB")));
    EXPECT_FALSE(Localization::isSupported(QLocale("fr_FR")));
    EXPECT_EQ(Localization::load(QLocale("ar_EG")).localeName(), "ar");
    // Caught by hand because the message is checked too: it has to name the refused locale. FAIL()
    // covers the path where nothing is thrown.
    try {
        (void)Localization::load(QLocale("fr_FR"));
        FAIL() << "loading French must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("fr_FR"), std::string::npos) << e.what();
    }
    const auto supported = Localization::supportedLocales();
    ASSERT_EQ(supported.size(), 2);
    EXPECT_EQ(supported[0].language(), QLocale::Arabic);
    EXPECT_EQ(supported[1].language(), QLocale::English);
}

TEST(Localization, DefaultLocaleFollowsAPlatformLanguageItSpeaks)
{
    // Only the language counts, not the region, and a language without a table falls back to
    // English instead of failing as load does.
    EXPECT_EQ(Localization::computeDefaultLocale(QLocale("fr_FR")).language(), QLocale::English);
    EXPECT_EQ(Localization::computeDefaultLocale(QLocale("ar_SA")).language(), QLocale::Arabic);
    EXPECT_EQ(Localization::computeDefaultLocale(QLocale("en_US")).language(), QLocale::English);
}

TEST(Localization, ActiveLocaleDecidesLanguageAndDirection)
{
    auto& l = Localization::instance();
    // Counts real changes only. The switch to Arabic is one, ar_EG keeps the language and adds
    // none, and fr_FR falls back to English for the second. The total of 2 relies on the shared
    // instance not being Arabic when the test starts.
    int changes = 0;
    auto c = QObject::connect(&l, &Localization::activeLocaleChanged, [&] { ++changes; });
    l.setActiveLocale(QLocale(QLocale::Arabic));
    EXPECT_EQ(l.languageCode(), "ar");
    EXPECT_EQ(l.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(l10n({"Tea", QStringLiteral("شاي")}), QStringLiteral("شاي"));
    l.setActiveLocale(QLocale("ar_EG")); // same language: no change
    l.setActiveLocale(QLocale("fr_FR")); // unsupported: English
    EXPECT_EQ(l.languageCode(), "en");
    EXPECT_EQ(l.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(changes, 2);
    // The slot writes to a local counter while the shared instance lives on, so the connection
    // must end before the test returns.
    QObject::disconnect(c);
}

TEST(QtTranslations, QtsOwnTextsFollowTheAppsLanguage)
{
    // The standard buttons of every Qt dialog read their texts from this context.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    // Lambdas, because the translation is looked up at the moment of the call; a stored string
    // would keep the language it was read in.
    const auto print = [] { return QCoreApplication::translate("QPrintDialog", "Print"); };
    auto& l = Localization::instance();
    l.setActiveLocale(QLocale(QLocale::English));
    ASSERT_EQ(cancel(), QStringLiteral("Cancel"));

    l.setActiveLocale(QLocale(QLocale::Arabic));
    EXPECT_EQ(cancel(), QStringLiteral("ألغِ")) << "Qt's Arabic catalogue is installed";
    EXPECT_EQ(print(), QStringLiteral("اطبع"));

    l.setActiveLocale(QLocale(QLocale::English));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel")) << "and removed again for English";
    EXPECT_EQ(print(), QStringLiteral("Print"));
}

TEST(QtTranslations, AMissingCatalogueLeavesQtsEnglish)
{
    // A separate Localization keeps this test off the shared one. It is declared before both
    // QtTranslations objects that are built on it, so it is destroyed after them.
    Localization own;
    tavrin::QtTranslations qt(own, QStringLiteral("/nonexistent/translations"));
    own.setActiveLocale(QLocale(QLocale::Arabic));
    EXPECT_FALSE(qt.isInstalled());
    // The lookup searches all translators installed in the application, so this also needs the
    // shared instance to be on a language other than Arabic.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    tavrin::QtTranslations shipped(own);
    EXPECT_TRUE(shipped.isInstalled()) << "a language already active when it starts is followed";
    own.setActiveLocale(QLocale(QLocale::English));
    EXPECT_FALSE(shipped.isInstalled());
}

TEST(LocalizedTextModel, ValueForCleansAndFallsBack)
{
    struct Case {
        std::optional<QString> en, ar;
        QString lang;
        std::optional<QString> expected;
    };
    // Texts are trimmed first, and an empty one or the word "null" counts as missing. Then the
    // requested language is tried, and after it the other one: " null " in English with an Arabic
    // text gives the Arabic. An unknown language such as "fr" reads English, and two missing texts
    // give no value rather than an empty string.
    const Case cases[] = {
        {"Tea", "  ", "ar", "Tea"},
        {"null", QStringLiteral("شاي"), "en", QStringLiteral("شاي")},
        {" null ", QStringLiteral("شاي"), "en", QStringLiteral("شاي")},
        {"Tea", QStringLiteral("شاي"), "ar", QStringLiteral("شاي")},
        {"Tea", QStringLiteral("شاي"), "en", "Tea"},
        {"Tea", QStringLiteral("شاي"), "fr", "Tea"},
        {"  Tea  ", std::nullopt, "ar", "Tea"},
        {std::nullopt, std::nullopt, "en", std::nullopt},
        {"", "null", "ar", std::nullopt},
    };
    for (const auto& c : cases) {
        LocalizedTextModel m{c.en, c.ar};
        EXPECT_EQ(m.valueFor(c.lang), c.expected) << m.toString().toStdString() << " " << c.lang.toStdString();
    }
}

TEST(LocalizedTextModel, JsonLeavesOutMissingTextsAndReadsLeniently)
{
    EXPECT_EQ((LocalizedTextModel{"Tea", std::nullopt}).toJsonText(), R"({"en":"Tea"})");
    // The exact text puts "en" before "ar". A QJsonObject sorts its keys and would write them the
    // other way round.
    EXPECT_EQ((LocalizedTextModel{"Tea", "x"}).toJsonText(), R"({"en":"Tea","ar":"x"})");
    auto m = LocalizedTextModel::fromJson(QJsonDocument::fromJson(R"({"ar":"x","en":null})").object());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->en, std::nullopt);
    EXPECT_EQ(m->ar, "x");
    QString error;
    EXPECT_FALSE(LocalizedTextModel::fromJson(QJsonValue("text"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ((LocalizedTextModel{"a", std::nullopt}).toString(), "LocalizedTextModel(en: a, ar: null)");
    EXPECT_EQ(qHash(LocalizedTextModel{"a", "b"}), qHash(LocalizedTextModel{"a", "b"}));
    // Equality compares the stored texts as they are, so a missing text and an empty one differ
    // here although valueFor treats both as missing.
    EXPECT_NE((LocalizedTextModel{"a", std::nullopt}), (LocalizedTextModel{"a", ""}));
}

TEST(LocalizedDate, WritesTokensWithTheLanguagesNames)
{
    const QDate d(2026, 1, 5); // a Monday
    const QStringList f{"M", " ", "d", ", ", "yyyy"};
    EXPECT_EQ(localizedDate("en", d, f), "Jan 5, 2026");
    EXPECT_EQ(localizedDate("ar", d, f), QStringLiteral("يناير 5, 2026"));
    EXPECT_EQ(localizedDate("en", d, {"DD", " ", "MM"}), "Monday January");
    EXPECT_EQ(localizedDate("ar", QDate(2026, 1, 11), {"DD"}), QStringLiteral("الأحد"));
    // Each list entry is one token or literal. A year below 1000 is padded to four digits, and the
    // backslash makes "d" a plain letter where the bare token would have written 31.
    EXPECT_EQ(localizedDate("en", QDate(987, 12, 31), {"yyyy", "-", "\\d"}), "0987-d");
}
