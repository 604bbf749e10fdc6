# zmc_common: the compile settings every target of ours takes by linking it
# privately, so that they never leak to third-party code built in the same tree.
add_library(zmc_common INTERFACE)
if(MSVC)
  # The German run-time texts are UTF-8 in the source and must stay UTF-8 in the
  # program, whatever the build machine's code page.
  target_compile_options(zmc_common INTERFACE /W4 /utf-8)
else()
  target_compile_options(zmc_common INTERFACE -Wall -Wextra -Wpedantic)
endif()

# CI builds our own targets with warnings as errors, so a warning is mended when it
# comes; a user's build (the app preset) leaves it off, so that a newer compiler's
# new warning never stops it.
option(ZMC_WARNINGS_AS_ERRORS "Treat warnings in our own targets as errors" OFF)
if(ZMC_WARNINGS_AS_ERRORS)
  if(MSVC)
    target_compile_options(zmc_common INTERFACE /WX)
  else()
    target_compile_options(zmc_common INTERFACE -Werror)
  endif()
endif()

# AddressSanitizer with its leak checker, and UndefinedBehaviorSanitizer. Any
# finding ends the program, so a test that provokes one fails.
option(ZMC_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ZMC_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "ZMC_SANITIZE needs GCC or Clang")
  endif()
  set(zmc_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(zmc_common INTERFACE ${zmc_sanitizers} -fno-omit-frame-pointer)
  target_link_options(zmc_common INTERFACE ${zmc_sanitizers})
endif()

# Coverage for libFuzzer in every target, so that the fuzz targets (fuzz/) learn
# from the code they call; the fuzz targets themselves link libFuzzer's main.
option(ZMC_FUZZ "Build the libFuzzer targets (Clang only)" OFF)
if(ZMC_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZMC_FUZZ needs Clang")
  endif()
  target_compile_options(zmc_common INTERFACE -fsanitize=fuzzer-no-link)
endif()
