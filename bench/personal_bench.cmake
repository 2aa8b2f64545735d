# The shipped pictures (expressions, placeholders) come from the source tree.
target_compile_definitions(personal_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
