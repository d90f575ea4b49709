# The installed package: the programs run from a scratch prefix, every public header compiles
# on its own, and the Debian packages unpack into a root that builds the example. Sanitizer builds are left out: their libraries need the sanitizer runtime
# in every program that links them.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
	add_test(NAME install_package
		COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-install.sh ${CMAKE_BINARY_DIR}
			${CMAKE_SOURCE_DIR})
	add_test(NAME install_public_headers
		COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-headers.sh ${CMAKE_BINARY_DIR})
	add_test(NAME install_debian_packages
		COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-package.sh ${CMAKE_BINARY_DIR}
			${CMAKE_SOURCE_DIR})
	# Each compiles hundreds of files; on a shared, busy machine that takes minutes.
	set_tests_properties(install_package install_public_headers install_debian_packages PROPERTIES
		LABELS "install" TIMEOUT 900)
endif()
