# Receipt and shift report documents, and cart operations on a long tab.
add_executable(pos_bench ${TAVRIN_BENCH_DIR}/features/point_of_sale/pos_bench.cpp ${CMAKE_SOURCE_DIR}/assets/fonts/fonts.qrc)
target_compile_options(pos_bench PRIVATE ${TAVRIN_WARNINGS})
target_link_libraries(pos_bench PRIVATE feature_point_of_sale benchmark::benchmark Qt6::Gui)
