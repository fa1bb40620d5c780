# The background picture and the copies into a host's device context: a full repaint over a
# picture beside the same repaint without one, the tiling of a picture over the view, and a copy
# of the whole view beside one block transfer of its size.
tabrix_bench(background_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/background_bench.cpp LIBS tabrix_control)
target_include_directories(background_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
