# zmc_link_qt_platform_plugins(<target>)
#
# A static Qt links the plugins of the platform it was built for by default (on
# Windows the "windows" platform); a program of ours also runs headless on the
# "offscreen" platform, in the tests and under Wine without a display.
function(zmc_link_qt_platform_plugins target)
  get_target_property(qt_library_type Qt6::Core TYPE)
  if(qt_library_type STREQUAL "STATIC_LIBRARY")
    qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  endif()
endfunction()
