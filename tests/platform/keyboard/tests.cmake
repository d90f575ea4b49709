# The screenshot of text entry for docs/text.png, on a screen the size of the window.
add_test(NAME ${SAFFRON_TEST}_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=TextScreenshotTest.*)
set_tests_properties(${SAFFRON_TEST}_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=340x220;SAFFRON_TEXT_SCREENSHOT=${CMAKE_BINARY_DIR}/text.png")
