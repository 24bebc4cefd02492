tavrin_add_test(app_setup_tests
  SOURCES
    app_setup/app_runner_test.cpp
    app_setup/launch_screens_test.cpp
    app_setup/first_frame_test.cpp
  DEPS app_setup)
tavrin_add_artifact_test(app_setup_artifacts_tests
  SOURCES app_setup/launch_screens_artifacts_test.cpp
  DEPS app_setup)
