# The shipped pictures of the cell come from the source tree.
target_compile_definitions(foundations_details_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
