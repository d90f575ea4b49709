# The shared libraries export their public API and hide the internals; saffron::Desktop is the
# one class of namespace saffron that applications use.
add_test(NAME symbols_kit COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-symbols.sh
	$<TARGET_FILE:kit> $<TARGET_FILE:kit-static> saffron::Desktop saffron::DisplayKind)
add_test(NAME symbols_widgets COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-symbols.sh
	$<TARGET_FILE:widgets> $<TARGET_FILE:widgets-static>)
