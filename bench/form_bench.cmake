# The form records live in the task library.
target_link_libraries(form_bench PRIVATE lumo_task)
