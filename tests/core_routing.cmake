tavrin_add_test(core_routing_tests
  SOURCES
    core/routing/app_route_test.cpp
    core/routing/app_redirect_test.cpp
    core/routing/navigator_test.cpp
  DEPS core_routing)
