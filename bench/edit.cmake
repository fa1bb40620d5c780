# In-cell editing: a character typed into the open text box beside the repaint of its cell, and
# 10,000 combo items added and searched by type-ahead beside a plain list doing the same.
tabrix_bench(edit_bench SOURCES edit_bench.cpp LIBS tabrix_control)
target_include_directories(edit_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
