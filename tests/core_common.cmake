tavrin_add_test(core_common_tests
  SOURCES
    core/common/string_utils_test.cpp
    core/common/search_field_test.cpp
    core/common/icon_helper_test.cpp
  DEPS core_common)
