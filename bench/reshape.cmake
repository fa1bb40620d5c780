# Sorting and the structural edits: Sort of 29000 rows by text, numbers and two columns beside
# std::sort of the same prepared keys; inserting, deleting and moving rows and columns of 30000
# rows beside copying the records they touch once.
tabrix_bench(reshape_bench SOURCES reshape_bench.cpp LIBS tabrix_control)
target_include_directories(reshape_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
