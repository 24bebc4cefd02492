# The route table, the redirect policy and the navigator with its page transitions.
tavrin_add_area(core_routing
  SOURCES
    core/routing/app_route.h core/routing/app_route.cpp
    core/routing/app_redirect.h core/routing/app_redirect.cpp
    core/routing/router_session.h core/routing/stream_refresh_notifier.h
    core/routing/page_transition.h core/routing/page_transition.cpp
    core/routing/navigator.h core/routing/navigator.cpp
    core/routing/navigation_service.h
  DEPS
    core_base core_constant Qt6::Widgets QCoro6::Core)
