# Installed like a desktop game: the binary in bin/, its data in share/quadtrail/assets (where the
# binary looks, see engine/core/Assets.h), a menu entry and an icon; CPack wraps it as a .deb.
install(TARGETS quadtrail RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/quadtrail/assets PATTERN "*.md" EXCLUDE)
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
# The libraries' packages come from what the binary links; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
