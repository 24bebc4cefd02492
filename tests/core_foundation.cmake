tavrin_add_test(core_foundation_tests
  SOURCES
    core/logging/logger_test.cpp
    core/logging/error_plumbing_test.cpp
    core/logging/app_bloc_observer_test.cpp
    core/error_tracking/sentry_rate_limiter_test.cpp
    core/error_tracking/error_tracking_test.cpp
    core/config/env_test.cpp
    core/state/flows_test.cpp
    core/time/trusted_time_test.cpp
  DEPS core_foundation)

# A configuration file given with -DTAVRIN_ENV_FILE must carry every key.
add_test(NAME EnvFile.MissingKeyStopsTheConfigure
  COMMAND ${CMAKE_COMMAND} -DJSON_FILE=${TAVRIN_TESTS_DIR}/core/config/env_missing_key.json
          -DOUT_CPP=${CMAKE_BINARY_DIR}/tmp/env_missing_key.cpp -P ${CMAKE_SOURCE_DIR}/cmake/tavrin_env_generate.cmake)
set_tests_properties(EnvFile.MissingKeyStopsTheConfigure PROPERTIES
  PASS_REGULAR_EXPRESSION "missing key[ \n]+\"ticket\"")
