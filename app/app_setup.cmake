# The start: boot phases and their report, the failure screen, the composition root, the
# injection container and the bundled fonts.
tavrin_add_area(app_setup
  SOURCES
    app_setup/boot_report.h app_setup/boot_report.cpp
    app_setup/boot_steps.h app_setup/boot_steps.cpp
    app_setup/app_runner.h app_setup/app_runner.cpp
    app_setup/composition_root.h app_setup/composition_root.cpp
    app_setup/initialization_failed_app.h app_setup/initialization_failed_app.cpp
    app_setup/start_view.h app_setup/start_view.cpp
    app_setup/fonts.h app_setup/fonts.cpp
    app_setup/first_frame.h app_setup/first_frame.cpp
    injection_container.h injection_container.cpp
    ../assets/fonts/fonts.qrc
  DEPS
    core_base core_foundation core_settings core_helpers Qt6::Widgets)
