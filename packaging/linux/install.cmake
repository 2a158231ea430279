# SPDX-License-Identifier: MIT
# The Linux install around the game of cmake/install.cmake: the launcher, the
# tutorial pictures, the desktop entry with its icons and software-centre
# metadata, the manual page, the copyright and changelog, and the Debian
# package. Every file finds the others by relative paths (or is written at
# install time), so the tree works beneath whatever prefix it is installed to.
# The command goes to games/, as Debian's policy has it for games (both
# /usr/games and /usr/local/games are on Debian's standard PATH).
set(launcher_dir games)
set(tutorial_dir ${CMAKE_INSTALL_DATADIR}/tessarine/tutorial)
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessarine)

install(FILES ${TESSARINE_TUTORIAL_FILES} DESTINATION ${tutorial_dir})

tessarine_relative_path(TESSARINE_LAUNCHER_TO_PROGRAM ${launcher_dir} ${TESSARINE_PROGRAM_DIR}/tessarine)
tessarine_relative_path(TESSARINE_LAUNCHER_TO_TUTORIAL ${launcher_dir} ${tutorial_dir})
# The pictures' names as words of the shell, each in single quotes.
list(JOIN TESSARINE_TUTORIAL_PICTURES "' '" TESSARINE_LAUNCHER_PICTURES)
string(PREPEND TESSARINE_LAUNCHER_PICTURES "'")
string(APPEND TESSARINE_LAUNCHER_PICTURES "'")
configure_file(packaging/linux/tessarine.in ${CMAKE_CURRENT_BINARY_DIR}/installed/launcher/tessarine @ONLY)
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/installed/launcher/tessarine DESTINATION ${launcher_dir})

# The desktop entry runs the launcher by its absolute path, so it is written
# when the tree is installed, for the prefix installed to (without DESTDIR).
install(CODE "set(tessarine_entry_template [[${PROJECT_SOURCE_DIR}/packaging/linux/tessarine.desktop.in]])
  set(tessarine_entry_dir [[${CMAKE_INSTALL_DATADIR}/applications]])
  set(tessarine_launcher_dir [[${launcher_dir}]])")
install(CODE [[
  set(TESSARINE_LAUNCHER "${CMAKE_INSTALL_PREFIX}/${tessarine_launcher_dir}/tessarine")
  set(tessarine_entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${tessarine_entry_dir}/tessarine.desktop")
  message(STATUS "Installing: ${tessarine_entry}")
  configure_file("${tessarine_entry_template}" "${tessarine_entry}" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${tessarine_entry}")
]])

foreach(size 16 22 24 32 48 64 128 256)
  install(FILES packaging/linux/icons/${size}x${size}/tessarine.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES packaging/linux/tessarine.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian's tools do it: the
# highest level, and no name or time stamp in the header.
find_program(TESSARINE_GZIP gzip)
if(NOT TESSARINE_GZIP)
  message(FATAL_ERROR "gzip is needed to compress the manual page and the changelog")
endif()
function(tessarine_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}.tmp
    COMMAND ${TESSARINE_GZIP} -9nf ${output}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${output}.tmp.gz ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()
set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/installed/tessarine.6.gz)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/installed/changelog.gz)
tessarine_gzip(${PROJECT_SOURCE_DIR}/packaging/linux/tessarine.6 ${manual_page})
tessarine_gzip(${PROJECT_SOURCE_DIR}/packaging/linux/changelog ${changelog})
add_custom_target(tessarine_documents ALL DEPENDS ${manual_page} ${changelog})
install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/linux/copyright ${changelog} DESTINATION ${doc_dir})

# Installs this build beneath a scratch prefix, not the configured one, and
# starts the installed launcher there, as a player would, under an X server
# of its own; its games play to a sound server of the test's own, as on a
# player's desktop, and never reach the machine's sound systems (JACK's
# shared files in /dev/shm among them).
list(GET TESSARINE_GAME_TRACKS 0 first_installed_track)
tessarine_add_test(install_launcher
  COMMAND $<TARGET_FILE:withsoundserver> ${PROJECT_SOURCE_DIR}/packaging/linux/check-install.sh
          ${CMAKE_COMMAND} ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_INSTALL_PREFIX}
          ${launcher_dir}/tessarine ${TESSARINE_PROGRAM_DIR}/tessarine ${tutorial_dir}
          ${CMAKE_INSTALL_DATADIR}/applications/tessarine.desktop ${first_installed_track}
          ${TESSARINE_TUTORIAL_PICTURES}
  ENVIRONMENT TESSARINE_PICTURE_FOLDER=${TESSARINE_PICTURE_FOLDER}
  TIMEOUT 120)
set_tests_properties(install_launcher PROPERTIES LABELS install RESOURCE_LOCK tessarine_install)

# Builds the Debian package and puts it to Debian's checks: lintian, the
# AppStream validator, the desktop entry validator and the manual page render.
# The package carries the music only when it is the shipped music.
if(TESSARINE_MUSIC_SHIPPED)
  set(packaged_music shipped)
else()
  set(packaged_music none)
endif()
set(checked_package_dir ${CMAKE_CURRENT_BINARY_DIR}/checked-package)
tessarine_add_test(install_package
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/linux/check-package.sh
          ${CMAKE_CPACK_COMMAND} ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/packaging/linux/changelog
          ${packaged_music} ${checked_package_dir}
  TIMEOUT 300)
set_tests_properties(install_package PROPERTIES LABELS install RESOURCE_LOCK tessarine_install
  FIXTURES_SETUP debian_package)

# Installs that package on this machine with apt-get, plays it as a new user
# and removes it again; only as root on a machine made for the run (CI=true).
tessarine_add_test(install_deb COMMAND ${PROJECT_SOURCE_DIR}/packaging/linux/check-deb.sh ${checked_package_dir}
  ENVIRONMENT TESSARINE_PICTURE_FOLDER=${TESSARINE_PICTURE_FOLDER} TIMEOUT 600)
set_tests_properties(install_deb PROPERTIES LABELS install
  FIXTURES_REQUIRED debian_package SKIP_RETURN_CODE 77)

# cpack -G DEB: a Debian package, depending on the libraries the game links
# (found by dpkg-shlibdeps) and on what Qt loads at run time: the multimedia
# back end and GStreamer's MP3 decoder (the game brings its own face,
# cmake/gameface.cmake). Whatever prefix the build was configured with, CPack
# installs it beneath /usr into its staging tree with DESTDIR, so that the
# desktop entry names /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Tessarine developers <tessarine@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle of black and white squares")
set(CPACK_PACKAGE_DESCRIPTION "Tessarine is a puzzle for one player. The board is a grid of black and white
squares; clicking a square inverts it and its four neighbours, and the game
is won when every square is white. Every puzzle can be solved.
Three board sizes and three tiers, a millisecond clock and a best time for
each of the nine modes, hints, six music tracks and seven backgrounds. The
interface is in Chinese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt5multimedia5-plugins, gstreamer1.0-plugins-good")
# Qt's Wayland plug-in: without it a Wayland desktop shows the game through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qtwayland5)
set(CPACK_STRIP_FILES ON)
include(CPack)
