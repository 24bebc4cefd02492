# The application logger and development channels, error tracking, build-time configuration,
# trusted time and the load/action flows.
include(${CMAKE_SOURCE_DIR}/cmake/TavrinEnv.cmake)
set(TAVRIN_ENV_FILE "${CMAKE_SOURCE_DIR}/config/env.default.json" CACHE FILEPATH
    "Build-time configuration (JSON) compiled into the application")
set(TAVRIN_ENV_CPP "${CMAKE_BINARY_DIR}/generated/core/config/env_values.cpp")
tavrin_generate_env("${TAVRIN_ENV_FILE}" "${TAVRIN_ENV_CPP}")

tavrin_add_area(core_foundation
  SOURCES
    core/logging/logger.h core/logging/logger.cpp
    core/logging/error_plumbing.h core/logging/error_plumbing.cpp
    core/logging/dev_log.h core/logging/dev_log.cpp
    core/logging/redaction.h core/logging/redaction.cpp
    core/logging/app_bloc_observer.h core/logging/app_bloc_observer.cpp
    core/error_tracking/sentry_event.h
    core/error_tracking/sentry_dsn.h core/error_tracking/sentry_dsn.cpp
    core/error_tracking/sentry_client.h core/error_tracking/sentry_client.cpp
    core/error_tracking/sentry_rate_limiter.h core/error_tracking/sentry_rate_limiter.cpp
    core/error_tracking/error_tracking_manager.h core/error_tracking/error_tracking_manager.cpp
    core/config/env_data.h core/config/env.h core/config/env.cpp
    core/state/flow_text.h core/state/load_flow.h core/state/action_flow.h
    core/time/sntp_client.h core/time/sntp_client.cpp
    core/time/utc_time_helper.h core/time/utc_time_helper.cpp
    core/time/trusted_time_service.h core/time/trusted_time_service.cpp
  DEPS
    core_base Qt6::Core Qt6::Network QCoro6::Core QCoro6::Network)
target_sources(core_foundation PRIVATE ${TAVRIN_ENV_CPP})

# Development log channels are off unless the build (or TAVRIN_DEV_LOG=1 at run time) turns them on.
option(TAVRIN_DEV_LOG "Write the development log channels by default" OFF)
if(TAVRIN_DEV_LOG)
  target_compile_definitions(core_foundation PRIVATE TAVRIN_DEV_LOG_DEFAULT)
endif()
