# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix thread model,
# whose libstdc++ has std::filesystem and std::thread).
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZMC_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZMC_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZMC_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZMC_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZMC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs start on a plain Windows without the MinGW run-time DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
