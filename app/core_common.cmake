# Small helpers many screens share: the search field, loading placeholders, initials and their
# colour, icon references of every kind, the asset list and the driver's WhatsApp message.
find_package(rlottie REQUIRED)
tavrin_add_area(core_common
  SOURCES
    core/common/string_utils.h core/common/string_utils.cpp
    core/common/search_field.h core/common/search_field.cpp
    core/common/icon_helper.h core/common/icon_helper.cpp
  DEPS
    core_base core_constant core_ui feature_session Qt6::Widgets Qt6::Svg Qt6::Network rlottie::rlottie)
