/*
 * Values passed through the settings container: events say what to change, states say what holds
 * now and how the last write went. Both are plain values compared member by member, and the
 * container relies on that to skip a state equal to the current one.
 */
#pragma once

#include "core/settings/domain/app_theme.h"

#include <QLocale>
#include <optional>
#include <variant>

namespace tavrin {

// At rest, writing a change, or a failed write (with its cause).
struct SettingsState {
    enum class Kind { idle, processing, error };

    Kind kind = Kind::idle;
    // Empty until a language is set; SettingsScope then falls back to the platform default.
    std::optional<QString> locale; // language code
    std::optional<AppTheme> appTheme;
    // Filled by error() only; the other two factories clear it, so a new attempt drops the old
    // cause.
    std::optional<QString> cause;

    static SettingsState idle(std::optional<QString> locale, std::optional<AppTheme> theme)
    {
        return {Kind::idle, std::move(locale), std::move(theme), std::nullopt};
    }
    static SettingsState processing(std::optional<QString> locale, std::optional<AppTheme> theme)
    {
        return {Kind::processing, std::move(locale), std::move(theme), std::nullopt};
    }
    static SettingsState error(QString cause, std::optional<QString> locale, std::optional<AppTheme> theme)
    {
        // The braces follow member order, so the cause goes last here although it is the first
        // parameter.
        return {Kind::error, std::move(locale), std::move(theme), std::move(cause)};
    }

    [[nodiscard]] QString toString() const;
    bool operator==(const SettingsState&) const = default;
};

struct UpdateTheme {
    AppTheme appTheme;
    bool operator==(const UpdateTheme&) const = default;
};
struct UpdateLocale {
    QLocale locale;
    bool operator==(const UpdateLocale&) const = default;
};

// One event type with two forms, so both go through one queue in arrival order.
struct SettingsEvent {
    std::variant<UpdateTheme, UpdateLocale> value;

    static SettingsEvent updateTheme(AppTheme theme) { return {UpdateTheme{theme}}; }
    static SettingsEvent updateLocale(QLocale locale) { return {UpdateLocale{std::move(locale)}}; }

    [[nodiscard]] QString toString() const;
    bool operator==(const SettingsEvent&) const = default;
};

} // namespace tavrin
