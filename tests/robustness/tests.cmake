# The bad-file table runs the saffron program on every file, so it is built first.
add_dependencies(${SAFFRON_TEST} saffron)
