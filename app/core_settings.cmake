# The user's language, theme mode, density and seed colour.
tavrin_add_area(core_settings
  SOURCES
    core/settings/domain/app_theme.h core/settings/domain/settings_repositories.h
    core/settings/data/theme_mode_codec.h
    core/settings/data/settings_data_sources.h core/settings/data/settings_data_sources.cpp
    core/settings/view/state/settings_state.h
    core/settings/view/state/settings_bloc.h core/settings/view/state/settings_bloc.cpp
    core/settings/view/settings_scope.h core/settings/view/settings_scope.cpp
  DEPS
    core_base core_foundation)
