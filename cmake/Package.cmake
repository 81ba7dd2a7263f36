# Debian packages with CPack: one package per install component, each described in its
# own packaging/<package>/package.cmake. A new package (the game server, say) is a new
# component with its own folder there and one more include below.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TORNEL_MAINTAINER}")
# <name>_<version>_<arch>.deb, the Debian way (no revision: the packages are native).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Runtime dependencies come from the libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL)

include("${CMAKE_SOURCE_DIR}/packaging/tornel/package.cmake")
include("${CMAKE_SOURCE_DIR}/packaging/tornel-server/package.cmake")

include(CPack)
