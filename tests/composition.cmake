tavrin_add_test(composition_tests
  SOURCES
    app/composition/app_registrations_test.cpp
  DEPS app_setup)
