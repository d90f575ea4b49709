# The header names applications use beside the bare ones: <app/Application.h>,
# <interface/Window.h>, <kernel/OS.h> ..., and the kit headers <AppKit.h> ... <Be.h>, which
# include every public header of their kit. All are generated from the folders' contents at
# configure time, so a header added to a kit folder is reachable at once, and installed with
# the others.
set(SAFFRON_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/include)

# A kit name, the kit header that gathers it, and the folders its headers live in. Geometry
# values may live in a folder of their own; they belong to the interface kit.
set(SAFFRON_KITS support app storage interface translation locale kernel)
set(SAFFRON_KIT_HEADER_support SupportKit.h)
set(SAFFRON_KIT_HEADER_app AppKit.h)
set(SAFFRON_KIT_HEADER_storage StorageKit.h)
set(SAFFRON_KIT_HEADER_interface InterfaceKit.h)
set(SAFFRON_KIT_HEADER_translation TranslationKit.h)
set(SAFFRON_KIT_HEADER_locale LocaleKit.h)
set(SAFFRON_KIT_HEADER_kernel KernelKit.h)
set(SAFFRON_KIT_FOLDERS_support support)
set(SAFFRON_KIT_FOLDERS_app app)
set(SAFFRON_KIT_FOLDERS_storage storage)
set(SAFFRON_KIT_FOLDERS_interface interface geometry)
# The kernel kit's headers sit with the support kit.
set(SAFFRON_KIT_KERNEL_HEADERS OS.h image.h)
# Headers of one kit that live in another kit's folder: BAutolock takes a looper's lock too, so
# it sits with the looper, above the support layer; archivable objects archive into messages, so
# they sit with the message; the file panel is a window, so it sits with the interface kit, as do
# the translation kit's bitmaps and menus; node monitoring and the volume roster send messages,
# so they sit with the application kit.
set(SAFFRON_HEADER_KIT_Archivable.h support)
set(SAFFRON_HEADER_KIT_Autolock.h support)
set(SAFFRON_HEADER_KIT_FilePanel.h storage)
set(SAFFRON_HEADER_KIT_NodeMonitor.h storage)
set(SAFFRON_HEADER_KIT_VolumeRoster.h storage)
set(SAFFRON_TRANSLATION_HEADERS BitmapStream.h TranslationDefs.h TranslationErrors.h
	TranslationUtils.h Translator.h TranslatorFormats.h TranslatorRoster.h)
foreach(header IN LISTS SAFFRON_TRANSLATION_HEADERS)
	set(SAFFRON_HEADER_KIT_${header} translation)
endforeach()
# The locale kit's catalog reads the application's signature, so it sits with the application.
set(SAFFRON_LOCALE_HEADERS Catalog.h Locale.h LocaleRoster.h)
foreach(header IN LISTS SAFFRON_LOCALE_HEADERS)
	set(SAFFRON_HEADER_KIT_${header} locale)
endforeach()
set(SAFFRON_HEADERS_ELSEWHERE Archivable.h Autolock.h FilePanel.h NodeMonitor.h VolumeRoster.h
	${SAFFRON_TRANSLATION_HEADERS} ${SAFFRON_LOCALE_HEADERS})

# Public headers: not *Private.h, not the internal ones Install.cmake names.
function(saffron_public_headers folder out)
	file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/${folder}/*.h)
	list(FILTER headers EXCLUDE REGEX "Private\\.h$")
	foreach(internal IN LISTS SAFFRON_INTERNAL_HEADERS)
		list(FILTER headers EXCLUDE REGEX "/${internal}$")
	endforeach()
	set(names "")
	foreach(header IN LISTS headers)
		get_filename_component(name ${header} NAME)
		list(APPEND names ${name})
	endforeach()
	set(${out} ${names} PARENT_SCOPE)
endfunction()

set(SAFFRON_BE_INCLUDES "")
set(SAFFRON_GENERATED_HEADERS ${SAFFRON_GENERATED_INCLUDE}/Be.h)
foreach(kit IN LISTS SAFFRON_KITS)
	set(names "")
	if(kit STREQUAL "kernel")
		set(names ${SAFFRON_KIT_KERNEL_HEADERS})
	else()
		foreach(folder IN LISTS SAFFRON_KIT_FOLDERS_${kit})
			if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/platform/${folder})
				saffron_public_headers(${folder} found)
				list(APPEND names ${found})
			endif()
		endforeach()
	endif()
	foreach(name IN LISTS SAFFRON_HEADERS_ELSEWHERE)
		list(REMOVE_ITEM names ${name})
		if(SAFFRON_HEADER_KIT_${name} STREQUAL kit)
			list(APPEND names ${name})
		endif()
	endforeach()
	list(SORT names)
	set(includes "")
	foreach(name IN LISTS names)
		file(CONFIGURE OUTPUT ${SAFFRON_GENERATED_INCLUDE}/${kit}/${name}
			CONTENT "// ${name} by its kit's path.\n#include <${name}>\n")
		list(APPEND SAFFRON_GENERATED_HEADERS ${SAFFRON_GENERATED_INCLUDE}/${kit}/${name})
		string(APPEND includes "#include <${name}>\n")
	endforeach()
	set(kitHeader ${SAFFRON_KIT_HEADER_${kit}})
	file(CONFIGURE OUTPUT ${SAFFRON_GENERATED_INCLUDE}/${kitHeader}
		CONTENT "// Every public header of the ${kit} kit.\n#pragma once\n\n${includes}")
	list(APPEND SAFFRON_GENERATED_HEADERS ${SAFFRON_GENERATED_INCLUDE}/${kitHeader})
	string(APPEND SAFFRON_BE_INCLUDES "#include <${kitHeader}>\n")
endforeach()
file(CONFIGURE OUTPUT ${SAFFRON_GENERATED_INCLUDE}/Be.h
	CONTENT "// Every kit.\n#pragma once\n\n${SAFFRON_BE_INCLUDES}")
# Headers renamed or taken out since the last configure leave no wrapper behind to be installed.
file(GLOB_RECURSE SAFFRON_EXISTING_HEADERS ${SAFFRON_GENERATED_INCLUDE}/*.h)
foreach(existing IN LISTS SAFFRON_EXISTING_HEADERS)
	if(NOT existing IN_LIST SAFFRON_GENERATED_HEADERS)
		file(REMOVE ${existing})
	endif()
endforeach()

foreach(target kit kit-static)
	target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${SAFFRON_GENERATED_INCLUDE}>")
endforeach()
install(DIRECTORY ${SAFFRON_GENERATED_INCLUDE}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/saffron
	COMPONENT dev)
