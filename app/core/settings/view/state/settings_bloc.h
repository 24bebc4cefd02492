/*
 * Declares the container that owns the settings state and shares the two repositories it writes
 * through.
 */
#pragma once

#include "core/settings/domain/settings_repositories.h"
#include "core/settings/view/state/settings_state.h"
#include "core/state/bloc.h"

#include <memory>

namespace tavrin {

class SettingsBloc final : public Bloc<std::variant<SettingsEvent>, SettingsState> {
public:
    SettingsBloc(SettingsState initial, std::shared_ptr<LocaleRepository> locales,
                 std::shared_ptr<ThemeRepository> themes, QObject* parent = nullptr);

    // Bloc looks handlers up by variant index, so the event is wrapped in a variant with one
    // alternative. Both forms of change thus share index 0 and one queue.
    void add(SettingsEvent event) { Bloc::add(std::variant<SettingsEvent>(std::move(event))); }

protected:
    // An escaped error keeps the locale and theme and names its cause.
    std::optional<SettingsState> stateForError(const QString& error) const override;

private:
    QCoro::Task<> handle(SettingsEvent event, Emitter emit);

    std::shared_ptr<LocaleRepository> m_locales;
    std::shared_ptr<ThemeRepository> m_themes;
};

} // namespace tavrin
