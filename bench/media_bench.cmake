# The engine against FFmpeg called directly, on the media the build makes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MEDIA_BENCH_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
target_link_libraries(media_bench PRIVATE lumo_devices lumo_test_media PkgConfig::MEDIA_BENCH_FFMPEG)
