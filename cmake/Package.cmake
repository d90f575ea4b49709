# `make package`: Debian packages of the install's components, made by CPack. libsaffron0 holds
# both libraries, libsaffron-dev the headers, the CMake package and saffron.pc, saffron the
# program. Dependencies on other packages come from the libraries each links (dpkg-shlibdeps);
# those between the three are stated here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME saffron)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
	"Ready-made widgets and the Be-style kit they are written against")
set(CPACK_PACKAGE_CONTACT "Saffron maintainers <saffron@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL libs dev program)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program links the libraries of its sibling package, found here while it is built.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_LIBS_PACKAGE_NAME libsaffron${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_LIBS_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY} (shared libraries)")
set(CPACK_DEBIAN_LIBS_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libsaffron-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY} (headers, CMake package, pkg-config file)")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME saffron)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "The saffron program: the widget gallery, the calendar renderer and the settings inspector")
set(CPACK_COMPONENT_DEV_DEPENDS libs)
set(CPACK_COMPONENT_PROGRAM_DEPENDS libs)

include(CPack)
