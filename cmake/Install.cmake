# Installs both libraries, the public headers under include/saffron/, a CMake package and saffron.pc,
# in three components that become the Debian packages: libs, dev and program.
include(CMakePackageConfigHelpers)

set(SAFFRON_HEADER_DEST ${CMAKE_INSTALL_INCLUDEDIR}/saffron)
# Kit headers that serve the kit itself; no public header includes them.
set(SAFFRON_INTERNAL_HEADERS ControlPartItem.h DrawingTarget.h LooperPort.h LooperRoster.h
	MenuFieldBar.h MenuTracker.h MenuWindow.h MessageField.h
	MessageFormat.h MessageTimer.h WaitFor.h)
foreach(kit IN LISTS SAFFRON_KIT_DIRS)
	file(GLOB headers CONFIGURE_DEPENDS platform/${kit}/*.h)
	list(FILTER headers EXCLUDE REGEX "Private\\.h$")
	foreach(internal IN LISTS SAFFRON_INTERNAL_HEADERS)
		list(FILTER headers EXCLUDE REGEX "/${internal}$")
	endforeach()
	install(FILES ${headers} DESTINATION ${SAFFRON_HEADER_DEST} COMPONENT dev)
endforeach()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/platform/display/Desktop.h)
	install(FILES platform/display/Desktop.h DESTINATION ${SAFFRON_HEADER_DEST}/display
		COMPONENT dev)
endif()
foreach(dir IN LISTS SAFFRON_WIDGET_DIRS)
	file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
	install(FILES ${headers} DESTINATION ${SAFFRON_HEADER_DEST}/${dir} COMPONENT dev)
endforeach()

# Installed where they may, the programs find the libraries beside them in ../lib and the
# widgets library finds the kit beside itself, with no loader path set. The widgets library
# needs its own: a program linked with --as-needed that uses only the widgets has no entry for
# the kit, and a program's runtime path does not reach the libraries it loads.
file(RELATIVE_PATH SAFFRON_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(kit widgets PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(saffron PROPERTIES INSTALL_RPATH "$ORIGIN/${SAFFRON_BIN_TO_LIB}")
# Users of the targets need C++17 at least; the headers compile as C++17 and later.
target_compile_features(kit PUBLIC cxx_std_17)

install(TARGETS kit widgets EXPORT SaffronTargets
	LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libs NAMELINK_COMPONENT dev)
install(TARGETS saffron RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(EXPORT SaffronTargets NAMESPACE Saffron::
	DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Saffron COMPONENT dev)

configure_package_config_file(cmake/SaffronConfig.cmake.in
	${CMAKE_CURRENT_BINARY_DIR}/SaffronConfig.cmake
	INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Saffron)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/SaffronConfigVersion.cmake
	COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/SaffronConfig.cmake
	${CMAKE_CURRENT_BINARY_DIR}/SaffronConfigVersion.cmake
	DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Saffron COMPONENT dev)

configure_file(cmake/saffron.pc.in ${CMAKE_CURRENT_BINARY_DIR}/saffron.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/saffron.pc
	DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
