# The root view: the router's navigator, the app-wide containers and the global shortcuts.
tavrin_add_area(app_root
  SOURCES
    app/root/app_shortcuts.h app/root/app_shortcuts.cpp
    app/root/app_providers.h
    app/root/app_root_view.h app/root/app_root_view.cpp
    app/root/auth_session_effects.h app/root/auth_session_effects.cpp
    app/root/session_bridges.h app/root/session_bridges.cpp
    app/root/onscreen_keyboard_host.h app/root/onscreen_keyboard_host.cpp
    app/root/app_pages.h app/root/app_pages.cpp
    app/root/kit_wiring.h app/root/kit_wiring.cpp
    app/root/auth_flow_progress_gate.h app/root/auth_flow_progress_gate.cpp
    app/root/screen_scale.h app/root/screen_scale.cpp
  DEPS
    core_base core_constant core_routing core_settings core_ui core_ui_extras core_ui_composites core_networking core_foundation feature_session core_helpers Qt6::Concurrent QCoro6::Core Qt6::Widgets)
