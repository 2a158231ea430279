# SPDX-License-Identifier: MIT
# Run at the end of the installation of the Windows program folder (cpack
# stages the packages' contents this way). Strips the debug sections and the
# symbol tables from every program and DLL, keeping the time stamp the linker
# wrote, and gives every file and folder the time of the commit
# (SOURCE_DATE_EPOCH when it is set), so that the zip and the installer carry
# the same files, byte for byte, on every build of one commit.
#
# Expects: strip (the MinGW strip), touch, source_dir.
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

file(GLOB_RECURSE binaries "${folder}/*.exe" "${folder}/*.dll")
foreach(binary IN LISTS binaries)
  execute_process(COMMAND "${strip}" --preserve-dates --strip-unneeded "${binary}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${strip} cannot strip ${binary}")
  endif()
endforeach()

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR epoch STREQUAL "")
    message(FATAL_ERROR "No time for the packaged files: set SOURCE_DATE_EPOCH outside a git checkout")
  endif()
endif()
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${folder}/*")
execute_process(COMMAND "${touch}" -h -d "@${epoch}" "${folder}" ${entries} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${touch} cannot date the files beneath ${folder}")
endif()
