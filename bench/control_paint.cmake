# The paint pipeline and the viewport: full repaints against the floor of filling and copying the
# whole back-buffer, a cell's text put in and out of view, and the layout update's independence
# from the number of rows.
tabrix_bench(control_paint_bench SOURCES control_paint_bench.cpp LIBS tabrix_control)
target_include_directories(control_paint_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
