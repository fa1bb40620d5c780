# The pointer, the keys and the selection: hit testing on small and large grids, an arrow key that
# scrolls beside a full repaint, and a Shift range of 30000 rows beside setting as many flags.
tabrix_bench(input_bench SOURCES input_bench.cpp LIBS tabrix_control)
target_include_directories(input_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
