# The fake backend other areas' tests build on: an HTTP backend with an open route table and
# the channel-authorisation endpoint, and a Pusher-protocol websocket server, on loopback.
add_library(fake_backend_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/fake_backend.h
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/fake_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/fake_network_session.h
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/run_task.h
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/fake_pusher_server.h
  ${CMAKE_CURRENT_LIST_DIR}/support/fake_backend/fake_pusher_server.cpp)
target_include_directories(fake_backend_support PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${TAVRIN_APP_DIR})
target_compile_options(fake_backend_support PRIVATE ${TAVRIN_WARNINGS})
target_compile_definitions(fake_backend_support PUBLIC QT_NO_KEYWORDS)
target_link_libraries(fake_backend_support PUBLIC core_networking Qt6::Network Qt6::WebSockets)

tavrin_add_test(core_networking_tests
  SOURCES
    core/networking/net_test_support.h
    core/networking/rest_client_dio_test.cpp
    core/networking/dio_manager_test.cpp
    core/networking/paging_test.cpp
    core/state/request/paged_async_test.cpp
    core/auth/auth_session_guard_test.cpp
    core/services/web_socket/ws_test_support.h
    core/services/web_socket/web_socket_manager_test.cpp
    core/services/web_socket/web_socket_notification_service_test.cpp
  DEPS core_networking fake_backend_support)

# The websocket manager against a real Pusher-protocol server (soketi, installed by
# scripts/prepare-tests.sh). Skipped with a message where it is missing; with CI=true it fails.
tavrin_add_test(core_networking_soketi_tests
  SOURCES
    core/services/web_socket/soketi_integration_test.cpp
  DEPS core_networking fake_backend_support
  PROPERTIES TIMEOUT 120)
