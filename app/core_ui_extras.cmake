# The kit's extras on top of the design system: skeleton loaders and the date picker dialog.
# (The on-screen keyboard is part of core_ui: the kit's fields attach to it.)
tavrin_add_area(core_ui_extras
  SOURCES
    core/utils/widgets/skeleton/app_skeleton.h core/utils/widgets/skeleton/app_skeleton.cpp
    core/utils/widgets/date_picker/app_month_calendar.h core/utils/widgets/date_picker/app_month_calendar.cpp
    core/utils/widgets/date_picker/app_date_picker_dialog.h core/utils/widgets/date_picker/app_date_picker_dialog.cpp
  DEPS core_ui Qt6::Widgets)
