# The engine against FFmpeg called directly, on the media the build makes; the multi-image picker.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MEDIA_BENCH_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
target_link_libraries(media_bench PRIVATE lumo_devices lumo_test_media PkgConfig::MEDIA_BENCH_FFMPEG)

# Files named media_bench_<part>.cpp (the multi-image picker's first screen, ...) join it.
file(GLOB media_bench_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/media_bench_*.cpp)
target_sources(media_bench PRIVATE ${media_bench_parts})
