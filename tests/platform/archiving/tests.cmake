# instantiate_object finds classes by their symbols; this program exports its own, as an
# application whose classes are archived must.
set_target_properties(${SAFFRON_TEST} PROPERTIES ENABLE_EXPORTS ON)
