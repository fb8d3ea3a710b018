# Installed like a desktop game: the binary in bin/, its data in share/quadtrail/assets (where the
# binary looks, see engine/core/Assets.h) with the UI font, a menu entry and an icon; CPack wraps
# it as a .deb.
install(TARGETS quadtrail RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/quadtrail/assets PATTERN "*.md" EXCLUDE)
install(DIRECTORY ${QUADTRAIL_FONT_ASSETS}/ DESTINATION share/quadtrail/assets/fonts)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quadtrail.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quadtrail.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quadtrail)
set(CPACK_PACKAGE_VENDOR "QuadTrail")
set(CPACK_PACKAGE_CONTACT "QuadTrail developers <quadtrail@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quad bike driving game over mountain and snow trails")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages come from what the binary links, as dpkg-shlibdeps (dpkg-dev, which
# scripts/install-deps.sh installs) finds them; without it, Debian 12's names for the same
# libraries. The UI font ships in the assets.
find_program(QUADTRAIL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUADTRAIL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps not found: the .deb names Debian 12's library packages by hand")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libglew2.2, libopengl0, libglx0, libopenal1, \
libbullet3.24, libsqlite3-0, libspdlog1.10-fmt9, libfmt9, libstb0, libstdc++6, libc6")
endif()
include(CPack)
