find_package(CURL REQUIRED)
target_link_libraries(net_bench PRIVATE lumo_fake_service lumo_api CURL::libcurl)
