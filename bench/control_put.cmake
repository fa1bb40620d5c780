# Filling the grid early-bound and late-bound, per cell, against the floor of copying the same
# values into a plain container.
tabrix_bench(control_put_bench SOURCES control_put_bench.cpp LIBS tabrix_control)
target_include_directories(control_put_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
