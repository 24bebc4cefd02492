tavrin_add_test(core_foundation_tests
  SOURCES
    core/logging/logger_test.cpp
    core/logging/app_bloc_observer_test.cpp
    core/error_tracking/sentry_rate_limiter_test.cpp
    core/error_tracking/error_tracking_test.cpp
    core/config/env_test.cpp
    core/state/flows_test.cpp
    core/time/trusted_time_test.cpp
  DEPS core_foundation)
