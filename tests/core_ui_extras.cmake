tavrin_add_test(core_ui_extras_tests
  SOURCES
    core/utils/widgets/keyboard/onscreen_keyboard_test.cpp
    core/utils/widgets/skeleton/app_skeleton_test.cpp
    core/utils/widgets/date_picker/app_date_picker_dialog_test.cpp
  DEPS core_ui_extras core_ui_test_support)
# Designated initialisers leave option fields at their defaults on purpose.
target_compile_options(core_ui_extras_tests PRIVATE -Wno-missing-field-initializers)
