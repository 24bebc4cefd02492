add_library(core_ui_test_support STATIC core/utils/widgets/visual_sheet.h core/utils/widgets/visual_sheet.cpp)
target_link_libraries(core_ui_test_support PUBLIC core_ui test_support artifact_support)
target_include_directories(core_ui_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/core/utils/widgets)

tavrin_add_test(core_ui_tests
  SOURCES
    core/utils/layout/responsive_test.cpp
    core/utils/layout/app_tokens_test.cpp
    core/utils/layout/theme_test.cpp
    core/utils/extensions/context_extension_test.cpp
    core/utils/widgets/buttons/app_action_button_test.cpp
    core/utils/widgets/chips/app_chips_test.cpp
    core/utils/widgets/inputs/app_input_test.cpp
    core/utils/widgets/feedback/app_flash_test.cpp
    core/utils/widgets/cards/app_section_card_test.cpp
    core/utils/widgets/feedback/app_feedback_test.cpp
    core/utils/widgets/modal/app_modal_test.cpp
    core/utils/widgets/buttons/app_slide_action_test.cpp
    core/utils/widgets/steppers/app_stepper_test.cpp
    core/utils/widgets/navigation/app_bottom_bar_test.cpp
    core/utils/widgets/input_fields/phone_field_test.cpp
    core/utils/widgets/inputs/app_otp_input_test.cpp
    core/utils/widgets/common/drop_down_test.cpp
  DEPS core_ui)
# Designated initialisers leave option fields at their defaults on purpose.
target_compile_options(core_ui_tests PRIVATE -Wno-missing-field-initializers)
tavrin_add_artifact_test(core_ui_artifacts_tests
  SOURCES
    core/utils/layout/theme_visual_test.cpp
    core/utils/widgets/buttons/app_action_button_artifacts_test.cpp
    core/utils/widgets/chips/app_chips_artifacts_test.cpp
    core/utils/widgets/inputs/app_input_artifacts_test.cpp
    core/utils/widgets/feedback/app_flash_artifacts_test.cpp
    core/utils/widgets/cards/app_section_card_artifacts_test.cpp
    core/utils/widgets/feedback/app_feedback_artifacts_test.cpp
    core/utils/widgets/modal/app_modal_artifacts_test.cpp
    core/utils/widgets/buttons/app_slide_action_artifacts_test.cpp
    core/utils/widgets/steppers/app_stepper_artifacts_test.cpp
    core/utils/widgets/navigation/app_bottom_bar_artifacts_test.cpp
    core/utils/widgets/input_fields/phone_field_artifacts_test.cpp
    core/utils/widgets/inputs/app_otp_input_artifacts_test.cpp
    core/utils/widgets/common/drop_down_artifacts_test.cpp
  DEPS core_ui core_ui_test_support)
target_compile_options(core_ui_artifacts_tests PRIVATE -Wno-missing-field-initializers)
