add_executable(core_database_bench ${TAVRIN_BENCH_DIR}/core/components/database/database_bench.cpp)
target_compile_options(core_database_bench PRIVATE ${TAVRIN_WARNINGS})
target_link_libraries(core_database_bench PRIVATE core_database benchmark::benchmark Qt6::Core)
