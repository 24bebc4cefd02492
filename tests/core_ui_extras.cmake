tavrin_add_test(core_ui_extras_tests
  SOURCES
    core/utils/widgets/keyboard/onscreen_keyboard_test.cpp
    core/utils/widgets/skeleton/app_skeleton_test.cpp
    core/utils/widgets/date_picker/app_date_picker_dialog_test.cpp
  DEPS core_ui_extras)
# Designated initialisers leave option fields at their defaults on purpose.
target_compile_options(core_ui_extras_tests PRIVATE -Wno-missing-field-initializers)
tavrin_add_artifact_test(core_ui_extras_artifacts_tests
  SOURCES
    core/utils/widgets/keyboard/onscreen_keyboard_artifacts_test.cpp
    core/utils/widgets/skeleton/app_skeleton_artifacts_test.cpp
    core/utils/widgets/date_picker/app_date_picker_dialog_artifacts_test.cpp
  DEPS core_ui_extras core_ui_test_support)
target_compile_options(core_ui_extras_artifacts_tests PRIVATE -Wno-missing-field-initializers)
