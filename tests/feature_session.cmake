tavrin_add_test(feature_session_tests
  SOURCES
    core/app_session/access_rules_test.cpp
    features/authenticate/sign_in_models_test.cpp
    core/app_session/app_session_bloc_test.cpp
    core/app_session/session_persistence_test.cpp
    features/authenticate/auth_bloc_test.cpp
    features/authenticate/auth_repository_test.cpp
    features/authenticate/auth_cache_repository_test.cpp
    features/location/setup_data_test.cpp
    features/location/location_binding_test.cpp
    features/admin/admin_credentials_modal_test.cpp
    features/admin/admin_access_guard_test.cpp
    core/app_session/app_session_scope_test.cpp
  DEPS feature_session)

# The session endpoints of the fake backend, for this area's tests and the local backend.
add_library(session_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/session_routes.h
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/session_routes.cpp)
target_include_directories(session_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_options(session_test_support PRIVATE ${TAVRIN_WARNINGS})
target_link_libraries(session_test_support PUBLIC fake_backend_support)

tavrin_add_test(feature_session_e2e_tests
  SOURCES
    features/authenticate/session_end_to_end_test.cpp
  DEPS app_setup session_test_support)

# The local backend program serves the session endpoints with a demo tenant, store and user.
if(TARGET fake_backend)
  target_sources(fake_backend PRIVATE
    ${CMAKE_SOURCE_DIR}/tools/fake_backend/session_dev_routes.h
    ${CMAKE_SOURCE_DIR}/tools/fake_backend/session_dev_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/session_routes.h
    ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/session_routes.cpp)
endif()
