# The Debian package: `cpack -G DEB` in a build folder (scripts/package.sh). Its
# library dependencies are read off the programs by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME zorvan3-music-changer)
set(CPACK_PACKAGE_VENDOR "Zorvan Music")
set(CPACK_PACKAGE_CONTACT "Zorvan Music <support@zorvan-music.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "change the background music of the game Zorvan 3")
set(CPACK_PACKAGE_DESCRIPTION
    "Zorvan 3 keeps its soundtrack as 20 MP3 tracks in its music folder. This tool lists
them, shows the artist and song each track shipped with beside those its own tag
names, backs all 20 up and restores them, and replaces a track with an MP3 file of
your choice. English and German captions.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.zorvan-music.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load without linking it: Qt's platform plugins, X11's and
# Wayland's, and libout123's output modules (pulse, alsa), which Debian ships with
# the mpg123 player. The faces are inside the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, mpg123")

include(CPack)
