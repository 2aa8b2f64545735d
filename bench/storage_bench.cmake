find_package(SQLite3 REQUIRED)
target_link_libraries(storage_bench PRIVATE SQLite::SQLite3)
