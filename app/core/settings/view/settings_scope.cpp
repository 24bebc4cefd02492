/*
 * Reads come straight from the bloc's present state, and writes go back to it as events, so a
 * setter returns without waiting for the store. The new value shows up later through onState.
 */
#include "core/settings/view/settings_scope.h"

namespace tavrin {

QString computedDefaultLocale(const QLocale& system)
{
    if (system.language() == QLocale::Arabic)
        return QStringLiteral("ar");
    return QStringLiteral("en");
}

SettingsScope::SettingsScope(std::shared_ptr<SettingsBloc> bloc, QObject* parent)
    : QObject(parent), m_bloc(std::move(bloc)), m_lastLocale(m_bloc->state().locale)
{
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &SettingsScope::onState);
}

QString SettingsScope::locale() const { return m_bloc->state().locale.value_or(computedDefaultLocale()); }
AppTheme SettingsScope::theme() const { return m_bloc->state().appTheme.value_or(AppTheme::defaultTheme()); }

void SettingsScope::setLocale(const QLocale& locale) { m_bloc->add(SettingsEvent::updateLocale(locale)); }

void SettingsScope::setThemeMode(ThemeMode mode) { m_bloc->add(SettingsEvent::updateTheme(theme().copyWith(mode))); }

void SettingsScope::switchTheme()
{
    setThemeMode(theme().themeMode == ThemeMode::light ? ThemeMode::dark : ThemeMode::light);
}

void SettingsScope::onState()
{
    // A language change from "en" to "ar" passes through a processing state that still holds "en",
    // so themeChanged fires twice and localeChanged once, on the idle state.
    Q_EMIT themeChanged();
    const auto& now = m_bloc->state().locale;
    if (now != m_lastLocale) {
        m_lastLocale = now;
        Q_EMIT localeChanged();
    }
}

} // namespace tavrin
