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
  DEPS feature_session)
