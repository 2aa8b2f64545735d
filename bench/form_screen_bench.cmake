# The form screen lives in the task library; its pictures come from the source tree.
target_link_libraries(form_screen_bench PRIVATE lumo_task)
target_compile_definitions(form_screen_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
