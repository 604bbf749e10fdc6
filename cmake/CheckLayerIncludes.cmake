# cmake -DSOURCE_DIR=<root> -P CheckLayerIncludes.cmake
# Fails when a source file includes a header of a folder its layer may not see. A
# rule names the folders a layer sees, or single headers of a folder: of audio/, the
# windows see only the sound interface's.
# The layers depend one way, app -> ui -> (widgets, core, audio) -> platform; tests see
# their layer, the test helpers and, where their layer sees core or audio, the demo
# game maker and the MP3 maker.
# Every folder with sources needs a line here, so a new one is placed on purpose.
cmake_minimum_required(VERSION 3.25)

# The rooms of the sound code's work. Each room sees the interface (audio/) and the
# rooms it builds on; the tests, benchmarks and fuzz targets see them all.
string(JOIN " " audio_rooms audio/check audio/convert audio/frames audio/gain audio/libraries audio/loudness audio/play audio/tags)
# The headers of the sound interface: all that the windows see of audio/.
include(${CMAKE_CURRENT_LIST_DIR}/AudioInterface.cmake)
list(TRANSFORM zmc_audio_interface_headers PREPEND audio/ OUTPUT_VARIABLE audio_interface)
string(JOIN " " audio_interface ${audio_interface})

set(rules
  "platform: platform"
  "core: platform core"
  "audio: platform audio audio/check audio/convert audio/gain audio/play audio/tags"
  "audio/libraries: platform audio audio/libraries"
  "audio/frames: platform audio audio/frames audio/libraries"
  "audio/loudness: platform audio audio/loudness audio/libraries"
  "audio/check: platform audio audio/check audio/convert audio/frames audio/loudness"
  "audio/convert: platform audio audio/convert audio/frames audio/loudness"
  "audio/gain: platform audio audio/gain audio/frames"
  "audio/play: platform audio audio/play audio/frames audio/libraries"
  "audio/tags: platform audio audio/tags"
  "widgets: platform widgets"
  "ui: platform core ${audio_interface} widgets ui"
  "app: platform core audio widgets ui app"
  "tools: platform core tools"
  "tools/tests: platform core tools testsupport tools/tests"
  "bench: platform core audio ${audio_rooms} widgets ui tools testsupport bench"
  "fuzz: platform core audio ${audio_rooms}"
  "testsupport: platform testsupport"
  "platform/tests: platform testsupport platform/tests"
  "core/tests: platform core tools testsupport core/tests"
  "audio/testing: platform audio ${audio_rooms} audio/testing tools testsupport"
  "audio/tests: platform audio ${audio_rooms} audio/testing tools testsupport audio/tests"
  "widgets/testing: platform widgets widgets/testing testsupport"
  "widgets/tests: platform widgets widgets/testing testsupport widgets/tests"
  "ui/tests: platform core audio ${audio_rooms} widgets ui tools audio/testing widgets/testing testsupport ui/tests"
  "ui/screenshots: platform core audio ${audio_rooms} widgets ui tools audio/testing widgets/testing testsupport ui/tests ui/screenshots"
  "app/tests: audio app app/tests"
)

foreach(rule IN LISTS rules)
  string(REGEX MATCH "^([^:]+): (.*)$" _ "${rule}")
  string(REPLACE " " ";" seen "${CMAKE_MATCH_2}")
  set(sees_${CMAKE_MATCH_1} ${seen})
  list(APPEND folders ${CMAKE_MATCH_1})
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
  # Build folders and hidden ones hold no sources of ours.
  if(source MATCHES "^(build|\\.)")
    continue()
  endif()
  get_filename_component(folder ${source} DIRECTORY)
  if(NOT folder IN_LIST folders)
    string(APPEND faults "\n  ${source}: its folder has no line in the layer rules")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    get_filename_component(header_folder "${header}" DIRECTORY)
    # A bare name is a header beside the file itself.
    if(header_folder STREQUAL "")
      continue()
    endif()
    if(NOT header_folder IN_LIST sees_${folder} AND NOT header IN_LIST sees_${folder})
      string(APPEND faults "\n  ${source}: includes \"${header}\"")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes across the layers:${faults}")
endif()
