tavrin_add_test(core_ui_tests
  SOURCES
    core/utils/layout/responsive_test.cpp
    core/utils/layout/app_tokens_test.cpp
    core/utils/layout/theme_test.cpp
  DEPS core_ui)
