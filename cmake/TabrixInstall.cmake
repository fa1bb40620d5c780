# What `cmake --install` puts under the prefix:
#   bin/        tabrix-tc, tabrix-demo (they find the libraries in ../lib by their run path, and
#               libtabrix.so beside the shared runtime)
#   lib/        libtabrixrt.so, libtabrix.so with TabrixLib.idl beside it, libtabrix_qt.so,
#               cmake/Tabrix/ (find_package(Tabrix)), pkgconfig/tabrix.pc, tabrix-qt.pc
#   include/tabrix/  the public headers, the generated interface among them; the Qt widget's
#               header below include/tabrix/qt with the few it includes, on their own paths
include(CMakePackageConfigHelpers)

set(TABRIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tabrix)
file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(tabrix-tc tabrix-demo PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")

install(TARGETS tabrix_runtime tabrix tabrix_qt_shared EXPORT TabrixTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development)
install(TARGETS tabrix-tc tabrix-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The type library text beside the library: registration names it, tabrix-tc reads it.
install(FILES ${PROJECT_BINARY_DIR}/src/control/generated/TabrixLib.idl DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(DIRECTORY include/tabrix DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT Development FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_BINARY_DIR}/include/tabrix/version.h
              ${PROJECT_BINARY_DIR}/src/control/generated/include/tabrix/tabrix_interface.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tabrix COMPONENT Development)
set(qt_include ${CMAKE_INSTALL_INCLUDEDIR}/tabrix/qt)
install(FILES src/hosts/qt/tabrix_widget.h src/hosts/qt/qt_input.h src/hosts/qt/foreign_windows.h
  DESTINATION ${qt_include}/hosts/qt COMPONENT Development)
install(FILES src/platform/container/persistent_image.h src/platform/container/client_size.h
  DESTINATION ${qt_include}/platform/container COMPONENT Development)
install(FILES tools/tabrix-tc/type_library.h DESTINATION ${qt_include} COMPONENT Development)

install(EXPORT TabrixTargets NAMESPACE Tabrix:: DESTINATION ${TABRIX_CMAKE_DIR} COMPONENT Development)
configure_package_config_file(cmake/TabrixConfig.cmake.in ${PROJECT_BINARY_DIR}/TabrixConfig.cmake
  INSTALL_DESTINATION ${TABRIX_CMAKE_DIR} PATH_VARS CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TabrixConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TabrixConfig.cmake ${PROJECT_BINARY_DIR}/TabrixConfigVersion.cmake
  DESTINATION ${TABRIX_CMAKE_DIR} COMPONENT Development)

# The files name the prefix relative to their own folder, so that a staged or moved install works.
file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
foreach(pc tabrix tabrix-qt)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endforeach()
