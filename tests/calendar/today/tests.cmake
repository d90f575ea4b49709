# The today mark follows the clock, so this program runs with libfaketime's clock set to a chosen
# day in UTC: once on a leap day, and once more on the first day of a month and of a year. The
# clock starts at noon and runs on, so timeouts and the display's timing work as ever.
find_library(SAFFRON_FAKETIME_LIBRARY NAMES libfaketimeMT.so.1 faketimeMT
	PATH_SUFFIXES faketime)
if(NOT SAFFRON_FAKETIME_LIBRARY)
	message(FATAL_ERROR "libfaketime is missing: the today tests need it (scripts/setup installs "
		"the faketime package)")
endif()

add_test(NAME ${SAFFRON_TEST}_new_year COMMAND ${SAFFRON_TEST})
foreach(test IN ITEMS ${SAFFRON_TEST} ${SAFFRON_TEST}_new_year)
	if(test STREQUAL SAFFRON_TEST)
		set(today 2024-02-29)
	else()
		set(today 2000-01-01)
	endif()
	set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS "threads"
		ENVIRONMENT "SAFFRON_DISPLAY=headless;SAFFRON_SCREEN=1024x768;TZ=UTC;SAFFRON_TEST_TODAY=${today};FAKETIME=@${today} 12:00:00;FAKETIME_DONT_FAKE_MONOTONIC=1;LD_PRELOAD=${SAFFRON_FAKETIME_LIBRARY}"
		# The sanitizer runtime cannot come first with libfaketime preloaded; the rest of the
		# options stay as the preset sets them.
		ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::verify_asan_link_order=0")
endforeach()
