# The add-ons the image tests load (.cc, so that they are not sources of the test program).
foreach(addon answer unresolved)
	add_library(test-addon-${addon} MODULE ${CMAKE_CURRENT_LIST_DIR}/addons/${addon}.cc)
	set_target_properties(test-addon-${addon} PROPERTIES PREFIX "" OUTPUT_NAME ${addon}
		LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${SAFFRON_TEST}-addons)
	add_dependencies(${SAFFRON_TEST} test-addon-${addon})
endforeach()
target_compile_definitions(${SAFFRON_TEST} PRIVATE
	SAFFRON_TEST_ADDONS="${CMAKE_CURRENT_BINARY_DIR}/${SAFFRON_TEST}-addons")
# The program the team tests start (.cc, so that it is not a source of the test program).
add_executable(test-team-helper ${CMAKE_CURRENT_LIST_DIR}/helpers/teamhelper.cc)
set_target_properties(test-team-helper PROPERTIES OUTPUT_NAME teamhelper
	RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${SAFFRON_TEST}-helpers)
add_dependencies(${SAFFRON_TEST} test-team-helper)
target_compile_definitions(${SAFFRON_TEST} PRIVATE
	SAFFRON_TEAM_HELPER="$<TARGET_FILE:test-team-helper>")
