# The scene of docs/views.png, written to the build folder on a screen the size of the scene.
add_test(NAME ${SAFFRON_TEST}_screenshot
	COMMAND ${SAFFRON_TEST} --gtest_filter=ViewsSceneTest.*)
set_tests_properties(${SAFFRON_TEST}_screenshot PROPERTIES TIMEOUT 60 LABELS "threads"
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=440x240;SAFFRON_SCREENSHOT=${CMAKE_BINARY_DIR}/views.png")
