# The cell painter's drawing sequence through the GDI, against the floor of filling the cell and
# copying it to the surface.
tabrix_bench(gdi_cell_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/gdi_cell_bench.cpp LIBS tabrix_gdi)
