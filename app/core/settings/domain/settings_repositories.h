/*
 * Lets callers load and save the theme and the locale without knowing the store: a read may yield
 * no value, and a write reports its outcome as a StoreResult.
 */
#pragma once

#include "core/settings/domain/app_theme.h"
#include "core/storage/preference_store.h"

#include <QLocale>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin {

class ThemeRepository {
public:
    virtual ~ThemeRepository() = default;
    virtual QCoro::Task<std::optional<AppTheme>> getTheme() = 0;
    virtual QCoro::Task<StoreResult> setTheme(AppTheme theme) = 0;
};

// Locales travel as their language code ("ar", "en").
class LocaleRepository {
public:
    virtual ~LocaleRepository() = default;
    virtual QCoro::Task<std::optional<QString>> getLocale() = 0;
    virtual QCoro::Task<StoreResult> setLocale(QLocale locale) = 0;
};

} // namespace tavrin
