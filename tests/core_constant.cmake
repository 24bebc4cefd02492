tavrin_add_test(core_constant_tests
  SOURCES
    core/l10n/localization_test.cpp
    core/constant/api_constants_enum_test.cpp
    core/constant/order_status_test.cpp
  DEPS core_constant)
