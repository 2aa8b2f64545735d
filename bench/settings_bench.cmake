# The settings page lives in the personal centre's library; the shipped pictures come from the
# source tree.
target_link_libraries(settings_bench PRIVATE lumo_personal)
target_compile_definitions(settings_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
