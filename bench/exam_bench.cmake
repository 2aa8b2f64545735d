# The shipped pictures of the question views come from the source tree.
target_compile_definitions(exam_bench PRIVATE LUMO_RESOURCE_DIR="${LUMO_RESOURCE_DIR}")
