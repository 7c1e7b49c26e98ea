# cpack: a Debian package of what `cmake --install` installs. Configure with the package preset
# (install prefix /usr, release build) before packaging. Cross-built for Windows: the portable zip.
if(WIN32)
  # The portable zip of what the install rules put in one folder; the setup program and the MSI
  # (scripts/cross-windows.sh) pack the same folder.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME zensomat)
  set(CPACK_PACKAGE_VENDOR "${ZENSOMAT_VENDOR}")
  set(CPACK_PACKAGE_FILE_NAME zensomat-windows-x86_64)
  set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()
if(NOT UNIX OR APPLE)
  return()
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zensomat)
set(CPACK_PACKAGE_VENDOR "${ZENSOMAT_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${ZENSOMAT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Noten, Punktetabelle und Notendurchschnitt (Notenskala 1 bis 6)")
set(CPACK_PACKAGE_DESCRIPTION
    "Zensomat rechnet auf der deutschen Notenskala von 1 bis 6: aus erreichten und\nhöchstens möglichen Punkten den Anteil in Prozent und die Note, die\nPunktetabelle einer Arbeit und den Notendurchschnitt.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZENSOMAT_WEBSITE}")
# The libraries come from the binary, through dpkg-shlibdeps. What it cannot see: Qt's platform
# plugins (loaded at run time), Qt's German texts and the fonts the program asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-core, fonts-noto-color-emoji")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
