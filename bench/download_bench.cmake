# The offline course store against the openssl and unzip programs; the baseline needs the
# containers' password, and the inputs are zip archives made at start.
target_link_libraries(download_bench PRIVATE lumo_foundations_course lumo_test_zip)
target_compile_definitions(download_bench PRIVATE "LUMO_DOWNLOAD_PASSWORD=\"${LUMO_DOWNLOAD_PASSWORD}\"")
