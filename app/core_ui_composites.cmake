# The component kit's composites (app bars, search, settings surfaces, data grid, paging,
# decorations, web page), the server-described filter forms and the design-system pages.
tavrin_add_area(core_ui_composites
  SOURCES
    core/utils/widgets/kit_env/kit_environment_binding.h core/utils/widgets/kit_env/kit_environment_binding.cpp
    core/utils/widgets/kit_env/kit_icons.h core/utils/widgets/kit_env/kit_icons.cpp
    core/utils/widgets/kit_env/kit_buttons.h core/utils/widgets/kit_env/kit_buttons.cpp
    core/utils/widgets/pagination/cursor_page_window.h core/utils/widgets/pagination/cursor_page_window.cpp
    core/utils/widgets/pagination/app_pagination_scroll_controller.h
    core/utils/widgets/pagination/app_pagination_scroll_controller.cpp
    core/utils/widgets/pagination/app_pages_footer.h core/utils/widgets/pagination/app_pages_footer.cpp
    core/utils/widgets/search/app_search_bar.h core/utils/widgets/search/app_search_bar.cpp
    core/utils/widgets/data_grid/grid_column.h core/utils/widgets/data_grid/grid_column.cpp
    core/utils/widgets/data_grid/app_pluto_grid.h core/utils/widgets/data_grid/app_pluto_grid.cpp
    core/utils/widgets/data_grid/app_pluto_table_card.h core/utils/widgets/data_grid/app_pluto_table_card.cpp
    core/utils/widgets/decorations/decorative_painters.h core/utils/widgets/decorations/decorative_painters.cpp
    core/utils/widgets/web/app_web_view_page.h core/utils/widgets/web/app_web_view_page.cpp
    core/utils/widgets/web/web_view_plugin.h
    core/utils/widgets/web/web_view_plugin_loader.h core/utils/widgets/web/web_view_plugin_loader.cpp
    core/utils/widgets/kit_env/kit_overlay.h core/utils/widgets/kit_env/kit_overlay.cpp
    core/utils/widgets/kit_env/kit_controls.h core/utils/widgets/kit_env/kit_controls.cpp
    core/utils/widgets/settings/setting_modal.h core/utils/widgets/settings/setting_modal.cpp
    core/utils/widgets/drawers/compact_sidebar_drawer.h core/utils/widgets/drawers/compact_sidebar_drawer.cpp
    core/utils/widgets/app_bar/app_bar_parts.h core/utils/widgets/app_bar/app_bar_parts.cpp
    core/utils/widgets/app_bar/notification_tab.h core/utils/widgets/app_bar/notification_tab.cpp
    core/utils/widgets/app_bar/live_status_dot.h core/utils/widgets/app_bar/live_status_dot.cpp
    core/utils/widgets/app_bar/wide_app_bar.h core/utils/widgets/app_bar/wide_app_bar.cpp
    core/utils/widgets/app_bar/compact_app_bar.h core/utils/widgets/app_bar/compact_app_bar.cpp
    core/utils/widgets/app_bar/adaptive_app_bar.h core/utils/widgets/app_bar/adaptive_app_bar.cpp
    core/dynamic_form/dynamic_filter_model.h core/dynamic_form/dynamic_filter_model.cpp
    core/dynamic_form/dynamic_filter_field.h core/dynamic_form/dynamic_filter_field.cpp
    core/dynamic_form/filter_field_label.h core/dynamic_form/filter_field_label.cpp
    core/dynamic_form/filter_field_shell.h core/dynamic_form/filter_field_shell.cpp
    core/dynamic_form/filter_value_chip.h core/dynamic_form/filter_value_chip.cpp
    core/dynamic_form/option_list_panel.h core/dynamic_form/option_list_panel.cpp
    core/dynamic_form/option_row.h core/dynamic_form/option_row.cpp
    core/dynamic_form/filter_select_field.h core/dynamic_form/filter_select_field.cpp
    core/dynamic_form/filter_text_field.h core/dynamic_form/filter_text_field.cpp
    core/dynamic_form/filter_date_range_field.h core/dynamic_form/filter_date_range_field.cpp
    core/dynamic_form/dynamic_filter_sheet.h core/dynamic_form/dynamic_filter_sheet.cpp
    core/dynamic_form/paginated_select_field.h core/dynamic_form/paginated_select_field.cpp
    features/design_system/view/layout_examples.h features/design_system/view/layout_examples.cpp
    features/design_system/view/layout_showcase_page.h features/design_system/view/layout_showcase_page.cpp
    features/design_system/view/design_system_page.h features/design_system/view/design_system_page.cpp
  DEPS
    core_base core_ui core_ui_extras core_settings core_routing feature_session Qt6::Widgets Qt6::Network QCoro6::Core)
# The web engine's view is a plugin loaded on first use; whatever links the kit gets it built.
add_subdirectory(core/utils/widgets/web/engine)
add_dependencies(core_ui_composites AppWebView)
