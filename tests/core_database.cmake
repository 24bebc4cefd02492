set(_dbt core/components/database)
tavrin_add_test(core_database_tests
  SOURCES
    ${_dbt}/database_test_support.h
    ${_dbt}/app_database_test.cpp
    ${_dbt}/session_tables_dao_test.cpp
    ${_dbt}/catalog_dao_test.cpp
    ${_dbt}/orders_dao_test.cpp
  DEPS core_database)
