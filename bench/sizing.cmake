# Fitting and sizing: AdjustSizeCol on 30000 text cells beside measuring the same texts in one
# font, AutoSizeRows on 3000 and 30000 rows, and a pointer move of a column drag beside one block
# transfer of the ghost line's rectangle.
tabrix_bench(sizing_bench SOURCES sizing_bench.cpp LIBS tabrix_control)
target_include_directories(sizing_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
