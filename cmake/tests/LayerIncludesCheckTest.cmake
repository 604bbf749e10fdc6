# cmake -DWORK_DIR=<scratch> -P LayerIncludesCheckTest.cmake
# The layer include check on a small tree: it must name every include across the
# layers, and only those.
cmake_minimum_required(VERSION 3.25)

# source | included header | must be reported
set(cases
  "core/Uses.cpp|platform/Paths.h|no"
  "core/Sibling.cpp|Sibling.h|no"
  "core/Climbs.cpp|ui/MainWindow.h|yes"
  "core/Relative.cpp|../ui/MainWindow.h|yes"
  "widgets/Sideways.h|core/WorkingState.h|yes"
  "audio/Sideways.cpp|core/TrackFiles.h|yes"
  "core/Plays.cpp|audio/Player.h|yes"
  "ui/Shows.cpp|audio/SoundTypes.h|no"
  "ui/Checks.cpp|audio/check/FileCheck.h|yes"
  "ui/LinksIn.cpp|audio/BuiltInSound.h|yes"
  "ui/Sideways.cpp|audio/Sideways.h|yes"
  "app/Chooses.cpp|audio/BuiltInSound.h|no"
  "app/Decodes.cpp|audio/frames/Mp3Stream.h|yes"
  "audio/check/Measures.cpp|audio/loudness/LoudnessMeter.h|no"
  "audio/gain/Plays.cpp|audio/play/FilePlayer.h|yes"
  "ui/tests/Checks.cpp|audio/check/FileCheck.h|no"
  "platform/Helpers.cpp|testsupport/FileBytes.h|yes"
  "widgets/Testing.cpp|widgets/testing/Modal.h|yes"
  "ui/tests/Sees.cpp|widgets/testing/Modal.h|no"
  "stray/Unplaced.cpp|platform/Paths.h|yes"
)

file(REMOVE_RECURSE ${WORK_DIR})
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 source)
  list(GET fields 1 header)
  file(WRITE ${WORK_DIR}/${source} "#include <string>\n  #  include \"${header}\" // why\n")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}
                        -P ${CMAKE_CURRENT_LIST_DIR}/../CheckLayerIncludes.cmake
                RESULT_VARIABLE result ERROR_VARIABLE report)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with includes across the layers")
endif()
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 source)
  list(GET fields 2 expected)
  string(FIND "${report}" "${source}:" at)
  if(expected STREQUAL "yes" AND at EQUAL -1)
    message(SEND_ERROR "${source} was not reported:\n${report}")
  elseif(expected STREQUAL "no" AND NOT at EQUAL -1)
    message(SEND_ERROR "${source} was reported:\n${report}")
  endif()
endforeach()
