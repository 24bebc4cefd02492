# Shared vocabulary: the localisation tables and bilingual texts, the API enumerations and
# permission keys, and the order status, shipping and payment vocabulary.
tavrin_add_area(core_constant
  SOURCES
    core/l10n/app_localizations.h core/l10n/app_localizations.cpp
    core/l10n/localization.h core/l10n/localization.cpp
    core/l10n/localized_text_model.h core/l10n/localized_text_model.cpp
    core/l10n/localized_date.h core/l10n/localized_date.cpp
    core/constant/enums/api_constants_enum.h core/constant/enums/api_constants_enum.cpp
    core/constant/order_status.h core/constant/order_status.cpp
    core/constant/enums/device_mode.h core/constant/enums/device_mode.cpp
    core/constant/session_view.h core/constant/session_view.cpp
  DEPS
    core_base Qt6::Core)
