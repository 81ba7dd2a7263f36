# What `cmake --install` puts under the prefix for the game (install component "game"):
#   bin/tornel                                        the program (CMAKE_INSTALL_BINDIR)
#   share/tornel/                                     the assets and the synthesised clips
#                                                     (TORNEL_INSTALL_ASSETDIR)
#   share/applications/com.tornel.screwsort.desktop   the desktop menu entry
#   share/icons/hicolor/{scalable,NxN}/apps/tornel.*  the icon, SVG and PNGs rendered from it
#   share/metainfo/com.tornel.screwsort.metainfo.xml  the AppStream metadata
#   share/man/man6/tornel.6.gz                        the manual page, from --help
#   share/doc/tornel/{copyright,changelog.gz}         what a Debian package carries
# The program finds its assets by their path relative to its own folder, compiled in
# (src/platform/assets/AssetFolders.h), so the prefix can be anything and the installed
# copy can be moved. A Debian package puts a game in games/ and share/games/tornel.
include(GNUInstallDirs)
set(TORNEL_INSTALL_ASSETDIR "${CMAKE_INSTALL_DATADIR}/tornel" CACHE STRING
  "Where the game's assets are installed, below the prefix")
file(RELATIVE_PATH installed_assets "/${CMAKE_INSTALL_BINDIR}" "/${TORNEL_INSTALL_ASSETDIR}")
set_property(SOURCE "${CMAKE_SOURCE_DIR}/src/platform/assets/AssetFolders.cpp" APPEND PROPERTY
  COMPILE_DEFINITIONS TORNEL_INSTALLED_ASSETS="${installed_assets}")

# The day PROJECT_VERSION was released, for the AppStream metadata and the changelog.
set(TORNEL_RELEASE_DATE 2026-12-24)
set(TORNEL_MAINTAINER "The Tornel developers <dev@tornel.com>")
set(TORNEL_APP_ID com.tornel.screwsort)  # the package_id setting's default
set(TORNEL_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(game_files "${CMAKE_SOURCE_DIR}/packaging/tornel")
set(staged "${CMAKE_BINARY_DIR}/install")

install(TARGETS tornel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY "${TORNEL_ASSET_DIR}/" DESTINATION ${TORNEL_INSTALL_ASSETDIR} COMPONENT game
  PATTERN README.md EXCLUDE)
install(DIRECTORY "${TORNEL_GENERATED_ASSET_DIR}/" DESTINATION ${TORNEL_INSTALL_ASSETDIR} COMPONENT game
  PATTERN clips.txt EXCLUDE)
install(FILES "${game_files}/${TORNEL_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT game)
install(FILES "${game_files}/tornel.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  COMPONENT game)
install(FILES "${game_files}/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

# ---- Files made from templates and tools at build time -----------------------------------
execute_process(COMMAND date -u -R -d "${TORNEL_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE TORNEL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u +%s -d "${TORNEL_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE TORNEL_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file("${game_files}/${TORNEL_APP_ID}.metainfo.xml.in" "${staged}/${TORNEL_APP_ID}.metainfo.xml" @ONLY)
configure_file("${game_files}/changelog.in" "${staged}/changelog" @ONLY)
install(FILES "${staged}/${TORNEL_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT game)

find_program(TORNEL_RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
find_program(TORNEL_HELP2MAN help2man REQUIRED)
find_program(TORNEL_GZIP gzip REQUIRED)

set(made)
foreach(size ${TORNEL_ICON_SIZES})
  set(png "${staged}/icons/${size}x${size}/tornel.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${staged}/icons/${size}x${size}"
    COMMAND ${TORNEL_RSVG_CONVERT} -w ${size} -h ${size} -o "${png}" "${game_files}/tornel.svg"
    DEPENDS "${game_files}/tornel.svg"
    VERBATIM)
  list(APPEND made "${png}")
  install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()

# The manual page is the program's own --help and --version, so it never drifts from them.
# gzip -n keeps no time stamp, so the same sources give the same bytes.
set(manpage "${staged}/tornel.6")
add_custom_command(OUTPUT "${manpage}.gz"
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TORNEL_RELEASE_EPOCH} ${TORNEL_HELP2MAN} --no-info --section=6
    "--name=a screw-sorting puzzle game" "--output=${manpage}" $<TARGET_FILE:tornel>
  COMMAND ${TORNEL_GZIP} -9nf "${manpage}"
  DEPENDS tornel
  COMMENT "Writing the manual page from tornel --help"
  VERBATIM)
list(APPEND made "${manpage}.gz")
install(FILES "${manpage}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

add_custom_command(OUTPUT "${staged}/changelog.gz"
  COMMAND ${TORNEL_GZIP} -9nkf "${staged}/changelog"
  DEPENDS "${staged}/changelog"
  VERBATIM)
list(APPEND made "${staged}/changelog.gz")
install(FILES "${staged}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

add_custom_target(tornel_install_files ALL DEPENDS ${made})

if(TORNEL_TESTS)
  # An installed copy, moved and read-only, plays with the checkout out of reach.
  add_test(NAME installed_copy COMMAND bash "${CMAKE_SOURCE_DIR}/tests/install/installed_copy.sh"
    "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}" "${PROJECT_VERSION}")
  set_tests_properties(installed_copy PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
