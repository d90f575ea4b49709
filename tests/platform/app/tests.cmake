# The fuzz target's seeds and findings are replayed here.
target_compile_definitions(${SAFFRON_TEST} PRIVATE SAFFRON_FUZZ_DIR="${CMAKE_SOURCE_DIR}/fuzz")
# The application's first messages when the program is started with arguments.
add_test(NAME ${SAFFRON_TEST}_arguments
	COMMAND ${SAFFRON_TEST} --gtest_filter=ApplicationArguments.* first-argument second)
set_tests_properties(${SAFFRON_TEST}_arguments PROPERTIES TIMEOUT 300
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=1024x768" LABELS "threads")
