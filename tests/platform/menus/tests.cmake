# The picture of docs/menus.png, on a screen the size of the window.
add_test(NAME ${SAFFRON_TEST}_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=MenusScreenshotTest.*)
set_tests_properties(${SAFFRON_TEST}_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=480x240;SAFFRON_MENUS_SCREENSHOT=${CMAKE_BINARY_DIR}/menus.png")

# The picture of docs/optionpopup.png, on a screen a little larger than the window.
add_test(NAME ${SAFFRON_TEST}_optionpopup_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=OptionPopUpScreenshotTest.*)
set_tests_properties(${SAFFRON_TEST}_optionpopup_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=300x180;SAFFRON_OPTIONPOPUP_SCREENSHOT=${CMAKE_BINARY_DIR}/optionpopup.png")
