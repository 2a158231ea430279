# SPDX-License-Identifier: MIT
# Installing the game and packaging it. The installed game finds its music
# from its own folder, so an installed tree works wherever it is put:
# `cmake --install --prefix`, a DESTDIR staging tree, the Debian package.
#
#   Windows               Linux
#   tessarine.exe         libexec/tessarine/tessarine   the game
#   music/                share/tessarine/music/        the six tracks it plays
#   (see packaging/windows/install.cmake)
#                         games/tessarine               the launcher: sets up the player's folder, starts the game
#                         share/tessarine/tutorial/     the three tutorial pictures, copied into each player's folder
#                         share/applications/, share/icons/hicolor/, share/metainfo/
#                                                       the desktop entry, its icon and its software-centre entry
#                         share/man/man6/, share/doc/tessarine/
#                                                       the manual page, copyright and changelog
include(GNUInstallDirs)

# The path from folder `from` to folder `to` of the installed tree. Folders
# given relative lie beneath the prefix, so the path between them holds for
# any prefix; only a folder given absolute needs the configured one.
function(tessarine_relative_path variable from to)
  set(base /)
  if(IS_ABSOLUTE "${from}" OR IS_ABSOLUTE "${to}")
    set(base "${CMAKE_INSTALL_PREFIX}")
  endif()
  get_filename_component(from "${from}" ABSOLUTE BASE_DIR "${base}")
  get_filename_component(to "${to}" ABSOLUTE BASE_DIR "${base}")
  file(RELATIVE_PATH relative "${from}" "${to}")
  set(${variable} "${relative}" PARENT_SCOPE)
endfunction()

# The installed game, `tessarine_installed`, and the music it plays, beneath
# the prefix in `program_dir` and `music_dir`. The shipped tracks are
# installed with the game, and the game plays those copies, named relative to
# its own folder; tracks of the user's choice are played where they are.
# Sets TESSARINE_INSTALLED_TRACKS to the installed game's list of tracks.
function(tessarine_install_game program_dir music_dir)
  if(TESSARINE_MUSIC_TRACKS STREQUAL shipped_tracks)
    install(FILES ${TESSARINE_MUSIC_TRACKS} DESTINATION ${music_dir})
    tessarine_relative_path(music_from_program ${program_dir} ${music_dir})
    set(installed_tracks "")
    foreach(track IN LISTS TESSARINE_MUSIC_TRACKS)
      get_filename_component(track_name "${track}" NAME)
      list(APPEND installed_tracks "${music_from_program}/${track_name}")
    endforeach()
    tessarine_track_source(${CMAKE_CURRENT_BINARY_DIR}/generated/installedtracks.cpp ${installed_tracks})
    add_library(tessarine_installed_tracks OBJECT ${CMAKE_CURRENT_BINARY_DIR}/generated/installedtracks.cpp)
    target_include_directories(tessarine_installed_tracks PRIVATE media app)
    target_link_libraries(tessarine_installed_tracks PRIVATE Qt5::Core)
  else()
    set(installed_tracks ${TESSARINE_MUSIC_TRACKS})
    add_library(tessarine_installed_tracks ALIAS tessarine_tracks)
  endif()
  set(TESSARINE_INSTALLED_TRACKS ${installed_tracks} PARENT_SCOPE)

  add_executable(tessarine_installed WIN32 app/main.cpp)
  target_link_libraries(tessarine_installed PRIVATE tessarine_game tessarine_assets tessarine_installed_tracks)
  target_link_libraries(tessarine_installed PRIVATE tessarine_warnings)
  set_target_properties(tessarine_installed PROPERTIES
    OUTPUT_NAME tessarine
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/installed)
  install(TARGETS tessarine_installed DESTINATION ${program_dir})
endfunction()

if(WIN32)
  tessarine_install_game(. music)
  include(${PROJECT_SOURCE_DIR}/packaging/windows/install.cmake OPTIONAL)
else()
  set(TESSARINE_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tessarine)
  tessarine_install_game(${TESSARINE_PROGRAM_DIR} ${CMAKE_INSTALL_DATADIR}/tessarine/music)
  include(${PROJECT_SOURCE_DIR}/packaging/linux/install.cmake)
endif()
