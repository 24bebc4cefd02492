# The small layers every area builds on: state containers, results and failures, the service
# locator, clock and timers, logging categories, preference and secure stores.
tavrin_add_area(core_base
  SOURCES
    core/state/bloc.h core/state/bloc.cpp core/state/bloc_observer.h core/state/text_form.h
    core/di/service_locator.h core/di/service_locator.cpp
    core/time/clock.h core/time/clock.cpp
    core/logging/log.h core/logging/log.cpp
    core/logging/zone.h core/logging/zone.cpp
    core/l10n/l10n_text.h core/utils/layout/density_preference.h core/utils/json_number.h
    core/failures/rest_client_exception.h core/failures/failure.h core/failures/api_response.h
    core/failures/failures.cpp
    core/storage/preference_store.h core/storage/preference_store.cpp core/storage/preferences_dao.h
    core/storage/secure_store.h core/storage/secure_store.cpp
  DEPS
    Qt6::Core Qt6::Network QCoro6::Core Qt6Keychain::Qt6Keychain)
