#pragma once

#include "core/settings/view/state/settings_bloc.h"

#include <QLocale>
#include <QObject>
#include <memory>

namespace tavrin {

// The platform's language when the app speaks it (Arabic or English), else English.
[[nodiscard]] QString computedDefaultLocale(const QLocale& system = QLocale::system());

// Hands the current settings to the screens and turns their requests into events. Screens that
// draw with the theme listen to `themeChanged` (every new state); those that only need the
// language listen to `localeChanged` (only when the language code changes).
class SettingsScope final : public QObject {
    Q_OBJECT
public:
    explicit SettingsScope(std::shared_ptr<SettingsBloc> bloc, QObject* parent = nullptr);

    [[nodiscard]] QString locale() const;
    [[nodiscard]] AppTheme theme() const;
    [[nodiscard]] const SettingsState& state() const { return m_bloc->state(); }
    [[nodiscard]] SettingsBloc& bloc() const { return *m_bloc; }

    void setLocale(const QLocale& locale);
    void setThemeMode(ThemeMode mode);
    void switchTheme();

Q_SIGNALS:
    void themeChanged();
    void localeChanged();

private:
    void onState();

    std::shared_ptr<SettingsBloc> m_bloc;
    std::optional<QString> m_lastLocale;
};

} // namespace tavrin
