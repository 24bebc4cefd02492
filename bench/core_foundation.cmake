add_executable(core_foundation_bench ${TAVRIN_BENCH_DIR}/core/logging/redaction_bench.cpp)
target_compile_options(core_foundation_bench PRIVATE ${TAVRIN_WARNINGS})
target_link_libraries(core_foundation_bench PRIVATE core_foundation benchmark::benchmark Qt6::Core)
