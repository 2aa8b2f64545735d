# The course rows live in the course foundation; the shipped pictures come from the source tree.
target_link_libraries(courselists_bench PRIVATE lumo_foundations_course)
target_compile_definitions(courselists_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
