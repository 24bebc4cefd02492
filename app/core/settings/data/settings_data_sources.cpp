/*
 * Loads and saves the theme and the locale as separate preference entries. getTheme assembles an
 * AppTheme from three entries and setTheme writes the same three in turn, with ThemeModeCodec
 * translating the mode to and from text. A missing seed colour or mode means no saved theme, while
 * an unknown mode or density falls back to a default.
 */
#include "core/settings/data/settings_data_sources.h"
#include "core/logging/log.h"

namespace tavrin {

// ThemeModeCodec stores these texts, so changing one makes modes saved earlier undecodable.
QString toString(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light: return QStringLiteral("ThemeMode.light");
    case ThemeMode::dark: return QStringLiteral("ThemeMode.dark");
    case ThemeMode::system: return QStringLiteral("ThemeMode.system");
    }
    return {};
}

QString AppTheme::toString() const
{
    // The colour is padded to eight hex digits, so 0x00000001 prints as 00000001.
    return QStringLiteral("AppTheme(themeMode: %1, seedColor: Color(0x%2), density: DensityPreference.%3)")
        .arg(tavrin::toString(themeMode), QStringLiteral("%1").arg(seedColor, 8, 16, QLatin1Char('0')),
             densityName(density));
}

QString ThemeModeCodec::encode(ThemeMode mode) const { return toString(mode); }

std::expected<ThemeMode, QString> ThemeModeCodec::decode(const QString& input) const
{
    // Compares against the same texts encode writes, so the two stay in step; the match is exact
    // and "dark" alone fails. A new mode has to be added to this list.
    for (ThemeMode m : {ThemeMode::light, ThemeMode::dark, ThemeMode::system})
        if (input == toString(m))
            return m;
    return std::unexpected(QStringLiteral("Cannot convert ") + input + QStringLiteral(" to ThemeMode"));
}

ThemeDataSourceLocal::ThemeDataSourceLocal(std::shared_ptr<PreferenceStore> store, ThemeModeCodec codec)
    : m_codec(codec), m_mode(store, kModeKey), m_seedColor(store, kSeedColorKey), m_density(store, kDensityKey)
{
}

QCoro::Task<std::optional<AppTheme>> ThemeDataSourceLocal::getTheme()
{
    const auto seed = m_seedColor.read();
    const auto mode = m_mode.read();
    if (!seed || !mode)
        co_return std::nullopt;
    AppTheme theme;
    const auto density = m_density.read();
    theme.density = density ? densityFromName(*density).value_or(DensityPreference::comfortable)
                            : DensityPreference::comfortable;
    // The entry holds 64 bits; the mask keeps the low 32, so a stored -1 reads as 0xFFFFFFFF.
    theme.seedColor = static_cast<quint32>(*seed & 0xFFFFFFFF);
    if (auto decoded = m_codec.decode(*mode)) {
        theme.themeMode = *decoded;
    } else {
        // One bad stored text must not fail every launch: read it as the default mode.
        qCWarning(lcApp).noquote() << decoded.error() << "- using" << toString(AppTheme::defaultTheme().themeMode);
        theme.themeMode = AppTheme::defaultTheme().themeMode;
    }
    co_return theme;
}

// Stops at the first failed write and leaves earlier ones in place. If the very first save fails
// at the mode, a seed colour remains without a mode, which getTheme reports as no theme.
QCoro::Task<StoreResult> ThemeDataSourceLocal::setTheme(AppTheme theme)
{
    if (auto r = m_seedColor.set(static_cast<qint64>(theme.seedColor)); !r)
        co_return r;
    if (auto r = m_mode.set(m_codec.encode(theme.themeMode)); !r)
        co_return r;
    co_return m_density.set(densityName(theme.density));
}

LocaleDataSourceLocal::LocaleDataSourceLocal(std::shared_ptr<PreferenceStore> store) : m_locale(store, kLocaleKey) {}

QCoro::Task<std::optional<QString>> LocaleDataSourceLocal::getLocale()
{
    const auto code = m_locale.read();
    if (!code || code->isEmpty())
        co_return std::nullopt;
    co_return code;
}

QCoro::Task<StoreResult> LocaleDataSourceLocal::setLocale(QLocale locale)
{
    co_return m_locale.set(QLocale::languageToCode(locale.language()));
}

} // namespace tavrin
