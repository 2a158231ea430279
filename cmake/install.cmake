# Installing the game and packaging it.
#
#   bin/tessarine                  the launcher: sets up the player's game folder, starts the game
#   libexec/tessarine/tessarine    the game, playing the installed music
#   share/tessarine/music/         the six tracks
#   share/tessarine/tutorial/      the three tutorial pictures, copied into each player's folder
#   share/applications/, share/icons/hicolor/   the desktop entry and its icon
include(GNUInstallDirs)

set(TESSARINE_INSTALLED_PROGRAM "${CMAKE_INSTALL_FULL_LIBEXECDIR}/tessarine/tessarine")
set(TESSARINE_INSTALLED_TUTORIAL "${CMAKE_INSTALL_FULL_DATADIR}/tessarine/tutorial")
set(TESSARINE_INSTALLED_LAUNCHER "${CMAKE_INSTALL_FULL_BINDIR}/tessarine")

# The shipped tracks are installed with the game, and the installed game plays
# those copies; tracks of the user's choice are played where they are.
if(TESSARINE_MUSIC_TRACKS STREQUAL shipped_tracks)
  install(FILES ${TESSARINE_MUSIC_TRACKS} DESTINATION ${CMAKE_INSTALL_DATADIR}/tessarine/music)
  set(installed_tracks "")
  foreach(track IN LISTS TESSARINE_MUSIC_TRACKS)
    get_filename_component(track_name "${track}" NAME)
    list(APPEND installed_tracks "${CMAKE_INSTALL_FULL_DATADIR}/tessarine/music/${track_name}")
  endforeach()
  tessarine_track_source(${CMAKE_CURRENT_BINARY_DIR}/generated/installedtracks.cpp ${installed_tracks})
  add_library(tessarine_installed_tracks OBJECT ${CMAKE_CURRENT_BINARY_DIR}/generated/installedtracks.cpp)
  target_include_directories(tessarine_installed_tracks PRIVATE media)
  target_link_libraries(tessarine_installed_tracks PRIVATE Qt5::Core)
else()
  set(installed_tracks ${TESSARINE_MUSIC_TRACKS})
  add_library(tessarine_installed_tracks ALIAS tessarine_tracks)
endif()

add_executable(tessarine_installed WIN32 app/main.cpp)
target_link_libraries(tessarine_installed PRIVATE tessarine_game tessarine_assets tessarine_installed_tracks)
target_compile_options(tessarine_installed PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/W4,-Wall -Wextra>)
set_target_properties(tessarine_installed PROPERTIES
  OUTPUT_NAME tessarine
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/installed)
install(TARGETS tessarine_installed DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tessarine)

install(FILES
  resources/tutorial/37.png "resources/tutorial/38 .png" resources/tutorial/图片2.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tessarine/tutorial)

configure_file(packaging/tessarine.in ${CMAKE_CURRENT_BINARY_DIR}/installed/launcher/tessarine @ONLY)
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/installed/launcher/tessarine DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(packaging/tessarine.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/installed/tessarine.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/installed/tessarine.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

foreach(size 16 22 24 32 48 64 128 256)
  install(FILES packaging/icons/${size}x${size}/tessarine.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Installs this build into a scratch tree and starts the installed launcher
# there, as a player would, under an X server of its own.
list(GET installed_tracks 0 first_installed_track)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_test(NAME install_launcher
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/check-install.sh
            ${CMAKE_COMMAND} ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_INSTALL_PREFIX}
            ${TESSARINE_INSTALLED_LAUNCHER} ${TESSARINE_INSTALLED_PROGRAM} ${TESSARINE_INSTALLED_TUTORIAL}
            ${first_installed_track})
  set_tests_properties(install_launcher PROPERTIES LABELS install TIMEOUT 60 SKIP_RETURN_CODE 77)
endif()

# cpack -G DEB: a Debian package, depending on the libraries the game links
# (found by dpkg-shlibdeps) and on what Qt loads at run time: the multimedia
# back end, GStreamer's MP3 decoder and a Chinese font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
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
