# cmake -DBINARY=<program> -P CheckNoQt.cmake
# Fails when the program loads any Qt library: the run-time layer, the core and the
# tools built on them must stay free of the window toolkit.
execute_process(COMMAND ldd "${BINARY}" OUTPUT_VARIABLE libraries ERROR_VARIABLE problem
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ldd ${BINARY} failed: ${problem}")
endif()
if(libraries MATCHES "libQt")
  message(FATAL_ERROR "${BINARY} links Qt:\n${libraries}")
endif()
