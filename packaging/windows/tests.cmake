# SPDX-License-Identifier: MIT
# Tests of the Windows packages. package_windows makes the installer and the
# zip as a release does (cpack), and leaves them in the build folder; the
# others take them from there:
#   package_contents   the program folder in the zip (label package)
#   wine_e2e           the installer, the installed game and the uninstaller
#                      under Wine on a private X server, in a fresh Wine prefix (label e2e)
set(windows_installer ${CMAKE_BINARY_DIR}/${TESSARINE_PACKAGE_NAME}.exe)
set(windows_zip ${CMAKE_BINARY_DIR}/${TESSARINE_PACKAGE_NAME}.zip)

add_test(NAME package_windows
  COMMAND ${CMAKE_CPACK_COMMAND} -G "NSIS;ZIP" -C $<CONFIG> --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(package_windows PROPERTIES FIXTURES_SETUP windows_packages LABELS package TIMEOUT 600)

set(shipped_track_names "")
foreach(track IN LISTS TESSARINE_INSTALLED_TRACKS)
  if(NOT IS_ABSOLUTE "${track}")
    list(APPEND shipped_track_names "${track}")
  endif()
endforeach()
add_test(NAME package_contents
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package.sh
          ${CMAKE_COMMAND} ${CMAKE_OBJDUMP} ${CMAKE_RC_COMPILER} ${windows_installer} ${windows_zip} ${PROJECT_SOURCE_DIR}
          ${PROJECT_VERSION} ${TESSARINE_DISPLAY_NAME} ${shipped_track_names})
set_tests_properties(package_contents PROPERTIES FIXTURES_REQUIRED windows_packages LABELS package TIMEOUT 120)

# The end-to-end drivers are programs of this machine, not of Windows: they
# run Wine, Xvfb and xdotool, read the screen and /proc. They are built with
# the machine's own compiler and Qt, from the Linux end-to-end drivers'
# sources and their own.
# A Windows program for the drivers: lists the visible windows with their owners and extended styles.
add_executable(wine_windowlist ${PROJECT_SOURCE_DIR}/tests/wine/windowlist.cpp)
target_link_options(wine_windowlist PRIVATE -static)

include(ExternalProject)
ExternalProject_Add(wine_drivers
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tests/wine
  BINARY_DIR ${CMAKE_BINARY_DIR}/tests/wine
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DTESSARINE_SOURCE_DIR=${PROJECT_SOURCE_DIR}
             -DTESSARINE_INSTALLER=${windows_installer}
             -DTESSARINE_ZIP=${windows_zip}
             -DTESSARINE_VERSION=${PROJECT_VERSION}
             -DTESSARINE_DISPLAY_NAME=${TESSARINE_DISPLAY_NAME}
             -DTESSARINE_VENDOR=${TESSARINE_VENDOR}
             -DTESSARINE_WINDOWLIST=$<TARGET_FILE:wine_windowlist>
  DEPENDS wine_windowlist
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
add_test(NAME wine_e2e COMMAND ${CMAKE_BINARY_DIR}/tests/wine/tst_wine_e2e)
# Each step waits for what it needs with deadlines of its own, longer than QtTest's 5 minutes in all.
set_tests_properties(wine_e2e PROPERTIES FIXTURES_REQUIRED windows_packages LABELS e2e TIMEOUT 1200
  ENVIRONMENT QTEST_FUNCTION_TIMEOUT=900000)
add_test(NAME wine_screens COMMAND ${CMAKE_BINARY_DIR}/tests/wine/tst_wine_screens)
set_tests_properties(wine_screens PROPERTIES FIXTURES_REQUIRED windows_packages LABELS e2e TIMEOUT 1200
  RESOURCE_LOCK directshow ENVIRONMENT QTEST_FUNCTION_TIMEOUT=900000)
