# The shipped pictures come from the source tree.
target_compile_definitions(activity_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
