# cmake -DCOMPILER=<c++> -DSOURCE_DIR=<root> -DWORK_DIR=<scratch>
#       -DINCLUDES=<the include folders of a window> -P SoundInterfaceReachTest.cmake
# What a window's compile reaches of audio/: the headers of the sound interface, each
# of which compiles on its own there, and no other header, neither the work in the
# rooms nor the program's choice of sound code.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../AudioInterface.cmake)

list(TRANSFORM INCLUDES PREPEND -I)
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/audio/*.h)
file(MAKE_DIRECTORY ${WORK_DIR})
set(faults "")
foreach(header IN LISTS headers)
  file(WRITE ${WORK_DIR}/Includes.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++17 -fsyntax-only ${INCLUDES} ${WORK_DIR}/Includes.cpp
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  get_filename_component(folder ${header} DIRECTORY)
  get_filename_component(name ${header} NAME)
  string(FIND "${output}" "${header}" named)
  if(folder STREQUAL "audio" AND name IN_LIST zmc_audio_interface_headers)
    if(NOT result EQUAL 0)
      string(APPEND faults "\n  ${header}, of the interface, does not compile in a window:\n${output}")
    endif()
  elseif(result EQUAL 0)
    string(APPEND faults "\n  ${header} is within a window's reach")
  elseif(named EQUAL -1 OR NOT output MATCHES "No such file|not found")
    string(APPEND faults "\n  ${header} was found, though it failed:\n${output}")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "The windows reach more or less than the sound interface:${faults}")
endif()
