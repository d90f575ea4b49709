# The kit's layers, from the ground up. Each folder under platform/ is one object library that
# sees only its own headers and those of the layers below it that it names (and, through them,
# theirs), so an include that reaches up or sideways fails to compile. The shared library is
# made of all of them.
#
#   support                       strings, lists, locks, threads, the basic types
#   geometry   -> support         BRect, BPoint, colours and the interface kit's codes
#   storage    -> support         data streams, files, paths
#   app        -> geometry storage  messages, handlers, loopers, the application
#   render     -> geometry        (internal) surfaces, the rasteriser, glyphs
#   display    -> app render      (internal) the headless and X11 displays; Desktop
#   interface  -> display         views, windows, bitmaps, fonts, controls
set(SAFFRON_LAYERS support geometry storage app render display interface)
set(SAFFRON_LAYER_DEPS_support "")
set(SAFFRON_LAYER_DEPS_geometry support)
set(SAFFRON_LAYER_DEPS_storage support)
set(SAFFRON_LAYER_DEPS_app geometry storage)
set(SAFFRON_LAYER_DEPS_render geometry)
set(SAFFRON_LAYER_DEPS_display app render)
set(SAFFRON_LAYER_DEPS_interface display)
# The internal layers' headers are reached only by their folder (<render/Surface.h>): their
# bare names would clash with the public ones (render/Path.h beside storage's Path.h).
set(SAFFRON_INTERNAL_LAYERS render display)

set(SAFFRON_LAYER_LINKS ${CMAKE_BINARY_DIR}/layers)
foreach(layer IN LISTS SAFFRON_LAYERS)
	set(folder ${CMAKE_CURRENT_SOURCE_DIR}/platform/${layer})
	file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
	add_library(kit-${layer} OBJECT ${sources})
	# A folder holding one link, named for the layer, to the layer's folder: <app/LooperRoster.h>
	# resolves exactly where the app layer is visible, which the whole of platform/ on the include
	# path would not give.
	file(MAKE_DIRECTORY ${SAFFRON_LAYER_LINKS}/${layer})
	file(CREATE_LINK ${folder} ${SAFFRON_LAYER_LINKS}/${layer}/${layer} SYMBOLIC)
	target_include_directories(kit-${layer} PUBLIC ${SAFFRON_LAYER_LINKS}/${layer})
	if(layer IN_LIST SAFFRON_INTERNAL_LAYERS)
		target_include_directories(kit-${layer} PRIVATE ${folder})
	else()
		target_include_directories(kit-${layer} PUBLIC ${folder})
	endif()
	foreach(dependency IN LISTS SAFFRON_LAYER_DEPS_${layer})
		target_link_libraries(kit-${layer} PUBLIC kit-${dependency})
	endforeach()
	# The render layer's headers name FreeType's and pixman's types.
	target_include_directories(kit-${layer} PUBLIC ${SAFFRON_DEPS_INCLUDE_DIRS})
	target_compile_options(kit-${layer} PUBLIC -Wno-multichar PRIVATE -fno-semantic-interposition)
	target_link_libraries(kit-${layer} PUBLIC Threads::Threads PRIVATE PkgConfig::SAFFRON_DEPS)
endforeach()
