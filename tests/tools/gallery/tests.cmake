# The gallery's tests run the saffron program, so it is built first.
add_dependencies(${SAFFRON_TEST} saffron)
