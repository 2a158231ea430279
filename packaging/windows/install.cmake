# SPDX-License-Identifier: MIT
# The Windows program and its packages: the executable's icon and version
# information, the program folder with exactly what the game loads, and the
# installer and the zip that carry it (cpack -G "NSIS;ZIP").
#
#   tessarine.exe                 the game, GUI subsystem
#   tessarine-music.dll           its music module, which Qt Multimedia is linked into
#   music/01.mp3 … 06.mp3         the tracks it plays, found beside it
#   Qt5*.dll, lib*.dll            Qt and the MinGW runtime
#   platforms/ styles/ imageformats/ mediaservice/
#                                 the Qt plugins it loads
#   licenses/                     Qt's licence texts, where its source comes from, the MinGW runtime's
#
# The installer puts the folder under %LOCALAPPDATA%\Programs\Tessarine; the
# zip holds the same folder, stripped and dated alike (lean.cmake).

set(TESSARINE_DISPLAY_NAME "黑白方块 Tessarine")
set(TESSARINE_VENDOR "Tessarine developers")
set(TESSARINE_DESCRIPTION "点击一个格子，它和上下左右的格子都会反色；把所有格子都变成白色就赢了")
set(TESSARINE_DESCRIPTION_ENGLISH "Click a square and it and the squares above, below, left and right of it change colour; turn every square white to win")
set(TESSARINE_COPYRIGHT "© ${TESSARINE_VENDOR}")
set(TESSARINE_ICON ${PROJECT_SOURCE_DIR}/resources/image/icon.ico)
# The named mutex a running game holds (app/startup/process/runningmark_windows.cpp), which
# the installer and the uninstaller look for.
set(TESSARINE_RUNNING_MARK Tessarine.Running)
target_compile_definitions(tessarine_process PRIVATE TESSARINE_RUNNING_MARK=L"${TESSARINE_RUNNING_MARK}")
# The player's folder beneath %LOCALAPPDATA%, which holds the best times and
# the working folder play, and the uninstaller that marks an installed game:
# the installer makes both, and the installed game started elsewhere than in
# the player's folder plays there (resources/workingfolder_windows.cpp).
set(TESSARINE_PLAYER_FOLDER Tessarine)
set(TESSARINE_UNINSTALLER uninstall.exe)
target_compile_definitions(tessarine_look PRIVATE
  TESSARINE_PLAYER_FOLDER="${TESSARINE_PLAYER_FOLDER}" TESSARINE_UNINSTALLER="${TESSARINE_UNINSTALLER}")

# The icon, the version information and the application manifest. The
# installer and the uninstaller show the same version information.
enable_language(RC)
set(TESSARINE_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/generated/tessarine.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessarine.manifest.in ${TESSARINE_MANIFEST} @ONLY)
set(resource_script ${CMAKE_CURRENT_BINARY_DIR}/generated/tessarine.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessarine.rc.in ${resource_script} @ONLY)
set_source_files_properties(${resource_script} PROPERTIES OBJECT_DEPENDS "${TESSARINE_ICON};${TESSARINE_MANIFEST}")
target_sources(tessarine PRIVATE ${resource_script})

# Qt: the libraries the game links, Network because Multimedia links it, and
# the plugins Qt loads for it, each in the folder Qt looks in beside the
# program. The DirectShow media service plays the music through DirectShow's
# own audio renderer: nothing loads Qt's audio plugins (audio/), which serve
# QAudioOutput and QSoundEffect only.
find_package(Qt5 REQUIRED COMPONENTS Network)
foreach(library Core Gui Widgets Multimedia Network)
  install(FILES $<TARGET_FILE:Qt5::${library}> DESTINATION .)
endforeach()
foreach(plugin
    platforms:QWindowsIntegrationPlugin
    styles:QWindowsVistaStylePlugin
    imageformats:QJpegPlugin
    imageformats:QICOPlugin
    mediaservice:DSServicePlugin)
  string(REPLACE ":" ";" plugin "${plugin}")
  list(GET plugin 0 folder)
  list(GET plugin 1 target)
  install(FILES $<TARGET_FILE:Qt5::${target}> DESTINATION ${folder})
endforeach()

# The C and C++ runtime the game and Qt were compiled against.
if(MINGW)
  foreach(runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
      OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${runtime} is")
    endif()
    install(FILES ${runtime_path} DESTINATION .)
  endforeach()
else()
  include(InstallRequiredSystemLibraries)
endif()

# The LGPL asks that Qt's licence and the way to its source travel with its
# libraries; the Qt prefix made by tools/windows-qt.sh holds both.
get_filename_component(qt_prefix "${Qt5_DIR}/../../.." ABSOLUTE)
set(qt_licences ${qt_prefix}/licenses)
if(EXISTS ${qt_licences}/SOURCES AND EXISTS ${qt_licences}/CONFIGURE)
  foreach(package qtbase-opensource-src qtmultimedia-opensource-src)
    install(DIRECTORY ${qt_licences}/${package} DESTINATION licenses/Qt)
  endforeach()
  # SOURCES names the Debian source packages' .dsc files, <package>_<version>.dsc.
  set(QT_VERSION ${Qt5Core_VERSION})
  file(STRINGS ${qt_licences}/SOURCES qt_sources)
  file(READ ${qt_licences}/CONFIGURE QT_CONFIGURE)
  set(QT_SOURCE_PACKAGES "")
  set(QT_SOURCE_COMMANDS "")
  foreach(source IN LISTS qt_sources)
    string(REGEX REPLACE "^([^_]+)_(.+)\\.dsc$" "\\1=\\2" package "${source}")
    string(APPEND QT_SOURCE_PACKAGES "    ${source}\n")
    string(APPEND QT_SOURCE_COMMANDS "    apt-get source ${package}\n")
  endforeach()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/QT-SOURCE.txt.in ${CMAKE_CURRENT_BINARY_DIR}/generated/QT-SOURCE.txt @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/generated/QT-SOURCE.txt DESTINATION licenses/Qt)
else()
  message(WARNING "${qt_licences} does not say where Qt's source comes from: "
                  "the packages would ship Qt without its licence texts")
endif()
foreach(notice
    "/usr/share/doc/mingw-w64-x86-64-dev/copyright:MinGW-w64"
    "/usr/share/doc/gcc-mingw-w64-base/copyright:GCC")
  string(REPLACE ":" ";" notice "${notice}")
  list(GET notice 0 file)
  list(GET notice 1 folder)
  if(MINGW AND EXISTS ${file})
    install(FILES ${file} DESTINATION licenses/${folder})
  endif()
endforeach()

# Last of all: no debug sections, and the same dates on every build of one commit.
find_program(TESSARINE_TOUCH touch REQUIRED)
install(CODE "
  set(strip \"${CMAKE_STRIP}\")
  set(touch \"${TESSARINE_TOUCH}\")
  set(source_dir \"${PROJECT_SOURCE_DIR}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/lean.cmake\")")

# The installer and the zip: build-windows/tessarine-<version>-win64.exe and .zip.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_PACKAGE_VENDOR ${TESSARINE_VENDOR})
set(TESSARINE_PACKAGE_NAME tessarine-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${TESSARINE_PACKAGE_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${TESSARINE_DESCRIPTION})
set(CPACK_TESSARINE_DESCRIPTION_ENGLISH ${TESSARINE_DESCRIPTION_ENGLISH})
set(CPACK_TESSARINE_COPYRIGHT ${TESSARINE_COPYRIGHT})
set(CPACK_NSIS_DISPLAY_NAME ${TESSARINE_DISPLAY_NAME})
set(CPACK_NSIS_MUI_ICON ${TESSARINE_ICON})
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${CMAKE_CURRENT_LIST_DIR}/sidebar.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${CMAKE_CURRENT_LIST_DIR}/header.bmp)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_TESSARINE_RUNNING_MARK ${TESSARINE_RUNNING_MARK})
set(CPACK_TESSARINE_PLAYER_FOLDER ${TESSARINE_PLAYER_FOLDER})
set(CPACK_TESSARINE_UNINSTALLER ${TESSARINE_UNINSTALLER})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
find_program(CPACK_TESSARINE_ZIP zip REQUIRED)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/zip.cmake)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})   # for NSIS.template.in
include(CPack)

# Makes the installer and the zip as a release does, into the build folder,
# where the package tests take them from: built on demand, after the rest
# (tools/setup.sh windows builds it before it runs the tests).
add_custom_target(package_windows
  COMMAND ${CMAKE_CPACK_COMMAND} -G "NSIS;ZIP" -C $<CONFIG> --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  BYPRODUCTS ${CMAKE_BINARY_DIR}/${TESSARINE_PACKAGE_NAME}.exe ${CMAKE_BINARY_DIR}/${TESSARINE_PACKAGE_NAME}.zip
  VERBATIM)

include(${CMAKE_CURRENT_LIST_DIR}/tests.cmake)
