tavrin_add_test(composition_tests
  SOURCES
    app/composition/app_registrations_test.cpp
    app/composition/sign_in_routes_test.cpp
  DEPS app_setup fake_backend_support)
