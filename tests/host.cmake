tavrin_add_test(host_tests
  SOURCES
    host/device_channel_test.cpp
    host/platform_service_registry_test.cpp
    host/app_delegate_test.cpp
  DEPS host_lib)
tavrin_add_artifact_test(host_artifacts_tests
  SOURCES host/app_delegate_artifacts_test.cpp
  DEPS host_lib)
