# The fuzz target's seeds and findings are replayed here.
target_compile_definitions(${SAFFRON_TEST} PRIVATE SAFFRON_FUZZ_DIR="${CMAKE_SOURCE_DIR}/fuzz")
