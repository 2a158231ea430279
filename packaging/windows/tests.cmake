# SPDX-License-Identifier: MIT
# Tests of the Windows packages that the build target package_windows makes
# (install.cmake) and leaves in the build folder:
#   package_contents   the program folder in the zip (label package)
#   package_reproducible  a second cpack gives the same installer and zip, byte for byte
#   package_older_installer  makes the installer of an older version (a fixture)
#   wine_e2e           the installer, the installed game and the uninstaller
#                      under Wine on a private X server, in a fresh Wine prefix (label e2e)
#   wine_keyboard      the game from the zip played with the keyboard alone (label e2e)
#   wine_installer     upgrades, a running game, the installer's pages and
#                      languages, the same way (label e2e)
set(windows_installer ${CMAKE_BINARY_DIR}/${TESSARINE_PACKAGE_NAME}.exe)
set(windows_zip ${CMAKE_BINARY_DIR}/${TESSARINE_PACKAGE_NAME}.zip)

set(repackaged ${CMAKE_BINARY_DIR}/repackaged)
add_test(NAME package_reproducible
  COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCPACK_CONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
          -DOUTPUT_DIR=${repackaged} "-DPACKAGES=${windows_installer};${windows_zip}"
          -P ${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)
set_tests_properties(package_reproducible PROPERTIES LABELS package TIMEOUT 600)

set(older_version 0.9.0)
set(older_installer ${CMAKE_BINARY_DIR}/older/tessarine-${older_version}-win64.exe)
add_test(NAME package_older_installer
  COMMAND ${CMAKE_COMMAND} -DZIP=${windows_zip} -DTOP=${TESSARINE_PACKAGE_NAME}
          -DCPACK=${CMAKE_CPACK_COMMAND} -DCPACK_CONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
          -DOLDER_VERSION=${older_version} -DOUTPUT_DIR=${CMAKE_BINARY_DIR}/older
          -P ${CMAKE_CURRENT_LIST_DIR}/older-installer.cmake)
set_tests_properties(package_older_installer PROPERTIES FIXTURES_SETUP older_installer LABELS package TIMEOUT 600)

set(shipped_track_names "")
if(TESSARINE_MUSIC_SHIPPED)
  set(shipped_track_names ${TESSARINE_GAME_TRACKS})
endif()
add_test(NAME package_contents
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package.sh
          ${CMAKE_COMMAND} ${CMAKE_OBJDUMP} ${CMAKE_RC_COMPILER} ${windows_installer} ${windows_zip} ${PROJECT_SOURCE_DIR}
          ${PROJECT_VERSION} ${TESSARINE_DISPLAY_NAME} ${TESSARINE_VENDOR} ${TESSARINE_COPYRIGHT}
          $<TARGET_FILE_NAME:tessarine_music> ${shipped_track_names})
set_tests_properties(package_contents PROPERTIES LABELS package TIMEOUT 120)

# The end-to-end drivers are programs of this machine, not of Windows: they
# run Wine, Xvfb and xdotool, read the screen and /proc. They are built with
# the machine's own compiler and Qt, from the Linux end-to-end drivers'
# sources and their own.
# A Windows program for the drivers: lists the visible windows with their owners and extended styles.
add_executable(wine_windowlist ${PROJECT_SOURCE_DIR}/tests/wine/windowlist.cpp)
target_link_options(wine_windowlist PRIVATE -static)
target_link_libraries(wine_windowlist PRIVATE tessarine_warnings)
# Another: lists the visible windows with the texts of their controls.
add_executable(wine_windowtexts ${PROJECT_SOURCE_DIR}/tests/wine/windowtexts.cpp)
target_link_options(wine_windowtexts PRIVATE -static)
target_link_libraries(wine_windowtexts PRIVATE tessarine_warnings)

include(ExternalProject)
ExternalProject_Add(wine_drivers
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tests/wine
  BINARY_DIR ${CMAKE_BINARY_DIR}/tests/wine
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DTESSARINE_SOURCE_DIR=${PROJECT_SOURCE_DIR}
             -DTESSARINE_INSTALLER=${windows_installer}
             -DTESSARINE_ZIP=${windows_zip}
             -DTESSARINE_OLDER_INSTALLER=${older_installer}
             -DTESSARINE_OLDER_VERSION=${older_version}
             -DTESSARINE_VERSION=${PROJECT_VERSION}
             -DTESSARINE_DISPLAY_NAME=${TESSARINE_DISPLAY_NAME}
             -DTESSARINE_VENDOR=${TESSARINE_VENDOR}
             -DTESSARINE_COPYRIGHT=${TESSARINE_COPYRIGHT}
             -DTESSARINE_WINDRES=${CMAKE_RC_COMPILER}
             -DTESSARINE_WINDOWLIST=$<TARGET_FILE:wine_windowlist>
             -DTESSARINE_WINDOWTEXTS=$<TARGET_FILE:wine_windowtexts>
  DEPENDS wine_windowlist wine_windowtexts
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
add_test(NAME wine_e2e COMMAND ${CMAKE_BINARY_DIR}/tests/wine/tst_wine_e2e)
# Each step waits for what it needs with deadlines of its own, longer than QtTest's 5 minutes in all.
set_tests_properties(wine_e2e PROPERTIES LABELS e2e TIMEOUT 1200
  ENVIRONMENT QTEST_FUNCTION_TIMEOUT=900000)
add_test(NAME wine_screens COMMAND ${CMAKE_BINARY_DIR}/tests/wine/tst_wine_screens)
set_tests_properties(wine_screens PROPERTIES LABELS e2e TIMEOUT 1200
  RESOURCE_LOCK directshow ENVIRONMENT QTEST_FUNCTION_TIMEOUT=900000)
add_test(NAME wine_keyboard COMMAND ${CMAKE_BINARY_DIR}/tests/wine/tst_wine_keyboard)
set_tests_properties(wine_keyboard PROPERTIES LABELS e2e TIMEOUT 1200
  RESOURCE_LOCK directshow ENVIRONMENT QTEST_FUNCTION_TIMEOUT=900000)
add_test(NAME wine_installer COMMAND ${CMAKE_BINARY_DIR}/tests/wine/tst_wine_installer)
set_tests_properties(wine_installer PROPERTIES FIXTURES_REQUIRED older_installer LABELS e2e TIMEOUT 1200
  ENVIRONMENT QTEST_FUNCTION_TIMEOUT=900000)
