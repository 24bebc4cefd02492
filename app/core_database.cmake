# The local SQLite database: one worker thread owning the connection, the sixteen tables,
# the data-access objects, watch queries and the schema upgrades.
find_package(SQLite3 REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/core/components/database/src/tables/sources.cmake)
set(_db core/components/database)
tavrin_add_area(core_database
  SOURCES
    ${TAVRIN_DATABASE_TABLE_SOURCES}
    ${_db}/database.h
    ${_db}/database_registration.h ${_db}/database_registration.cpp
    ${_db}/src/table_info.h ${_db}/src/table_info.cpp
    ${_db}/src/connection/executor.h ${_db}/src/connection/executor.cpp
    ${_db}/src/connection/app_database.h ${_db}/src/connection/app_database.cpp
    ${_db}/src/daos/dao_support.h
    ${_db}/src/daos/catalog_dao.h ${_db}/src/daos/catalog_dao.cpp
    ${_db}/src/daos/orders_dao.h ${_db}/src/daos/orders_dao.cpp
    ${_db}/src/daos/session_dao.h ${_db}/src/daos/session_dao.cpp
    ${_db}/src/daos/sync_dao.h ${_db}/src/daos/sync_dao.cpp
    ${_db}/src/daos/tenant_dao.h ${_db}/src/daos/tenant_dao.cpp
    ${_db}/src/daos/location_dao.h ${_db}/src/daos/user_dao.h
    ${_db}/src/migrations/migration_manager.h ${_db}/src/migrations/migration_manager.cpp
    ${_db}/src/migrations/migration_utils.h ${_db}/src/migrations/migration_utils.cpp
    ${_db}/src/migrations/migration_steps.h
    ${_db}/src/migrations/error_tracking_reporter.h ${_db}/src/migrations/error_tracking_reporter.cpp
    ${_db}/src/migrations/schema_steps_v2_v12.cpp ${_db}/src/migrations/schema_steps_v13_v29.cpp
  DEPS
    core_base core_foundation Qt6::Core QCoro6::Core SQLiteCpp SQLite::SQLite3)
