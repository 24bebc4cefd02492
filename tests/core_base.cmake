tavrin_add_test(core_base_tests
  SOURCES
    core/state/bloc_test.cpp
    core/logging/zone_test.cpp
    core/di/service_locator_test.cpp
    core/failures/failures_test.cpp
    core/storage/preferences_test.cpp
    core/storage/secure_store_test.cpp
  DEPS core_base)
