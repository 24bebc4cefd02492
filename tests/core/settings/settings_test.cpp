/*
 * Checks settings from the stored text up to the scope a view reads: the mode codec, the two local
 * data sources, the bloc that saves changes, and SettingsScope on top. Where a store is needed it
 * is an InMemoryPreferenceStore, so a test can plant raw keys or read back what a write left
 * behind. Data source results are taken with QCoro::waitFor, bloc tests compare published states
 * through expectStates, and the test that counts scope signals spins the event loop before it
 * looks. BlocObserver::install acts beyond one bloc, so the test that installs a spy also takes it
 * out.
 */
#include "core/settings/data/settings_data_sources.h"
#include "core/settings/view/settings_scope.h"
#include "core/settings/view/state/settings_bloc.h"
#include "support/bloc_recorder.h"

#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::expectStates;

namespace {
// Builds a new source on every call, so the answer has to come from the store and not from
// something an earlier source object remembered.
std::optional<AppTheme> readTheme(const std::shared_ptr<PreferenceStore>& store)
{
    ThemeDataSourceLocal source(store);
    return QCoro::waitFor(source.getTheme());
}

// Keeps only the error text and drops the bloc it came from, which is enough while a single bloc
// runs.
struct ErrorSpy : BlocObserver {
    QStringList errors;
    void onError(const BlocBase&, const QString& e) override { errors << e; }
};

// A theme store whose write throws instead of answering.
struct ThrowingThemes final : ThemeRepository {
    QCoro::Task<std::optional<AppTheme>> getTheme() override { co_return std::nullopt; }
    QCoro::Task<StoreResult> setTheme(AppTheme) override
    {
        // Because the body contains co_return it is a coroutine: the exception is kept in the task
        // and surfaces where the task is awaited, not at the call itself. Without the co_return
        // below, the throw would leave setTheme directly.
        throw std::runtime_error("settings file vanished");
        co_return StoreResult{};
    }
};
} // namespace

TEST(ThemeModeCodec, EncodesEveryModeAndDecodesOnlyKnownTexts)
{
    const ThemeModeCodec codec;
    for (ThemeMode m : {ThemeMode::light, ThemeMode::dark, ThemeMode::system})
        EXPECT_EQ(codec.decode(codec.encode(m)), m);
    EXPECT_EQ(codec.encode(ThemeMode::system), QStringLiteral("ThemeMode.system"));
    EXPECT_EQ(codec.encode(ThemeMode::dark), QStringLiteral("ThemeMode.dark"));
    // Decoding is exact. The bare name lacks the "ThemeMode." prefix and is refused with an error
    // value that quotes the input; nothing is thrown.
    EXPECT_EQ(codec.decode(QStringLiteral("dark")).error(), QStringLiteral("Cannot convert dark to ThemeMode"));
    EXPECT_FALSE(codec.decode(QStringLiteral("ThemeMode.Dark")));
}

TEST(ThemeDataSourceLocal, ReadCases)
{
    struct Case {
        const char* name;
        QHash<QString, QJsonValue> stored;
        std::optional<AppTheme> expected;
    };
    // The top bit is set on purpose: 0x80112233 is 2148606515, above the largest signed 32-bit
    // number, so a read that narrowed to int would not give this colour back.
    const qint64 seed = 0x80112233;
    // Mode and seed colour are both required, and a missing one makes the whole theme absent.
    // Density is optional: missing or unknown text falls back to comfortable. An unknown mode text
    // becomes system and keeps the other two values, while a mode stored as a number counts as no
    // mode.
    const std::vector<Case> cases{
        {"empty store", {}, std::nullopt},
        {"mode without seed colour", {{"theme.mode", "ThemeMode.dark"}}, std::nullopt},
        {"seed without mode", {{"theme.seed_color", seed}}, std::nullopt},
        {"full", {{"theme.mode", "ThemeMode.dark"}, {"theme.seed_color", seed}, {"theme.density", "compact"}},
         AppTheme{ThemeMode::dark, 0x80112233, DensityPreference::compact}},
        {"no density", {{"theme.mode", "ThemeMode.light"}, {"theme.seed_color", seed}},
         AppTheme{ThemeMode::light, 0x80112233, DensityPreference::comfortable}},
        {"unknown density", {{"theme.mode", "ThemeMode.light"}, {"theme.seed_color", seed}, {"theme.density", "tiny"}},
         AppTheme{ThemeMode::light, 0x80112233, DensityPreference::comfortable}},
        {"system survives", {{"theme.mode", "ThemeMode.system"}, {"theme.seed_color", seed}},
         AppTheme{ThemeMode::system, 0x80112233, DensityPreference::comfortable}},
        {"unknown mode reads as the default mode",
         {{"theme.mode", "ThemeMode.sepia"}, {"theme.seed_color", seed}, {"theme.density", "spacious"}},
         AppTheme{ThemeMode::system, 0x80112233, DensityPreference::spacious}},
        {"mode of the wrong type", {{"theme.mode", 3}, {"theme.seed_color", seed}}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case gets its own store, otherwise a density planted by one case would still be
        // there for the next.
        auto store = std::make_shared<InMemoryPreferenceStore>();
        // A refused write ends the test at once, since the read below would then be judged against
        // keys that were not stored.
        for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
            ASSERT_TRUE(store->setValue(it.key(), it.value()));
        EXPECT_EQ(readTheme(store), c.expected) << c.name;
    }
}

TEST(ThemeDataSourceLocal, WritesAllThreeKeysAndReadsThemBack)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    ThemeDataSourceLocal source(store);
    const AppTheme theme{ThemeMode::system, 0xFF00AA11, DensityPreference::spacious};
    ASSERT_TRUE(QCoro::waitFor(source.setTheme(theme)));
    // The colour is stored as a positive 64-bit number, 4278233617; as a signed 32-bit int the
    // same bits would read -16733679.
    EXPECT_EQ(store->getInt("theme.seed_color"), qint64(0xFF00AA11));
    EXPECT_EQ(store->getString("theme.mode"), QStringLiteral("ThemeMode.system"));
    EXPECT_EQ(store->getString("theme.density"), QStringLiteral("spacious"));
    EXPECT_EQ(readTheme(store), theme);
}

TEST(LocaleDataSourceLocal, KeepsTheLanguageOnly)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    LocaleDataSourceLocal source(store);
    EXPECT_EQ(QCoro::waitFor(source.getLocale()), std::nullopt);
    // The region is dropped on the way in: en_GB is stored as "en", and ar_SA below comes back as
    // "ar".
    ASSERT_TRUE(QCoro::waitFor(source.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom))));
    EXPECT_EQ(store->getString("settings.locale"), QStringLiteral("en"));
    ASSERT_TRUE(QCoro::waitFor(source.setLocale(QLocale(QStringLiteral("ar_SA")))));
    EXPECT_EQ(QCoro::waitFor(source.getLocale()), QStringLiteral("ar"));
}

TEST(AppTheme, DefaultAndTextForm)
{
    const AppTheme d = AppTheme::defaultTheme();
    // The parentheses around the expected theme keep the macro from splitting its braces at the
    // commas.
    EXPECT_EQ(d, (AppTheme{ThemeMode::system, 0xFF2900FF, DensityPreference::comfortable}));
    EXPECT_EQ(d.toString(),
              QStringLiteral("AppTheme(themeMode: ThemeMode.system, seedColor: Color(0xff2900ff), density: DensityPreference.comfortable)"));
    // Changing the mode alone must change the hash, so the mode has to take part in it.
    EXPECT_NE(qHash(d), qHash(d.copyWith(ThemeMode::dark)));
    EXPECT_EQ(SettingsState::idle(std::nullopt, std::nullopt).toString(),
              QStringLiteral("SettingsState.idle(locale: null, appTheme: null)"));
    EXPECT_EQ(SettingsState::error("disk", "en", std::nullopt).toString(),
              QStringLiteral("SettingsState.error(cause: disk, locale: en, appTheme: null)"));
}

// Wires a bloc to real repositories and data sources over one shared store. The store member has
// to stay first, because members are initialised in declaration order and the bloc initialiser
// uses it. A new fixture is built for each test, so no saved key carries over.
struct SettingsBlocFixture : ::testing::Test {
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();
    std::shared_ptr<SettingsBloc> bloc = std::make_shared<SettingsBloc>(
        SettingsState::idle(QStringLiteral("en"), std::nullopt),
        std::make_shared<LocaleRepositoryImpl>(std::make_shared<LocaleDataSourceLocal>(store)),
        std::make_shared<ThemeRepositoryImpl>(std::make_shared<ThemeDataSourceLocal>(store)));
};

TEST_F(SettingsBlocFixture, ChangesPassThroughProcessingAndAreSaved)
{
    const AppTheme dark = AppTheme::defaultTheme().copyWith(ThemeMode::dark);
    // The second processing state already holds the dark theme, which shows that the locale change
    // starts from the state the theme change left and not from the one present when both events
    // were handed over.
    EXPECT_TRUE((expectStates<SettingsBloc, SettingsEvent>(
        *bloc, {SettingsEvent::updateTheme(dark), SettingsEvent::updateLocale(QLocale(QLocale::Arabic))},
        {SettingsState::processing("en", std::nullopt), SettingsState::idle("en", dark),
         SettingsState::processing("en", dark), SettingsState::idle("ar", dark)})));
    EXPECT_EQ(store->getString("settings.locale"), QStringLiteral("ar"));
    EXPECT_EQ(store->getString("theme.mode"), QStringLiteral("ThemeMode.dark"));
}

TEST_F(SettingsBlocFixture, FailedWriteKeepsTheOldThemeAndReachesTheObserver)
{
    auto spy = std::make_shared<ErrorSpy>();
    BlocObserver::install(spy);
    // Makes the store refuse writes by returning a failure; the exception path is covered by the
    // ThrowingThemes test.
    store->failWritesWith(QStringLiteral("read-only file"));
    // The error state carries the old theme, still absent here, so a view does not show a choice
    // that was not saved.
    EXPECT_TRUE((expectStates<SettingsBloc, SettingsEvent>(
        *bloc, {SettingsEvent::updateTheme(AppTheme::defaultTheme().copyWith(ThemeMode::dark))},
        {SettingsState::processing("en", std::nullopt), SettingsState::error("read-only file", "en", std::nullopt)})));
    // Takes the spy out again so that later tests do not report into it.
    BlocObserver::install(nullptr);
    EXPECT_EQ(spy->errors, QStringList{"read-only file"});
}

TEST(SettingsBloc, AThrowingStoreEndsInTheErrorStateNotProcessing)
{
    auto store = std::make_shared<InMemoryPreferenceStore>();
    // Only the theme side throws; the locale repository works on an ordinary store.
    SettingsBloc bloc(SettingsState::idle(QStringLiteral("en"), std::nullopt),
                      std::make_shared<LocaleRepositoryImpl>(std::make_shared<LocaleDataSourceLocal>(store)),
                      std::make_shared<ThrowingThemes>());
    // The text of the exception becomes the cause, just as a returned failure does, and the bloc
    // does not stay in processing.
    EXPECT_TRUE((expectStates<SettingsBloc, SettingsEvent>(
        bloc, {SettingsEvent::updateTheme(AppTheme::defaultTheme().copyWith(ThemeMode::dark))},
        {SettingsState::processing("en", std::nullopt), SettingsState::error("settings file vanished", "en", std::nullopt)})));
}

TEST_F(SettingsBlocFixture, ScopeSwitchesThemeAndTellsLocaleDependentsOnlyOnRealChanges)
{
    SettingsScope scope(bloc);
    int themeSignals = 0, localeSignals = 0;
    QObject::connect(&scope, &SettingsScope::themeChanged, [&] { ++themeSignals; });
    QObject::connect(&scope, &SettingsScope::localeChanged, [&] { ++localeSignals; });

    // Pairs of starting mode and expected mode after one switch: light goes to dark, while dark
    // and system both go to light.
    const std::vector<std::pair<ThemeMode, ThemeMode>> switches{
        {ThemeMode::system, ThemeMode::light}, {ThemeMode::light, ThemeMode::dark}, {ThemeMode::dark, ThemeMode::light}};
    for (const auto& [from, to] : switches) {
        scope.setThemeMode(from);
        scope.switchTheme();
        // Lets the pending changes run through the bloc before the theme is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(scope.theme().themeMode, to);
    }
    EXPECT_EQ(localeSignals, 0);
    EXPECT_GT(themeSignals, 0);

    // Starts the count afresh, so the two signals expected below belong to the locale change
    // alone.
    themeSignals = 0;
    // en_GB reduces to the "en" already in force. The bloc still publishes processing and idle, so
    // theme listeners hear two signals, but the locale value is equal and its signal stays silent.
    scope.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)); // "en" again
    QCoreApplication::processEvents();
    EXPECT_EQ(localeSignals, 0);
    EXPECT_EQ(themeSignals, 2); // processing and idle
    scope.setLocale(QLocale(QLocale::Arabic));
    QCoreApplication::processEvents();
    EXPECT_EQ(localeSignals, 1);
    EXPECT_EQ(scope.locale(), QStringLiteral("ar"));
}

TEST(SettingsScope, DefaultsWithoutSavedSettings)
{
    EXPECT_EQ(computedDefaultLocale(QLocale(QLocale::Arabic, QLocale::Egypt)), QStringLiteral("ar"));
    EXPECT_EQ(computedDefaultLocale(QLocale(QLocale::English)), QStringLiteral("en"));
    // Arabic and English keep their own code whatever the region; French has none to keep here and
    // falls back to "en".
    EXPECT_EQ(computedDefaultLocale(QLocale(QLocale::French)), QStringLiteral("en"));
    auto store = std::make_shared<InMemoryPreferenceStore>();
    auto bloc = std::make_shared<SettingsBloc>(
        SettingsState::idle(std::nullopt, std::nullopt),
        std::make_shared<LocaleRepositoryImpl>(std::make_shared<LocaleDataSourceLocal>(store)),
        std::make_shared<ThemeRepositoryImpl>(std::make_shared<ThemeDataSourceLocal>(store)));
    SettingsScope scope(bloc);
    // The state holds neither value, so the scope supplies both defaults itself.
    EXPECT_EQ(scope.theme(), AppTheme::defaultTheme());
    // Compared with the call without an argument instead of a fixed code, so the result does not
    // hang on the locale of the machine running the test.
    EXPECT_EQ(scope.locale(), computedDefaultLocale());
}
