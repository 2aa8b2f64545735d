# The page-image viewer lives in the course foundation.
target_link_libraries(coursepager_bench PRIVATE lumo_foundations_course)
