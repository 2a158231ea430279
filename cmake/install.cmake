# SPDX-License-Identifier: MIT
# Installing the game and packaging it. The game finds its music from its own
# folder (see cmake/layout.cmake), so an installed tree works wherever it is
# put: `cmake --install --prefix`, a DESTDIR staging tree, the Debian package.
#
#   Windows               Linux
#   tessarine.exe         libexec/tessarine/tessarine   the game
#   tessarine-music.dll   libexec/tessarine/tessarine-music.so
#                                                       the music module beside it, which holds Qt Multimedia
#                         libexec/tessarine/gstreamer-1.0/
#                                                       links to the GStreamer plug-ins it plays with
#                                                       (cmake/gstreamerplugins.cmake)
#   music/                share/tessarine/music/        the six tracks it plays
#   (see packaging/windows/install.cmake)
#                         games/tessarine               the launcher: sets up the player's folder, starts the game
#                         share/tessarine/tutorial/     the three tutorial pictures, copied into each player's folder
#                         share/applications/, share/icons/hicolor/, share/metainfo/
#                                                       the desktop entry, its icon and its software-centre entry
#                         share/man/man6/, share/doc/tessarine/
#                                                       the manual page, copyright and changelog
install(TARGETS tessarine tessarine_music DESTINATION ${TESSARINE_PROGRAM_DIR})
if(TESSARINE_MUSIC_SHIPPED)
  install(FILES ${TESSARINE_MUSIC_TRACKS} DESTINATION ${TESSARINE_MUSIC_DIR})
endif()

if(WIN32)
  include(${PROJECT_SOURCE_DIR}/packaging/windows/install.cmake OPTIONAL)
else()
  include(${PROJECT_SOURCE_DIR}/packaging/linux/install.cmake)
endif()
