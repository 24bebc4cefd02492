# The sync gateway of the fake backend, for this area's tests and the local backend.
add_library(sync_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/sync_gateway_routes.h
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/sync_gateway_routes.cpp)
target_include_directories(sync_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_options(sync_test_support PRIVATE ${TAVRIN_WARNINGS})
target_link_libraries(sync_test_support PUBLIC fake_backend_support)

tavrin_add_test(feature_sync_tests
  SOURCES
    features/sync/sync_test_support.h
    features/sync/sync_records_test.cpp
    features/sync/sync_gateway_test.cpp
    features/sync/push_engine_test.cpp
    features/sync/id_reconciler_test.cpp
    features/sync/pull_engine_test.cpp
    features/sync/bootstrap_engine_test.cpp
    features/sync/sync_engine_test.cpp
    features/sync/local_writes_test.cpp
    features/sync/sync_end_to_end_test.cpp
    features/sync/sync_crash_test.cpp
  DEPS feature_sync sync_test_support)

# Drains until killed; the crash test starts and kills it.
add_executable(feature_sync_drain_worker ${CMAKE_CURRENT_LIST_DIR}/features/sync/drain_worker_main.cpp)
target_compile_options(feature_sync_drain_worker PRIVATE ${TAVRIN_WARNINGS})
target_link_libraries(feature_sync_drain_worker PRIVATE feature_sync fake_backend_support)
add_dependencies(feature_sync_tests feature_sync_drain_worker)
target_compile_definitions(feature_sync_tests PRIVATE
  TAVRIN_SYNC_DRAIN_WORKER="$<TARGET_FILE:feature_sync_drain_worker>")

if(TARGET fake_backend)
  target_sources(fake_backend PRIVATE
    ${CMAKE_SOURCE_DIR}/tools/fake_backend/sync_dev_routes.h
    ${CMAKE_SOURCE_DIR}/tools/fake_backend/sync_dev_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/sync_gateway_routes.h
    ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/sync_gateway_routes.cpp)
endif()
