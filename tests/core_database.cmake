set(_dbt core/components/database)

# Writes sales until killed; the crash-safety test starts and kills it.
add_executable(core_database_crash_writer ${TAVRIN_TESTS_DIR}/${_dbt}/crash_writer_main.cpp)
target_compile_options(core_database_crash_writer PRIVATE ${TAVRIN_WARNINGS})
target_link_libraries(core_database_crash_writer PRIVATE core_database)

tavrin_add_test(core_database_tests
  SOURCES
    ${_dbt}/database_test_support.h
    ${_dbt}/app_database_test.cpp
    ${_dbt}/session_tables_dao_test.cpp
    ${_dbt}/catalog_dao_test.cpp
    ${_dbt}/orders_dao_test.cpp
    ${_dbt}/sync_and_session_dao_test.cpp
    ${_dbt}/migrations_test.cpp
    ${_dbt}/crash_safety_test.cpp
  DEPS core_database)
add_dependencies(core_database_tests core_database_crash_writer)
target_compile_definitions(core_database_tests PRIVATE
  TAVRIN_CRASH_WRITER="$<TARGET_FILE:core_database_crash_writer>")

# The committed table sources are what the generator writes: regenerated into a temporary
# folder and compared, so an edit to either side alone fails.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME core_database_generated_tables_match
         COMMAND Python3::Interpreter ${TAVRIN_APP_DIR}/core/components/database/tools/generate_tables.py --check)
