# End-to-end tests: real X windows on a fresh Xvfb, driven with real X input (xdotool). Each
# runs one script under run-on-xvfb.sh, which starts its own local server on a free display
# number and always stops it. Labelled "e2e", not "threads", so the ThreadSanitizer run leaves
# them out.
set(SAFFRON_E2E_DIR ${CMAKE_CURRENT_LIST_DIR})

function(saffron_e2e_test name script)
	add_test(NAME ${name}
		COMMAND sh ${SAFFRON_E2E_DIR}/run-on-xvfb.sh sh ${SAFFRON_E2E_DIR}/${script} ${ARGN})
	set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT 60)
endfunction()

set(probe $<TARGET_FILE:test_e2e_probe>)
set(saffron $<TARGET_FILE:saffron>)
saffron_e2e_test(e2e_probe_mouse probe-mouse.sh ${probe})
saffron_e2e_test(e2e_probe_keys probe-keys.sh ${probe})
saffron_e2e_test(e2e_text_entry text-entry.sh ${probe})
saffron_e2e_test(e2e_probe_windows probe-windows.sh ${probe})
saffron_e2e_test(e2e_relook relook.sh ${probe})
saffron_e2e_test(e2e_probe_drive probe-drive.sh ${probe})
saffron_e2e_test(e2e_probe_pixels probe-pixels.sh ${probe})
# The same without MIT-SHM: images go to the server with XPutImage.
saffron_e2e_test(e2e_probe_pixels_without_shm probe-pixels.sh ${probe})
set_property(TEST e2e_probe_pixels_without_shm PROPERTY ENVIRONMENT SAFFRON_X11_SHM=0)
saffron_e2e_test(e2e_probe_lost_display lost-display.sh ${probe})
saffron_e2e_test(e2e_calendar_clicks calendar-clicks.sh ${saffron} ${probe})
saffron_e2e_test(e2e_calendar_lost_display lost-display.sh --title Calendar
	${saffron} calendar --year 2000 --month 1)
saffron_e2e_test(e2e_display_choice display-choice.sh ${probe})
# An 8-bit server, whose true-colour visual is too shallow.
saffron_e2e_test(e2e_display_no_truecolor display-no-truecolor.sh ${saffron} ${probe})
set_property(TEST e2e_display_no_truecolor PROPERTY ENVIRONMENT SAFFRON_E2E_SCREEN=1024x768x8)
saffron_e2e_test(e2e_beep beep.sh ${probe})
saffron_e2e_test(e2e_cursor cursor.sh ${probe})
saffron_e2e_test(e2e_workspaces workspaces.sh ${probe})
set_tests_properties(e2e_workspaces PROPERTIES ENVIRONMENT SAFFRON_E2E_WM=openbox)
saffron_e2e_test(e2e_drag_and_drop drag-and-drop.sh ${probe})
saffron_e2e_test(e2e_gallery_interactive gallery-interactive.sh ${saffron} ${probe})
saffron_e2e_test(e2e_gallery_menus gallery-menus.sh ${saffron} ${probe})
saffron_e2e_test(e2e_gallery_open_panel gallery-open-panel.sh ${saffron})
# The same program under a real window manager.
saffron_e2e_test(e2e_window_manager window-manager.sh ${saffron} ${probe})
# Run alone: a window manager and the gallery starting on a machine busy with the rest of the
# suite are slow to come up.
set_tests_properties(e2e_window_manager PROPERTIES ENVIRONMENT SAFFRON_E2E_WM=openbox
	RUN_SERIAL TRUE)
