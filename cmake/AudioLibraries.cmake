# The C libraries of sound, as imported targets: what the audio layer decodes, plays,
# reads tags and measures loudness with, and LAME, which only the tests and the demo
# game maker encode with. A library that is not found leaves its target undefined;
# the folders that need it decide whether that is fatal.
#   Mpg123::mpg123  Mpg123::out123  TagLib::tag  Ebur128::ebur128  Lame::mp3lame
#   FFmpeg::avformat  FFmpeg::avcodec  FFmpeg::swresample  FFmpeg::avutil
# and on Linux ZLIB::ZLIB, with which the audio layer inflates compressed tag frames
# within a bound (Debian's TagLib brings it along).
# Their headers are <mpg123.h>, <out123.h>, <taglib/...>, <ebur128.h>, <lame/lame.h>,
# <libavformat/...> and the like on every system.
#
# On Linux they are Debian's -dev packages. A cross build for Windows links the
# static libraries that scripts/build-audio-windows.sh makes from Debian's source of
# the same versions, in the prefix ZMC_AUDIO_PREFIX names (the "windows" preset
# takes it from $ZMC_AUDIO_WINDOWS_PREFIX).
set(ZMC_AUDIO_PREFIX "" CACHE PATH
    "Prefix of the audio libraries built for the target system (scripts/build-audio-windows.sh prints it)")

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

# zmc_import_prefix_library(<target> <file in lib/> [DEFINES def...] [LINKS lib...])
# A static library of ZMC_AUDIO_PREFIX with what it needs from the system, which a
# static library cannot name itself.
function(zmc_import_prefix_library target file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEFINES;LINKS")
  set(path ${ZMC_AUDIO_PREFIX}/lib/${file})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: ZMC_AUDIO_PREFIX must name the prefix that "
                        "scripts/build-audio-windows.sh prints")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${path}
    INTERFACE_INCLUDE_DIRECTORIES ${ZMC_AUDIO_PREFIX}/include
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}"
    INTERFACE_LINK_LIBRARIES "${arg_LINKS}")
endfunction()

if(ZMC_AUDIO_PREFIX)
  # The system libraries each needs, read off its undefined symbols.
  zmc_import_prefix_library(Mpg123::mpg123 libmpg123.a LINKS shlwapi)
  # libout123's Windows output, linked in as a static library cannot load modules.
  zmc_import_prefix_library(Mpg123::out123_win32 libdefaultmodule.a LINKS winmm)
  zmc_import_prefix_library(Mpg123::out123 libout123.a LINKS Mpg123::out123_win32 shlwapi)
  # Without TAGLIB_STATIC its headers declare every function as taken from a DLL.
  zmc_import_prefix_library(TagLib::tag libtag.a DEFINES TAGLIB_STATIC)
  zmc_import_prefix_library(Ebur128::ebur128 libebur128.a)
  zmc_import_prefix_library(Lame::mp3lame libmp3lame.a)
  # FFmpeg's libraries in the order they use each other.
  zmc_import_prefix_library(FFmpeg::avutil libavutil.a LINKS bcrypt)
  zmc_import_prefix_library(FFmpeg::swresample libswresample.a LINKS FFmpeg::avutil)
  zmc_import_prefix_library(FFmpeg::avcodec libavcodec.a LINKS FFmpeg::avutil)
  zmc_import_prefix_library(FFmpeg::avformat libavformat.a LINKS FFmpeg::avcodec FFmpeg::avutil)
else()
  zmc_import_c_library(Mpg123::mpg123 mpg123.h mpg123)
  zmc_import_c_library(Mpg123::out123 out123.h out123)
  zmc_import_c_library(TagLib::tag taglib/id3v2tag.h tag)
  zmc_import_c_library(Ebur128::ebur128 ebur128.h ebur128)
  zmc_import_c_library(Lame::mp3lame lame/lame.h mp3lame)
  zmc_import_c_library(FFmpeg::avformat libavformat/avformat.h avformat)
  zmc_import_c_library(FFmpeg::avcodec libavcodec/avcodec.h avcodec)
  zmc_import_c_library(FFmpeg::swresample libswresample/swresample.h swresample)
  zmc_import_c_library(FFmpeg::avutil libavutil/avutil.h avutil)
  find_package(ZLIB)
endif()
