# Every C++ block of the README and of docs/ builds against the installed package. Left out of
# sanitizer builds, whose libraries need the sanitizer runtime in every program that links them.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
	add_test(NAME docs_code_blocks
		COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-docs.sh ${CMAKE_BINARY_DIR}
			${CMAKE_SOURCE_DIR})
	set_tests_properties(docs_code_blocks PROPERTIES LABELS "install" TIMEOUT 300)
endif()
