# The game server's package: install component "server" as tornel-server_<version>_<arch>.deb.
#   sbin/tornel-server                          the program
#   lib/systemd/system/tornel-server.service    its unit: an unprivileged user, the database
#                                               under /var/lib/tornel-server
#   share/man/man8/tornel-server.8.gz           the manual page, from --help
#   share/doc/tornel-server/{copyright,changelog.gz}
set(server_files "${CMAKE_SOURCE_DIR}/packaging/tornel-server")
install(TARGETS tornel_server RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR} COMPONENT server)
install(FILES "${server_files}/tornel-server.service" DESTINATION lib/systemd/system COMPONENT server)
install(FILES "${game_files}/copyright" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tornel-server COMPONENT server)
install(FILES "${staged}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tornel-server COMPONENT server)

set(server_manpage "${staged}/tornel-server.8")
add_custom_command(OUTPUT "${server_manpage}.gz"
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TORNEL_RELEASE_EPOCH} ${TORNEL_HELP2MAN} --no-info --section=8
    "--name=the Tornel game's leaderboard, score upload and feedback server" "--output=${server_manpage}"
    $<TARGET_FILE:tornel_server>
  COMMAND ${TORNEL_GZIP} -9nf "${server_manpage}"
  DEPENDS tornel_server
  COMMENT "Writing the manual page from tornel-server --help"
  VERBATIM)
add_custom_target(tornel_server_install_files ALL DEPENDS "${server_manpage}.gz")
install(FILES "${server_manpage}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)

list(APPEND CPACK_COMPONENTS_ALL server)
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME tornel-server)
set(CPACK_DEBIAN_SERVER_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION games)
set(CPACK_DEBIAN_SERVER_DESCRIPTION "server of the Tornel puzzle game
Keeps the players' screw totals and ranks them, answers the game's leaderboard
pages with each player's own rank, hands out display names and keeps the
players' feedback. It stores into SQLite, or into PostgreSQL so that several
server processes can share one database, and serves HTTPS.")
