# The Linux install around the game of cmake/install.cmake: the launcher, the
# tutorial pictures, the desktop entry with its icons, and the Debian package.
# Every file finds the others by relative paths (or is written at install
# time), so the tree works beneath whatever prefix it is installed to.
set(launcher_dir ${CMAKE_INSTALL_BINDIR})
set(tutorial_dir ${CMAKE_INSTALL_DATADIR}/tessarine/tutorial)

install(FILES
  resources/tutorial/37.png "resources/tutorial/38 .png" resources/tutorial/图片2.png
  DESTINATION ${tutorial_dir})

function(tessarine_relative_path variable from to)
  get_filename_component(from "${from}" ABSOLUTE BASE_DIR "${CMAKE_INSTALL_PREFIX}")
  get_filename_component(to "${to}" ABSOLUTE BASE_DIR "${CMAKE_INSTALL_PREFIX}")
  file(RELATIVE_PATH relative "${from}" "${to}")
  set(${variable} "${relative}" PARENT_SCOPE)
endfunction()
tessarine_relative_path(TESSARINE_LAUNCHER_TO_PROGRAM ${launcher_dir} ${TESSARINE_PROGRAM_DIR}/tessarine)
tessarine_relative_path(TESSARINE_LAUNCHER_TO_TUTORIAL ${launcher_dir} ${tutorial_dir})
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

# Installs this build beneath a scratch prefix, not the configured one, and
# starts the installed launcher there, as a player would, under an X server
# of its own.
list(GET TESSARINE_INSTALLED_TRACKS 0 first_installed_track)
add_test(NAME install_launcher
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/linux/check-install.sh
          ${CMAKE_COMMAND} ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_INSTALL_PREFIX}
          ${launcher_dir}/tessarine ${TESSARINE_PROGRAM_DIR}/tessarine ${tutorial_dir}
          ${CMAKE_INSTALL_DATADIR}/applications/tessarine.desktop ${first_installed_track})
set_tests_properties(install_launcher PROPERTIES LABELS install TIMEOUT 60)

# cpack -G DEB: a Debian package, depending on the libraries the game links
# (found by dpkg-shlibdeps) and on what Qt loads at run time: the multimedia
# back end, GStreamer's MP3 decoder and a Chinese font. CPack installs into
# its staging tree with DESTDIR, so that the desktop entry names /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Tessarine developers <tessarine@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle of black and white squares")
set(CPACK_PACKAGE_DESCRIPTION "The board is a grid of black and white squares. Clicking a square inverts it
and its four neighbours, and the game is won when every square is white.
Three board sizes and three tiers, a best time for each, six music tracks and
seven backgrounds. The interface is in Chinese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt5multimedia5-plugins, gstreamer1.0-plugins-good, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
