tavrin_add_test(core_settings_tests
  SOURCES
    core/settings/settings_test.cpp
  DEPS core_settings)
