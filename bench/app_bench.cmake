target_compile_definitions(app_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
