# The locator's application rows and the root view's place in the start. They are part of the
# start's own library, which calls them while it fills the locator.
target_sources(app_setup PRIVATE
  ${TAVRIN_APP_DIR}/app/composition/app_registrations.h
  ${TAVRIN_APP_DIR}/app/composition/app_registrations.cpp
  ${TAVRIN_APP_DIR}/app/composition/network_composition.h
  ${TAVRIN_APP_DIR}/app/composition/network_composition.cpp)
target_link_libraries(app_setup PUBLIC app_root core_database core_networking feature_session)
