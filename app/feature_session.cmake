# Session, sign-in, location binding and administrator access.
tavrin_add_area(feature_session
  SOURCES
    core/app_session/support/value_text.h
    core/app_session/support/json_reader.h core/app_session/support/json_reader.cpp
    core/app_session/domain/access_profile.h core/app_session/domain/access_profile.cpp
    core/app_session/domain/app_session_snapshot.h core/app_session/domain/app_session_snapshot.cpp
    features/authenticate/domain/entities/user_entity.h features/authenticate/domain/entities/user_entity.cpp
    features/authenticate/domain/entities/otp_entity.h features/authenticate/domain/entities/cached_credentials.h
    features/authenticate/domain/entities/auth_values.cpp
    features/authenticate/data/models/user_response.h features/authenticate/data/models/user_response.cpp
    features/authenticate/data/models/otp_response.h features/authenticate/data/models/otp_response.cpp
    features/authenticate/data/models/auth_params.h features/authenticate/data/models/auth_params.cpp
    core/app_session/support/subscription.h core/app_session/support/session_log.h
    core/app_session/domain/session_resettable.h core/app_session/domain/session_token_link.h
    core/app_session/domain/app_session_repository.h
    core/app_session/view/state/app_session_event.h core/app_session/view/state/app_session_event.cpp
    core/app_session/view/state/session_port.h core/app_session/view/state/app_session_bloc.h core/app_session/view/state/app_session_bloc.cpp
    features/authenticate/domain/repositories/auth_repository.h features/authenticate/domain/repositories/auth_cache_repository.h
    features/authenticate/data/repositories/auth_cache_repository_impl.h features/authenticate/data/repositories/auth_cache_repository_impl.cpp
    features/authenticate/application/auth_usecases.h
    features/location/domain/entities/location_entity.h features/location/domain/entities/location_entity.cpp
    features/location/view/setup_data.h features/location/view/setup_data.cpp
    core/app_session/data/app_session_prefs.h core/app_session/data/app_session_prefs.cpp
    features/authenticate/view/state/auth_state.h features/authenticate/view/state/auth_state.cpp
    features/authenticate/view/state/auth_bloc.h features/authenticate/view/state/auth_bloc.cpp
    features/authenticate/data/datasources/auth_remote_data_source.h features/authenticate/data/datasources/auth_remote_data_source.cpp
    features/authenticate/data/repositories/auth_repository_impl.h features/authenticate/data/repositories/auth_repository_impl.cpp
    features/admin/domain/repositories/admin_repository.h
    features/admin/data/repositories/admin_repository_impl.h features/admin/data/repositories/admin_repository_impl.cpp
    features/admin/view/state/admin_session_bloc.h features/admin/view/state/admin_session_bloc.cpp
    features/location/application/location_usecases.h
    features/location/data/models/location_models.h features/location/data/models/location_models.cpp
    features/location/domain/repositories/location_repository.h
    features/location/data/datasources/location_remote_data_source.h features/location/data/datasources/location_remote_data_source.cpp
    features/location/data/repositories/location_repository_impl.h features/location/data/repositories/location_repository_impl.cpp
    features/location/view/state/location_binding_state.h features/location/view/state/location_binding_state.cpp
    features/location/view/state/location_binding_bloc.h features/location/view/state/location_binding_bloc.cpp
    core/app_session/data/session_rows.h core/app_session/data/session_rows.cpp
    core/app_session/data/session_mappers.h core/app_session/data/session_mappers.cpp
    core/app_session/data/app_session_local_data_source.h core/app_session/data/app_session_local_data_source.cpp
    core/app_session/data/app_session_repository_impl.h core/app_session/data/app_session_repository_impl.cpp
    core/app_session/data/db_session_rows.h core/app_session/data/db_session_rows.cpp
    core/app_session/data/session_network_links.h core/app_session/data/session_network_links.cpp
    core/app_session/session_registrations.h core/app_session/session_registrations.cpp
    features/admin/view/admin_credentials_modal.h features/admin/view/admin_credentials_modal.cpp
    core/app_session/view/app_session_scope.h core/app_session/view/app_session_scope.cpp
    features/admin/view/admin_access_guard.h features/admin/view/admin_access_guard.cpp
  DEPS
    core_base core_constant core_routing core_helpers core_ui core_database core_networking core_foundation)
