tavrin_add_test(core_helpers_tests
  SOURCES
    core/helpers/loopback_http.h core/helpers/await_support.h
    core/helpers/window_manager_handler_test.cpp
    core/helpers/app_updater_test.cpp
    core/helpers/image_cache_managers_test.cpp
    core/helpers/platform_helpers_test.cpp
  DEPS core_helpers Qt6::HttpServer)
