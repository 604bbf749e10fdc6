# Where `cmake --install` puts the program and its desktop integration: the
# freedesktop places under the prefix, so menus, software centres and icon themes
# find them.
include(GNUInstallDirs)

# The desktop entry, metainfo and Wayland app id share this name (data/).
set(ZMC_DESKTOP_ID example.zorvan_music.Zorvan3MusicChanger)
set(ZMC_INSTALLED_NAME zorvan3-music-changer)

# Installed under the names a user types; the build keeps the targets' own names.
install(PROGRAMS $<TARGET_FILE:Project1> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${ZMC_INSTALLED_NAME})
install(PROGRAMS $<TARGET_FILE:make-demo-game> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME zorvan3-make-demo-game)
# The program finds its sound module by the same path from bin/ as in the build.
install(TARGETS sound_module converter_module LIBRARY DESTINATION ${ZMC_PRIVATE_LIBRARY_DIR})
# Renamed programs are no targets to install(), which alone strips: strip them here
# for `cmake --install --strip` and for the package.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${ZMC_INSTALLED_NAME} zorvan3-make-demo-game)
      execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

install(FILES ${PROJECT_SOURCE_DIR}/data/${ZMC_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${ZMC_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${ZMC_INSTALLED_NAME}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${size}x${size}/${ZMC_INSTALLED_NAME}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The licence and the notice of the parts of others that the program uses.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${ZMC_INSTALLED_NAME})
