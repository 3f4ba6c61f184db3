# The Debian package (CPack's DEB generator), built from the install rules of every folder:
#   cpack --config build/dev/CPackConfig.cmake -B <folder>
# It installs below /usr; the maintainer scripts register both modules after install, unregister
# them before removal and remove the machine's state on purge.
set(OSTRIN_PACKAGE_PREFIX "/usr")
set(OSTRIN_FULL_BINDIR "${OSTRIN_PACKAGE_PREFIX}/${CMAKE_INSTALL_BINDIR}")
set(OSTRIN_FULL_MODULEDIR "${OSTRIN_PACKAGE_PREFIX}/${OSTRIN_INSTALL_MODULEDIR}")
# What the platform library answers for its machine folder when installed below /usr.
set(OSTRIN_FULL_MACHINEDIR "/var/lib/ostrin")
file(STRINGS "${PROJECT_SOURCE_DIR}/resources/ostrin/strings.txt" band_clsid_line REGEX "^4101 ")
string(REGEX REPLACE "^4101 \"([0-9A-F-]+)\".*" "\\1" OSTRIN_BAND_CLSID "${band_clsid_line}")
# The add-in's class (word_addin/connect.h, kConnectClsid).
set(OSTRIN_ADDIN_CLSID "2E6A9C1D-5B4F-4C8E-9A17-3D0F6B82C4E5")

set(maintainer_scripts)
foreach(script postinst prerm postrm)
  configure_file("${PROJECT_SOURCE_DIR}/packaging/debian/${script}.in"
                 "${CMAKE_BINARY_DIR}/package/${script}" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  list(APPEND maintainer_scripts "${CMAKE_BINARY_DIR}/package/${script}")
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "ostrin")
set(CPACK_PACKAGE_VENDOR "Nexaro, Inc.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Nexaro Packaging <packaging@nexaro.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "web browser with the Trevant search toolbar")
set(CPACK_PACKAGING_INSTALL_PREFIX "${OSTRIN_PACKAGE_PREFIX}")
# Installed with DESTDIR below the package's own prefix, so that install code sees /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX "${OSTRIN_PACKAGE_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://127.0.0.1:8631/about")
# The first line is the synopsis (CPACK_PACKAGE_DESCRIPTION_SUMMARY); the rest follows it.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "A small web browser with the Trevant Toolbar: web, image and news searches,\n"
       "highlighting of the search words, a popup blocker, and news, weather and\n"
       "horoscope from the brand's feeds. It comes with a word processor that hosts the\n"
       "Trevant Glimmet add-in, the registration and registry tools, and the demo brand\n"
       "service as a systemd user service.")
# Dependencies from the shared libraries the programs and modules actually link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${maintainer_scripts}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
