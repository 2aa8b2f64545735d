# The QR picture is made with libqrencode, and the baseline scans with zbar directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(DEVICES_BENCH_DEPS REQUIRED IMPORTED_TARGET libqrencode zbar)
target_link_libraries(devices_bench PRIVATE PkgConfig::DEVICES_BENCH_DEPS)
