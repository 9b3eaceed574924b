# Installation and the Debian package (scripts/package runs cpack on the build folder).
#
# The program goes to <prefix>/bin and the files shipped with it to <prefix>/share/quilvane, where
# the installed program looks for them (shippedFilesFolder): language files, sounds, the help files
# and the guide with its pictures. Then the desktop entry, the icon in SVG and PNG sizes, the AppStream
# metadata, the manual page, the copyright file and the changelog, in their usual places.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
# cpack installs what is built: it does not build every test first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(qv_app_id org.quilvane.Quilvane)
set(qv_share ${CMAKE_INSTALL_DATADIR}/quilvane)
set(qv_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
set(qv_doc ${CMAKE_INSTALL_DATADIR}/doc/quilvane)

install(TARGETS quilvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/Lang ${PROJECT_SOURCE_DIR}/resources/Sons DESTINATION ${qv_share})
install(FILES ${PROJECT_SOURCE_DIR}/resources/beside/Dudav.uvi ${PROJECT_SOURCE_DIR}/resources/beside/Quilvane.chm
        DESTINATION ${qv_share})
install(DIRECTORY ${PROJECT_BINARY_DIR}/guide DESTINATION ${qv_share})

install(FILES ${qv_desktop}/${qv_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${qv_desktop}/${qv_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${qv_desktop}/${qv_app_id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${qv_app_id}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the changelog, compressed as Debian wants them (no name or time stamp inside).
find_program(QV_GZIP gzip)
if(QV_GZIP)
  foreach(doc quilvane.1 changelog)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/${doc}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
      COMMAND ${QV_GZIP} -9nc ${qv_desktop}/${doc} > ${PROJECT_BINARY_DIR}/doc/${doc}.gz
      DEPENDS ${qv_desktop}/${doc})
  endforeach()
  add_custom_target(docs ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/quilvane.1.gz ${PROJECT_BINARY_DIR}/doc/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/doc/quilvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${qv_doc})
endif()
install(FILES ${qv_desktop}/copyright DESTINATION ${qv_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quilvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quilvane developers")
set(CPACK_PACKAGE_CONTACT "The Quilvane developers <developers@quilvane.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepare and run loto and bingo evenings")
# The long description (cpack puts the summary above it and indents each line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quilvane is for the people who run loto and bingo evenings in clubs,
associations and fairs. It creates games of numbered cards (90-ball cards and
strips of six, 75-ball cards), takes in cards typed from paper, prints cards
with a print preview and PDF export, hands cards out and sells them at the
door, runs the draw (flashboard, spoken numbers, claim checks, a hall display
for the players, 75-ball patterns), writes the results and backs games up.

It comes in three editions: French loto, UK bingo and US bingo.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quilvane.org/")
# The libraries the program links come from dpkg-shlibdeps; what it loads at run time (the sound
# back end, the fonts of the printed cards) is declared here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
