# The picture of docs/filepanel.png, on a screen that holds an open and a save panel.
add_test(NAME ${SAFFRON_TEST}_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=*Screenshot*)
set_tests_properties(${SAFFRON_TEST}_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=1040x340;SAFFRON_FILEPANEL_SCREENSHOT=${CMAKE_BINARY_DIR}/filepanel.png")
