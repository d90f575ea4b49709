# An add-on that makes no translators (.cc, so that it is not a source of the test program).
add_library(test-translator-empty MODULE ${CMAKE_CURRENT_LIST_DIR}/addons/empty.cc)
set_target_properties(test-translator-empty PROPERTIES PREFIX "" OUTPUT_NAME empty
	LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${SAFFRON_TEST}-addons)
add_dependencies(${SAFFRON_TEST} test-translator-empty)
target_compile_definitions(${SAFFRON_TEST} PRIVATE
	SAFFRON_TEST_ADDONS="${CMAKE_CURRENT_BINARY_DIR}/${SAFFRON_TEST}-addons")
