# Files named ui_bench_<part>.cpp (the list screen's frames, image views, ...) join the interface
# kit's benchmarks.
file(GLOB ui_bench_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui_bench_*.cpp)
target_sources(ui_bench PRIVATE ${ui_bench_parts})
