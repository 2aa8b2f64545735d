# The feedback page lives in the personal centre's library.
target_link_libraries(personal_centre_bench PRIVATE lumo_personal)
