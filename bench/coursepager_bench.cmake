# The page-image viewer lives in the course library.
target_link_libraries(coursepager_bench PRIVATE lumo_course)
