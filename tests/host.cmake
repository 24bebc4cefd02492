tavrin_add_test(host_tests
  SOURCES
    host/device_channel_test.cpp
    host/platform_service_registry_test.cpp
    host/app_delegate_test.cpp
  DEPS host_lib)
tavrin_add_artifact_test(host_artifacts_tests
  SOURCES host/app_delegate_artifacts_test.cpp
  DEPS host_lib)
# Its own main: the application object under test is the host's.
add_executable(host_application_tests ${TAVRIN_TESTS_DIR}/host/host_application_test.cpp)
target_compile_options(host_application_tests PRIVATE ${TAVRIN_WARNINGS})
target_link_libraries(host_application_tests PRIVATE host_lib core_foundation Qt6::Test GTest::gtest)
gtest_discover_tests(host_application_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
