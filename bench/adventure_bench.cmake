# The shipped pictures of the level play screen come from the source tree.
target_compile_definitions(adventure_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
