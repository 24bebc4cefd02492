# Layout primitives, design tokens, themes and the shared component kit (QtWidgets).
find_path(PHONENUMBER_INCLUDE_DIR phonenumbers/phonenumberutil.h REQUIRED)
find_library(PHONENUMBER_LIBRARY phonenumber REQUIRED)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(RLOTTIE QUIET IMPORTED_TARGET rlottie)
endif()
if(TARGET PkgConfig::RLOTTIE)
  set(TAVRIN_RLOTTIE PkgConfig::RLOTTIE)
else()
  find_library(TAVRIN_RLOTTIE rlottie REQUIRED)
endif()

set(CORE_UI_SOURCES
  core/utils/layout/responsive.h core/utils/layout/responsive.cpp
  core/utils/layout/color_scheme.h
  core/utils/layout/app_tokens.h core/utils/layout/app_tokens.cpp
  core/utils/layout/tonal_palette.h core/utils/layout/tonal_palette.cpp
  core/utils/layout/theme.h core/utils/layout/theme.cpp
  core/utils/extensions/hex_color_extension.h core/utils/extensions/hex_color_extension.cpp
  core/utils/extensions/context_extension.h core/utils/extensions/context_extension.cpp
  core/utils/widgets/kit_env/kit_theme.h core/utils/widgets/kit_env/kit_theme.cpp
  core/utils/widgets/kit_env/kit_environment.h core/utils/widgets/kit_env/kit_environment.cpp
  core/utils/widgets/common/app_icons.h core/utils/widgets/common/app_icons.cpp
  core/utils/widgets/modal/modal_navigator.h core/utils/widgets/modal/modal_navigator.cpp
  core/utils/widgets/common/app_spinner.h core/utils/widgets/common/app_spinner.cpp
  core/utils/widgets/common/paint_helpers.h
  core/utils/widgets/buttons/app_button_styles.h core/utils/widgets/buttons/app_button_styles.cpp
  core/utils/widgets/buttons/app_action_button.h core/utils/widgets/buttons/app_action_button.cpp
  core/utils/widgets/chips/app_chips.h core/utils/widgets/chips/app_chips.cpp
  core/utils/widgets/inputs/text_controller.h
  core/utils/widgets/inputs/validators.h core/utils/widgets/inputs/validators.cpp
  core/utils/widgets/inputs/app_input.h core/utils/widgets/inputs/app_input.cpp
  core/utils/widgets/feedback/app_flash.h core/utils/widgets/feedback/app_flash.cpp
  core/utils/widgets/common/app_divider.h
  core/utils/widgets/cards/app_section_collapse_scope.h core/utils/widgets/cards/app_section_collapse_scope.cpp
  core/utils/widgets/cards/app_section_card.h core/utils/widgets/cards/app_section_card.cpp
  core/utils/widgets/cards/app_section_header.h core/utils/widgets/cards/app_section_header.cpp
  core/utils/widgets/cards/app_selectable_card.h core/utils/widgets/cards/app_selectable_card.cpp
  core/utils/widgets/cards/app_icon_choice_card.h core/utils/widgets/cards/app_icon_choice_card.cpp
  core/utils/widgets/cards/app_surface_card.h core/utils/widgets/cards/app_surface_card.cpp
  core/utils/widgets/cards/desktop_split_view.h core/utils/widgets/cards/desktop_split_view.cpp
  core/utils/widgets/cards/desktop_empty_pane.h core/utils/widgets/cards/desktop_empty_pane.cpp
  core/utils/widgets/common/lottie_view.h core/utils/widgets/common/lottie_view.cpp
  core/utils/widgets/common/image_store.h
  core/utils/widgets/common/image_stores.h
  core/utils/widgets/common/tenant_logo.h core/utils/widgets/common/tenant_logo.cpp
  core/utils/widgets/common/tenant_logo_loader.h core/utils/widgets/common/tenant_logo_loader.cpp
  core/utils/widgets/common/image_thumb.h core/utils/widgets/common/image_thumb.cpp
  core/utils/widgets/common/app_copyable_text.h core/utils/widgets/common/app_copyable_text.cpp
  core/utils/widgets/common/app_labeled_value.h core/utils/widgets/common/app_labeled_value.cpp
  core/utils/widgets/common/app_text_link.h core/utils/widgets/common/app_text_link.cpp
  core/utils/widgets/common/app_two_tone_heading.h core/utils/widgets/common/app_two_tone_heading.cpp
  core/utils/widgets/common/sar_icon.h core/utils/widgets/common/sar_icon.cpp
  core/utils/widgets/common/sar_price.h core/utils/widgets/common/sar_price.cpp
  core/utils/widgets/common/gradient_progress_bar.h core/utils/widgets/common/gradient_progress_bar.cpp
  core/utils/widgets/common/decoration_container.h core/utils/widgets/common/decoration_container.cpp
  core/utils/widgets/common/neumorphic_container.h core/utils/widgets/common/neumorphic_container.cpp
  core/utils/widgets/feedback/app_feedback.h core/utils/widgets/feedback/app_feedback.cpp
  core/utils/widgets/modal/app_modal_header.h core/utils/widgets/modal/app_modal_header.cpp
  core/utils/widgets/modal/app_modal.h core/utils/widgets/modal/app_modal.cpp
  core/utils/widgets/modal/paged_modal.h core/utils/widgets/modal/paged_modal.cpp
  core/utils/widgets/modal/app_modal_shell.h core/utils/widgets/modal/app_modal_shell.cpp
  core/utils/widgets/modal/app_persistent_sheet.h core/utils/widgets/modal/app_persistent_sheet.cpp
  core/utils/widgets/buttons/app_slide_action.h core/utils/widgets/buttons/app_slide_action.cpp
  core/utils/widgets/steppers/app_stepper.h core/utils/widgets/steppers/app_stepper.cpp
  core/utils/widgets/navigation/app_bottom_bar.h core/utils/widgets/navigation/app_bottom_bar.cpp
  core/utils/widgets/input_fields/phone_field.h core/utils/widgets/input_fields/phone_field.cpp
  core/utils/widgets/inputs/app_otp_input.h core/utils/widgets/inputs/app_otp_input.cpp
  core/utils/widgets/common/drop_down.h core/utils/widgets/common/drop_down.cpp
)
list(APPEND CORE_UI_SOURCES
  core/utils/widgets/keyboard/onscreen_keyboard_layout.h core/utils/widgets/keyboard/onscreen_keyboard_layout.cpp
  core/utils/widgets/keyboard/onscreen_keyboard.h core/utils/widgets/keyboard/onscreen_keyboard.cpp)
tavrin_add_area(core_ui
  SOURCES ${CORE_UI_SOURCES}
  DEPS core_base core_constant Qt6::Widgets Qt6::Svg ${PHONENUMBER_LIBRARY} ${TAVRIN_RLOTTIE})
target_include_directories(core_ui PRIVATE ${PHONENUMBER_INCLUDE_DIR})

# Our own vector animations, under the names the screens use.
set(CORE_UI_ANIMATIONS successfully doodle_success error empty_box_lottie no_search_result search doodle_empty_order_box)
set(CORE_UI_ANIMATION_FILES)
foreach(a ${CORE_UI_ANIMATIONS})
  set(f ${CMAKE_SOURCE_DIR}/assets/animations/${a}.json)
  set_source_files_properties(${f} PROPERTIES QT_RESOURCE_ALIAS assets/icons/${a}.json)
  list(APPEND CORE_UI_ANIMATION_FILES ${f})
endforeach()
qt_add_resources(core_ui core_ui_animations PREFIX / FILES ${CORE_UI_ANIMATION_FILES})
