tavrin_add_test(core_ui_composites_tests
  SOURCES
    core/dynamic_form/dynamic_filter_field_test.cpp
    core/dynamic_form/filter_forms_test.cpp
    features/design_system/design_system_test.cpp
    core/utils/widgets/pagination_test.cpp
    core/utils/widgets/search_bar_test.cpp
    core/utils/widgets/data_grid_test.cpp
    core/utils/widgets/decorations_test.cpp
    core/utils/widgets/web_view_test.cpp
    core/utils/widgets/app_bars_test.cpp
    core/utils/widgets/kit_binding_test.cpp
  DEPS core_ui_composites)
tavrin_add_artifact_test(core_ui_composites_artifacts_tests
  SOURCES
    core/dynamic_form/filter_forms_artifacts_test.cpp
    features/design_system/design_system_artifacts_test.cpp
    core/utils/widgets/kit_visual.h
    core/utils/widgets/pagination_artifacts_test.cpp
    core/utils/widgets/search_bar_artifacts_test.cpp
    core/utils/widgets/data_grid_artifacts_test.cpp
    core/utils/widgets/decorations_artifacts_test.cpp
    core/utils/widgets/web_view_artifacts_test.cpp
    core/utils/widgets/app_bars_artifacts_test.cpp
  DEPS core_ui_composites)
