# SPDX-License-Identifier: MIT
# Makes the packages a second time, from a fresh installation of the program
# folder, and compares them with the first ones byte for byte: the linker's
# time stamps, the stripping and the files' dates must not depend on when
# the packages are made.
#   cmake -DCPACK=... -DCPACK_CONFIG=... -DOUTPUT_DIR=... -DPACKAGES="installer;zip" -P reproducible.cmake
file(REMOVE_RECURSE ${OUTPUT_DIR})
execute_process(COMMAND ${CPACK} -G "NSIS;ZIP" --config ${CPACK_CONFIG} -B ${OUTPUT_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the second cpack failed")
endif()
set(differ "")
foreach(package IN LISTS PACKAGES)
  get_filename_component(name ${package} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${package} ${OUTPUT_DIR}/${name} RESULT_VARIABLE different)
  if(different)
    list(APPEND differ ${name})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "made twice, these packages differ: ${differ}")
endif()
message(STATUS "made twice, the packages are the same: ${PACKAGES}")
