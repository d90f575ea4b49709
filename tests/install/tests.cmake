# The installed package builds the README's example. Sanitizer builds are left out: their
# libraries need the sanitizer runtime in every program that links them.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
	add_test(NAME install_package
		COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-install.sh ${CMAKE_BINARY_DIR}
			${CMAKE_SOURCE_DIR})
	set_tests_properties(install_package PROPERTIES LABELS "install" TIMEOUT 300)
endif()
