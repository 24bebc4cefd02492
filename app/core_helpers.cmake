# Desktop helpers: the window set-up, the updater, biometrics (none here), the image caches and the
# application data folder.
tavrin_add_area(core_helpers
  SOURCES
    core/helpers/window_manager_handler.h core/helpers/window_manager_handler.cpp
    core/helpers/transport_policy.h core/helpers/transport_policy.cpp
    core/helpers/app_updater.h core/helpers/app_updater.cpp
    core/helpers/launch_update_helper.h core/helpers/launch_update_helper.cpp
    core/helpers/update_check_outcome.h core/helpers/update_check_outcome.cpp
    core/helpers/biometric_service.h core/helpers/biometric_service.cpp
    core/helpers/named_file_cache.h core/helpers/named_file_cache.cpp
    core/helpers/image_cache_managers.h core/helpers/image_cache_managers.cpp
    core/helpers/os_platform_helper.h core/helpers/os_platform_helper.cpp
  DEPS
    core_base Qt6::Widgets Qt6::Network Qt6::Concurrent QCoro6::Core QCoro6::Network)
