# The locator's application rows and the root view's place in the start. They are part of the
# start's own library, which calls them while it fills the locator.
target_sources(app_setup PRIVATE
  ${TAVRIN_APP_DIR}/app/composition/app_registrations.h
  ${TAVRIN_APP_DIR}/app/composition/app_registrations.cpp
  ${TAVRIN_APP_DIR}/app/composition/network_composition.h
  ${TAVRIN_APP_DIR}/app/composition/network_composition.cpp)
target_link_libraries(app_setup PUBLIC app_root core_database core_networking feature_session)

# REST route paths by key: deployment configuration like config/env.default.json, compiled in.
set(TAVRIN_API_ROUTES_FILE "${CMAKE_SOURCE_DIR}/config/api_routes.json" CACHE FILEPATH
    "REST route paths by key (JSON object) compiled into the application")
# The values are compiled in obfuscated, like the build-time configuration's.
include(${CMAKE_SOURCE_DIR}/cmake/TavrinEnv.cmake)
tavrin_generate_routes("${TAVRIN_API_ROUTES_FILE}" "${CMAKE_BINARY_DIR}/generated/app/composition/api_routes_values.cpp")
target_sources(app_setup PRIVATE ${CMAKE_BINARY_DIR}/generated/app/composition/api_routes_values.cpp)
