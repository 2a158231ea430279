# SPDX-License-Identifier: MIT
# Run by cpack after each package it makes (CPACK_POST_BUILD_SCRIPTS). The
# zip that cpack writes records with every file the time its inode last
# changed, which no one can set and which differs on every build. Makes the
# zip once more with Info-ZIP's zip from the same folder: the files in a fixed
# order, with their names, modes, dates (as UTC) and contents alone, so that
# two builds of one commit give the same zip.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
  get_filename_component(staging "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
  file(GLOB_RECURSE files RELATIVE "${staging}" "${CPACK_TEMPORARY_DIRECTORY}/*")
  list(SORT files)
  file(REMOVE "${package}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC "${CPACK_TESSARINE_ZIP}" -X -D -9 -q "${package}" ${files}
    WORKING_DIRECTORY "${staging}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CPACK_TESSARINE_ZIP} cannot make ${package}")
  endif()
endforeach()
