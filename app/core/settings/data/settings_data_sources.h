/*
 * Keeps the theme and the locale in preference entries and offers them through the repository
 * interfaces. Each repository forwards its calls to a shared source, which owns one typed entry
 * per key. The theme goes through an abstract source that can be replaced, while the locale
 * repository is tied to the concrete one.
 */
#pragma once

#include "core/settings/data/theme_mode_codec.h"
#include "core/settings/domain/settings_repositories.h"
#include "core/storage/preferences_dao.h"

#include <memory>

namespace tavrin {

class ThemeDataSource {
public:
    virtual ~ThemeDataSource() = default;
    virtual QCoro::Task<std::optional<AppTheme>> getTheme() = 0;
    virtual QCoro::Task<StoreResult> setTheme(AppTheme theme) = 0;
};

class ThemeDataSourceLocal final : public ThemeDataSource {
public:
    // The keys locate saved values: changing the mode or seed key makes getTheme find no theme,
    // and changing the density key brings back the comfortable density.
    static inline const QString kModeKey = QStringLiteral("theme.mode");
    static inline const QString kSeedColorKey = QStringLiteral("theme.seed_color");
    static inline const QString kDensityKey = QStringLiteral("theme.density");

    ThemeDataSourceLocal(std::shared_ptr<PreferenceStore> store, ThemeModeCodec codec = {});
    QCoro::Task<std::optional<AppTheme>> getTheme() override;
    QCoro::Task<StoreResult> setTheme(AppTheme theme) override;

private:
    ThemeModeCodec m_codec;
    TypedEntry<QString> m_mode;
    // Signed 64 bits hold a full 32-bit ARGB value without turning negative: 0xFF2900FF is stored
    // as 4280877311.
    TypedEntry<qint64> m_seedColor;
    TypedEntry<QString> m_density;
};

class LocaleDataSourceLocal {
public:
    static inline const QString kLocaleKey = QStringLiteral("settings.locale");

    explicit LocaleDataSourceLocal(std::shared_ptr<PreferenceStore> store);
    QCoro::Task<std::optional<QString>> getLocale();
    // Keeps the language only: "en_GB" is saved as "en".
    QCoro::Task<StoreResult> setLocale(QLocale locale);

private:
    TypedEntry<QString> m_locale;
};

class ThemeRepositoryImpl final : public ThemeRepository {
public:
    // The source is dereferenced without a check, so it must not be null.
    explicit ThemeRepositoryImpl(std::shared_ptr<ThemeDataSource> source) : m_source(std::move(source)) {}
    QCoro::Task<std::optional<AppTheme>> getTheme() override { return m_source->getTheme(); }
    QCoro::Task<StoreResult> setTheme(AppTheme theme) override { return m_source->setTheme(theme); }

private:
    std::shared_ptr<ThemeDataSource> m_source;
};

class LocaleRepositoryImpl final : public LocaleRepository {
public:
    explicit LocaleRepositoryImpl(std::shared_ptr<LocaleDataSourceLocal> source) : m_source(std::move(source)) {}
    QCoro::Task<std::optional<QString>> getLocale() override { return m_source->getLocale(); }
    QCoro::Task<StoreResult> setLocale(QLocale locale) override { return m_source->setLocale(std::move(locale)); }

private:
    std::shared_ptr<LocaleDataSourceLocal> m_source;
};

} // namespace tavrin
