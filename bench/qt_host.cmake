# The Qt host: a key to the repainted widget beside the control alone, and the grid beside Qt's
# QTableWidget painting, filling and holding the same cells; start-up of tabrix-demo.
tabrix_bench(qt_host_bench SOURCES qt_host_bench.cpp LIBS tabrix_qt)
add_dependencies(qt_host_bench tabrix tabrix-demo)
