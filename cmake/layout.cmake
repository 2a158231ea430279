# SPDX-License-Identifier: MIT
# Where the game and its music lie. The build tree is laid out as the install,
# so that the one game finds its music from its own folder in both; the test
# programs lie beside it in the build tree and find the music the same way.
#
#   Windows               Linux
#   tessarine.exe         libexec/tessarine/tessarine           the game
#   tessarine-music.dll   libexec/tessarine/tessarine-music.so  its music module
#   music/                share/tessarine/music/                the shipped tracks, which it plays
#
# With tracks of the user's choice (TESSARINE_MUSIC_TRACKS), the game plays
# them where they are, and no music is laid out.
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

if(WIN32)
  set(TESSARINE_PROGRAM_DIR .)
  set(TESSARINE_MUSIC_DIR music)
else()
  set(TESSARINE_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tessarine)
  set(TESSARINE_MUSIC_DIR ${CMAKE_INSTALL_DATADIR}/tessarine/music)
endif()
tessarine_relative_path(TESSARINE_MUSIC_FROM_PROGRAM ${TESSARINE_PROGRAM_DIR} ${TESSARINE_MUSIC_DIR})

# The folder of the programs, and that of the music, in a tree laid out as the
# install beneath `root`. A folder configured absolute lies beneath `root` too.
function(tessarine_program_folder variable root)
  get_filename_component(folder "${root}/${TESSARINE_PROGRAM_DIR}" ABSOLUTE)
  set(${variable} "${folder}" PARENT_SCOPE)
endfunction()
function(tessarine_music_folder variable root)
  tessarine_program_folder(program "${root}")
  get_filename_component(folder "${program}/${TESSARINE_MUSIC_FROM_PROGRAM}" ABSOLUTE)
  set(${variable} "${folder}" PARENT_SCOPE)
endfunction()

# Copies the tracks given into the music folder of the tree beneath `root`.
function(tessarine_lay_out_music root)
  tessarine_music_folder(music "${root}")
  foreach(track IN LISTS ARGN)
    get_filename_component(name "${track}" NAME)
    configure_file("${track}" "${music}/${name}" COPYONLY)
  endforeach()
endfunction()

# TESSARINE_GAME_TRACKS: the tracks as the game names them, compiled into it.
# TESSARINE_BUILD_TRACKS: the files the game of the build tree plays.
tessarine_program_folder(TESSARINE_BUILD_PROGRAM_DIR "${CMAKE_BINARY_DIR}")
tessarine_music_folder(build_music_dir "${CMAKE_BINARY_DIR}")
if(TESSARINE_MUSIC_TRACKS STREQUAL shipped_tracks)
  set(TESSARINE_MUSIC_SHIPPED ON)
  set(TESSARINE_GAME_TRACKS "")
  set(TESSARINE_BUILD_TRACKS "")
  foreach(track IN LISTS TESSARINE_MUSIC_TRACKS)
    get_filename_component(name "${track}" NAME)
    list(APPEND TESSARINE_GAME_TRACKS "${TESSARINE_MUSIC_FROM_PROGRAM}/${name}")
    list(APPEND TESSARINE_BUILD_TRACKS "${build_music_dir}/${name}")
  endforeach()
  tessarine_lay_out_music("${CMAKE_BINARY_DIR}" ${TESSARINE_MUSIC_TRACKS})
else()
  set(TESSARINE_MUSIC_SHIPPED OFF)
  set(TESSARINE_GAME_TRACKS ${TESSARINE_MUSIC_TRACKS})
  set(TESSARINE_BUILD_TRACKS ${TESSARINE_MUSIC_TRACKS})
endif()
