# The theme tiles live in the themes' base library, the details page in the themes library; the
# shipped pictures come from the source tree.
target_link_libraries(themes_bench PRIVATE lumo_themes lumo_foundations_themes)
target_compile_definitions(themes_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
