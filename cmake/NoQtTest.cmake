# zmc_add_no_qt_test(<target>): a test that fails when <target> loads a Qt library.
# Only where ldd can tell: not for Windows programs, which a static Qt would not
# show anyway; the Linux build checks the same sources.
find_program(ZMC_LDD ldd)

function(zmc_add_no_qt_test target)
  if(ZMC_LDD AND NOT WIN32)
    add_test(NAME ${target}_links_no_qt
             COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:${target}>
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckNoQt.cmake)
  endif()
endfunction()
