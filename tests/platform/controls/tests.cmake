# The screenshot of the controls for docs/controls.png, on a screen the size of the window.
add_test(NAME ${SAFFRON_TEST}_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=ControlsScreenshotTest.*)
set_tests_properties(${SAFFRON_TEST}_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=340x220;SAFFRON_CONTROLS_SCREENSHOT=${CMAKE_BINARY_DIR}/controls.png")

# The screenshot of the check boxes, radio buttons, sliders, boxes and status bars.
add_test(NAME ${SAFFRON_TEST}_standard_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=StandardControlsScreenshotTest.*)
set_tests_properties(${SAFFRON_TEST}_standard_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=420x620;SAFFRON_STANDARD_CONTROLS_SCREENSHOT=${CMAKE_BINARY_DIR}/standard-controls.png")

# The screenshot of an alert of each type.
add_test(NAME ${SAFFRON_TEST}_alerts_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=AlertScreenshotTest.*)
set_tests_properties(${SAFFRON_TEST}_alerts_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=660x310;SAFFRON_ALERTS_SCREENSHOT=${CMAKE_BINARY_DIR}/alerts.png")

# The screenshot of tab views, outline lists, colour controls and separators.
add_test(NAME ${SAFFRON_TEST}_tabs_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=TabsScreenshotTest.*)
set_tests_properties(${SAFFRON_TEST}_tabs_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=540x380;SAFFRON_TABS_SCREENSHOT=${CMAKE_BINARY_DIR}/tabs.png")
