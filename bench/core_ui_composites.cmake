# The data grid's row synchronisation at 10,000 rows.
add_executable(grid_bench ${TAVRIN_BENCH_DIR}/grid_bench.cpp)
target_compile_options(grid_bench PRIVATE ${TAVRIN_WARNINGS})
target_link_libraries(grid_bench PRIVATE core_ui_composites benchmark::benchmark)
