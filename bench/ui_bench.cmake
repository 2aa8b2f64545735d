# The list screen's frames join the interface kit's benchmarks.
target_sources(ui_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ui_bench_list.cpp)
