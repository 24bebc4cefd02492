tavrin_add_test(app_root_tests
  SOURCES
    app/root/app_shortcuts_test.cpp
    app/root/app_root_view_test.cpp
    app/root/auth_session_effects_test.cpp
    app/root/session_bridges_test.cpp
    app/root/kit_wiring_test.cpp
    app/root/auth_flow_progress_gate_test.cpp
    app/root/screen_scale_test.cpp
  DEPS app_root Qt6::HttpServer)
tavrin_add_artifact_test(app_root_artifacts_tests
  SOURCES
    app/root/app_root_view_artifacts_test.cpp
    app/root/auth_flow_progress_gate_artifacts_test.cpp
  DEPS app_root)
