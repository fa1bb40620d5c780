tabrix_bench(persist_bench SOURCES persist_bench.cpp LIBS tabrix_control)
target_include_directories(persist_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
