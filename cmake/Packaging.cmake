# A Debian package of the installed game: `cpack` in the build folder (`./run package` for a release).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelbrin)
set(CPACK_PACKAGE_VENDOR Varnholt)
set(CPACK_PACKAGE_CONTACT "Varnholt <games@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzle game: remove groups of coloured balls")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
An 11 by 11 board of balls in five colours. Click a ball to mark its group
(all the balls of its colour joined to it edge by edge) and click the group
again to remove it: n balls earn (n - 1) * n points, so big groups pay best.
The balls above fall and emptied columns fill from the left, until no two
touching balls share a colour. The best ten scores are kept.
.
The interface is in Polish; the game can be played with the mouse or the
keyboard.]])
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_STRIP_FILES ON)
# The Qt libraries and the C++ runtime, worked out from the binary by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The handwriting font of the windows, Qt's X11 platform plugin, which no library pulls in, and
# libwayland-client, which the game loads only on Wayland to ask the compositor.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, qt6-qpa-plugins, libwayland-client0")
include(CPack)
