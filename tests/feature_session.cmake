tavrin_add_test(feature_session_tests
  SOURCES
    core/app_session/access_rules_test.cpp
    features/authenticate/sign_in_models_test.cpp
  DEPS feature_session)
