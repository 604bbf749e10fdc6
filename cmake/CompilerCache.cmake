# The same sources are compiled again and again: in other checkouts, by the
# sanitizer and fuzz builds, after a branch switch. Where ccache is installed it
# answers those compiles, for any checkout: paths below the source folder count
# as relative, and debug information does not tie an entry to its build folder.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(ZMC_CCACHE ccache)
  if(ZMC_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${ZMC_CCACHE})
  endif()
endif()
