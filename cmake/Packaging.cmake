# A Debian package of the installed game: `cpack --config build/CPackConfig.cmake` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelbrin)
set(CPACK_PACKAGE_VENDOR Varnholt)
set(CPACK_PACKAGE_CONTACT "Varnholt <games@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzle game: remove groups of coloured balls")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt libraries and the C++ runtime, worked out from the binary by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The handwriting font of the windows, and Qt's X11 platform plugin, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, qt6-qpa-plugins")
include(CPack)
