# Runs with cmake -P: BUILD_DIR (the configured and built tree), STAGE (a scratch prefix),
# EXAMPLE (examples/cpp), PROBE (a source for pkg-config's flags), GENERATOR, CXX, PKG_CONFIG.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${STAGE})
set(prefix ${STAGE}/prefix)
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The libraries land in lib/ or lib/<multiarch>/, as GNUInstallDirs decides.
file(GLOB_RECURSE control ${prefix}/*/libtabrix.so.1)
if(NOT control)
  message(FATAL_ERROR "the install has no libtabrix.so.1")
endif()
get_filename_component(libdir ${control} DIRECTORY)
foreach(file ${libdir}/libtabrixrt.so.1 ${libdir}/libtabrix_qt.so.1 ${libdir}/TabrixLib.idl
             ${libdir}/cmake/Tabrix/TabrixConfigVersion.cmake ${libdir}/pkgconfig/tabrix-qt.pc
             ${prefix}/bin/tabrix-tc ${prefix}/bin/tabrix-demo ${prefix}/include/tabrix/tabrix_interface.h
             ${prefix}/include/tabrix/platform/headless_container.h ${prefix}/include/tabrix/qt/hosts/qt/tabrix_widget.h)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

# The example, as its README says: configured with the prefix on CMAKE_PREFIX_PATH.
run("configuring examples/cpp" ${CMAKE_COMMAND} -S ${EXAMPLE} -B ${STAGE}/example -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix})
run("building examples/cpp" ${CMAKE_COMMAND} --build ${STAGE}/example)
run("running the example" ${STAGE}/example/tabrix_host ${STAGE}/grid.png)
foreach(line "event MouseDown(1, 0, 40, 30)" "event CellClick(" "event Click()" "wrote ${STAGE}/grid.png")
  string(FIND "${run_output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the example did not print '${line}':\n${run_output}")
  endif()
endforeach()
file(SIZE ${STAGE}/grid.png png_size)
if(png_size LESS 100)
  message(FATAL_ERROR "the example's snapshot is ${png_size} bytes")
endif()

# The installed tabrix-tc finds libtabrix.so and its type library from bin/.
run("the installed tabrix-tc" ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH
    sh -c "printf 'Rows = 3\\n? Rows\\n' | ${prefix}/bin/tabrix-tc")
if(NOT run_output MATCHES "^3\n")
  message(FATAL_ERROR "the installed tabrix-tc printed:\n${run_output}")
endif()

# pkg-config's flags compile and link a program against the staged package.
set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
run("pkg-config" ${PKG_CONFIG} --cflags --libs tabrix)
separate_arguments(flags UNIX_COMMAND "${run_output}")
run("compiling with pkg-config's flags" ${CXX} ${PROBE} -o ${STAGE}/probe ${flags})
run("the probe" ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} TABRIX_REGISTRY=${STAGE}/registry.json ${STAGE}/probe)
# Registration names the installed library and the type library text beside it.
file(READ ${STAGE}/registry.json registry)
foreach(path ${libdir}/libtabrix.so.1 ${libdir}/TabrixLib.idl)
  string(FIND "${registry}" "\"${path}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the registration does not name ${path}:\n${registry}")
  endif()
endforeach()
