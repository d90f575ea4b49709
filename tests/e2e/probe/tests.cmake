# The probe's own run on the headless desktop: it drives itself through saffron::Desktop and
# must print what the scripts expect on X (tests/e2e/tests.cmake runs it on Xvfb).
pkg_check_modules(SAFFRON_PROBE_X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(${SAFFRON_TEST} PRIVATE PkgConfig::SAFFRON_PROBE_X11)
set_tests_properties(${SAFFRON_TEST} PROPERTIES TIMEOUT 60
	PASS_REGULAR_EXPRESSION "screen frame=1024x768 space=8\nscreen read=ok pixel=230,180,40\nready\n.*down view=inner where=10,20 buttons=1 clicks=1 modifiers=0\n.*down view=outer where=20,150 buttons=2 clicks=1.*key down view=inner bytes=61 modifiers=0\n.*key down view=inner bytes=0a .*key down view=inner bytes=c3a9 .*pointer view=inner where=50,60 buttons=0\n.*down view=bubble where=10,5 buttons=1.*pressed button window=.*quit requested window=\"Saffron probe\"\n.*done")
