# SPDX-License-Identifier: MIT
# Makes the installer of an older version for the upgrade test: version
# OLDER_VERSION, made with the same template from the program folder of the
# zip, in which one licence note reads differently and which ships two files
# the current version does not. Leaves OUTPUT_DIR/tessarine-OLDER_VERSION-win64.exe.
#   cmake -DZIP=... -DTOP=<the zip's folder> -DCPACK=... -DCPACK_CONFIG=... -DOLDER_VERSION=... -DOUTPUT_DIR=... -P older-installer.cmake
set(work ${OUTPUT_DIR}/work)
file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${work})
file(ARCHIVE_EXTRACT INPUT ${ZIP} DESTINATION ${work})
set(folder ${work}/${TOP})

file(APPEND ${folder}/licenses/Qt/QT-SOURCE.txt "(as shipped with ${OLDER_VERSION})\n")
file(COPY_FILE ${folder}/music/01.mp3 ${folder}/music/07.mp3)
file(WRITE ${folder}/licenses/OLDER.txt "A note the current version no longer ships.\n")

execute_process(
  COMMAND ${CPACK} -G NSIS --config ${CPACK_CONFIG} -B ${OUTPUT_DIR}
          -D CPACK_INSTALL_CMAKE_PROJECTS=
          -D "CPACK_INSTALLED_DIRECTORIES=${folder};."
          -D CPACK_PACKAGE_VERSION=${OLDER_VERSION}
          -D CPACK_PACKAGE_FILE_NAME=tessarine-${OLDER_VERSION}-win64
  RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${OUTPUT_DIR}/tessarine-${OLDER_VERSION}-win64.exe)
  message(FATAL_ERROR "cpack made no installer of version ${OLDER_VERSION}")
endif()
