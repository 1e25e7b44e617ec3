# What `cmake --install` lays out and what `cpack` (./dev package) turns into a Debian package:
#   bin/gemelas
#   share/gemelas/assets/          packed resources (source assets and generated art)
#   share/gemelas/content-host/    the downloadable decks, read through file:// by default
#   share/applications/ID.desktop, share/metainfo/ID.metainfo.xml
#   share/icons/hicolor/NxN/apps/ID.png
#   share/doc/gemelas/copyright    licences of the program and of the bundled art and fonts
#   share/man/man6/gemelas.6.gz
# The Debian package moves bin/gemelas to /usr/games (deb_layout.cmake).

include(GNUInstallDirs)

set(GEMELAS_APP_ID "org.gemelas.Gemelas" CACHE STRING "Reverse-DNS id of the desktop entry and metainfo")
set(GEMELAS_HOMEPAGE "https://gemelas.example.org" CACHE STRING
    "Home page named in the metainfo and the package; its screenshots/ holds the gemelas_screenshots images")
set(gemelas_package_dir ${CMAKE_SOURCE_DIR}/tools/package)
set(gemelas_package_out ${CMAKE_BINARY_DIR}/package-files)

# Icons in the hicolor sizes, drawn from the card backs.
set(gemelas_icons_stamp ${gemelas_package_out}/icons.stamp)
add_custom_command(
  OUTPUT ${gemelas_icons_stamp}
  COMMAND ${GEMELAS_ART_PYTHON} ${gemelas_package_dir}/icons.py --out ${gemelas_package_out}/icons
          --name ${GEMELAS_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${gemelas_icons_stamp}
  DEPENDS ${gemelas_package_dir}/icons.py ${CMAKE_SOURCE_DIR}/tools/art/ui.py ${CMAKE_SOURCE_DIR}/tools/art/render.py
  COMMENT "Drawing the application icons"
  VERBATIM)
add_custom_target(gemelas_icons ALL DEPENDS ${gemelas_icons_stamp})

configure_file(${gemelas_package_dir}/desktop.in ${gemelas_package_out}/${GEMELAS_APP_ID}.desktop @ONLY)
configure_file(${gemelas_package_dir}/metainfo.xml.in ${gemelas_package_out}/${GEMELAS_APP_ID}.metainfo.xml @ONLY)

# The metainfo's screenshots, taken headless from the built game, for the home page.
add_custom_target(gemelas_screenshots
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DOUT=${CMAKE_BINARY_DIR}/screenshots
          -P ${gemelas_package_dir}/screenshots.cmake
  DEPENDS gemelas gemelas_assets
  COMMENT "Taking the metainfo screenshots into ${CMAKE_BINARY_DIR}/screenshots"
  VERBATIM)

install(TARGETS gemelas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gemelas/assets)
install(DIRECTORY ${GEMELAS_GENERATED_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gemelas/assets)
install(DIRECTORY ${GEMELAS_GENERATED_DIR}/content-host DESTINATION ${CMAKE_INSTALL_DATADIR}/gemelas)
install(FILES ${gemelas_package_out}/${GEMELAS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${gemelas_package_out}/${GEMELAS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${gemelas_package_out}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${gemelas_package_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page and the Debian changelog, compressed without time stamps as Debian asks.
foreach(doc gemelas.6 changelog)
  configure_file(${gemelas_package_dir}/${doc}.in ${gemelas_package_out}/${doc} @ONLY)
  add_custom_command(
    OUTPUT ${gemelas_package_out}/${doc}.gz
    COMMAND gzip -9 -n -f -k ${gemelas_package_out}/${doc}
    DEPENDS ${gemelas_package_out}/${doc}
    VERBATIM)
endforeach()
add_custom_target(gemelas_docs ALL DEPENDS ${gemelas_package_out}/gemelas.6.gz ${gemelas_package_out}/changelog.gz)
install(FILES ${gemelas_package_out}/gemelas.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${gemelas_package_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gemelas)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Gemelas developers <gemelas@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory card game: turn the cards over and find the pairs")
set(CPACK_PACKAGE_DESCRIPTION "Cards lie face down on the board; turn two at a time and keep
the ones that match. Progressive levels, quick games on seventeen decks and a
versus game for two players on one device.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GEMELAS_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time for downloads, so dpkg-shlibdeps does not see it; the rest it finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85)")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${gemelas_package_dir}/deb_layout.cmake)
include(CPack)

# Everything the install rules copy (./dev package builds this, not the tests).
add_custom_target(gemelas_installable)
add_dependencies(gemelas_installable gemelas gemelas_assets gemelas_icons gemelas_docs)
