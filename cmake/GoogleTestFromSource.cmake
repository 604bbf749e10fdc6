# A cross build finds no GoogleTest for its target system. Debian's libgtest-dev
# carries GoogleTest's source, which is built here with the target's compiler;
# it names its targets GTest::gtest and GTest::gtest_main as the installed one does.
set(ZMC_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source folder, for cross builds")
if(NOT EXISTS ${ZMC_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source in ${ZMC_GOOGLETEST_SOURCE} (Debian: libgtest-dev); "
                      "set ZMC_GOOGLETEST_SOURCE")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZMC_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
