# The C libraries of sound, as imported targets: what the audio layer decodes, plays,
# reads tags and measures loudness with, and LAME, which only the tests and the demo
# game maker encode with. A library that is not found leaves its target undefined;
# the folders that need it decide whether that is fatal.
#   Mpg123::mpg123  Mpg123::out123  TagLib::tag  Ebur128::ebur128  Lame::mp3lame
#
# zmc_import_c_library(<target> <header> <library names>...)
function(zmc_import_c_library target header)
  string(MAKE_C_IDENTIFIER ${target} id)
  find_path(ZMC_${id}_INCLUDE_DIR ${header})
  find_library(ZMC_${id}_LIBRARY NAMES ${ARGN})
  if(ZMC_${id}_INCLUDE_DIR AND ZMC_${id}_LIBRARY)
    add_library(${target} UNKNOWN IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
      IMPORTED_LOCATION ${ZMC_${id}_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${ZMC_${id}_INCLUDE_DIR})
  endif()
endfunction()

zmc_import_c_library(Mpg123::mpg123 mpg123.h mpg123)
zmc_import_c_library(Mpg123::out123 out123.h out123)
zmc_import_c_library(TagLib::tag taglib/id3v2tag.h tag)
zmc_import_c_library(Ebur128::ebur128 ebur128.h ebur128)
zmc_import_c_library(Lame::mp3lame lame/lame.h mp3lame)
