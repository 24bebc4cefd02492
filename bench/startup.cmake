# Process start to first frame of the host beside a minimal Qt Widgets window.
add_executable(startup_minimal_window ${TAVRIN_BENCH_DIR}/startup/minimal_window.cpp)
target_compile_options(startup_minimal_window PRIVATE ${TAVRIN_WARNINGS})
target_include_directories(startup_minimal_window PRIVATE ${CMAKE_SOURCE_DIR}/host)
target_sources(startup_minimal_window PRIVATE ${CMAKE_SOURCE_DIR}/host/first_frame_probe.cpp)
target_link_libraries(startup_minimal_window PRIVATE Qt6::Widgets)

add_executable(startup_bench ${TAVRIN_BENCH_DIR}/startup/startup_bench.cpp)
target_compile_options(startup_bench PRIVATE ${TAVRIN_WARNINGS})
target_compile_definitions(startup_bench PRIVATE
  TAVRIN_BIN_DIR="${CMAKE_BINARY_DIR}/bin" TAVRIN_BENCH_BIN_DIR="${CMAKE_CURRENT_BINARY_DIR}")
add_dependencies(startup_bench startup_minimal_window tavrin)
