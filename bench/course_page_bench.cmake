# The study tab lives in the course library, the competency search in its foundation; the shipped
# pictures come from the source tree.
target_link_libraries(course_page_bench PRIVATE lumo_course)
target_compile_definitions(course_page_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
