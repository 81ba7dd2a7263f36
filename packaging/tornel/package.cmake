# The game's package: install component "game" (cmake/Install.cmake) as tornel_<version>_<arch>.deb.
list(APPEND CPACK_COMPONENTS_ALL game)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME tornel)
set(CPACK_DEBIAN_GAME_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# Found at run time, not linked: the font every label is drawn in, libcurl, loaded by the
# first network request, and SDL_mixer, loaded when a window opens the audio device.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_GAME_DESCRIPTION "screw-sorting puzzle game
Each level is a stack of coloured boards pinned by coloured screws. Tap a
screw that no board covers and it flies into the box of its colour, or into
a short row of waiting holes. Fill every box to win; fill the waiting row
and the level is lost. Every colour also carries a mark, so no player has
to tell colours apart by hue alone.")
