tavrin_add_test(composition_tests
  SOURCES
    app/composition/app_registrations_test.cpp
    app/composition/session_rest_client_test.cpp
  DEPS app_setup fake_backend_support)
