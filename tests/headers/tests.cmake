# A program naming the kit headers in every form, built against the installed package.
# Sanitizer builds are left out: their libraries need the sanitizer runtime in every program.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
	add_test(NAME install_headers
		COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-headers.sh ${CMAKE_BINARY_DIR}
			${CMAKE_SOURCE_DIR})
	set_tests_properties(install_headers PROPERTIES LABELS "install" TIMEOUT 300)
endif()
