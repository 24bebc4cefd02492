# The REST client and its interceptor, base URLs and routes, paging and the paged request
# state, the unauthorised-response policy, the websocket manager and the realtime routing.
tavrin_add_area(core_networking
  SOURCES
    core/networking/network_log.h core/networking/network_log.cpp
    core/networking/network_config.h core/networking/network_config.cpp
    core/networking/network_session.h
    core/networking/auth_failure_stream.h core/networking/auth_failure_stream.cpp
    core/networking/api_routes.h core/networking/api_routes.cpp
    core/networking/base_url_resolver.h core/networking/base_url_resolver.cpp
    core/networking/dio_manager.h core/networking/dio_manager.cpp
    core/networking/rest_client_dio.h core/networking/rest_client_dio.cpp
    core/networking/dio_delegate.h core/networking/dio_delegate.cpp core/usecases/base_use_case.h
    core/failures/decode_error.h
    core/networking/bearer_tokens.h core/networking/bearer_tokens.cpp
    core/networking/api_pagination_params.h core/networking/api_pagination_params.cpp
    core/networking/paging/page_request.h core/networking/paging/page_request.cpp
    core/networking/paging/pagination_models.h core/networking/paging/pagination_models.cpp
    core/state/request/paged_async.h
    core/auth/auth_session_guard.h core/auth/auth_session_guard.cpp
    core/services/web_socket/realtime_targets.h
    core/services/web_socket/web_socket_notification_service.h core/services/web_socket/web_socket_notification_service.cpp
    core/services/web_socket/web_socket_manager.h core/services/web_socket/web_socket_manager.cpp
    core/services/web_socket/web_socket_manager_provider.h
    core/networking/networking_registrations.h core/networking/networking_registrations.cpp
  DEPS
    core_base core_constant core_foundation Qt6::Core Qt6::Network Qt6::WebSockets QCoro6::Core QCoro6::Network QCoro6::WebSockets)
