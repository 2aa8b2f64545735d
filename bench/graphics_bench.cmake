# The baseline measures with Pango directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GRAPHICS_BENCH_DEPS REQUIRED IMPORTED_TARGET pangocairo)
target_link_libraries(graphics_bench PRIVATE PkgConfig::GRAPHICS_BENCH_DEPS)
