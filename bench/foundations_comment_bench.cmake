# The shipped expression list and pictures come from the source tree.
target_compile_definitions(foundations_comment_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
