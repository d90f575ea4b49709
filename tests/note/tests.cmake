# The screenshot for docs/note.png is taken on a small screen, in a run of its own; the main run
# leaves it out.
set_property(TEST ${SAFFRON_TEST} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-*Screenshot*")
add_test(NAME ${SAFFRON_TEST}_screenshot COMMAND ${SAFFRON_TEST} --gtest_filter=*Screenshot*)
set_tests_properties(${SAFFRON_TEST}_screenshot PROPERTIES TIMEOUT 60
	ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=480x420" LABELS "threads")
