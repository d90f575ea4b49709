# The picture of docs/menus.png, on a screen the size of the window.
add_test(NAME ${SAFFRON_TEST}_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=MenusScreenshotTest.*)
set_tests_properties(${SAFFRON_TEST}_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=480x240;SAFFRON_MENUS_SCREENSHOT=${CMAKE_BINARY_DIR}/menus.png")
