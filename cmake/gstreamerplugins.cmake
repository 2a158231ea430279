# SPDX-License-Identifier: MIT
# The GStreamer plug-ins the game plays with (media/gstreamer-plugins.txt), as
# a folder of links beside the program, libexec/tessarine/gstreamer-1.0/, to
# the system's plug-ins; the game makes it GStreamer's only system folder
# (app/startup/process/gstreamerplugins.*). A plug-in not installed leaves a
# link to nothing, which GStreamer passes over.
file(STRINGS "${PROJECT_SOURCE_DIR}/media/gstreamer-plugins.txt" plugin_lines ENCODING UTF-8)
set(TESSARINE_GSTREAMER_PLUGINS "")
foreach(line IN LISTS plugin_lines)
  if(NOT line MATCHES "^#" AND NOT line STREQUAL "")
    list(APPEND TESSARINE_GSTREAMER_PLUGINS "libgst${line}.so")
  endif()
endforeach()

find_path(TESSARINE_GSTREAMER_SYSTEM_DIR libgstcoreelements.so
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/gstreamer-1.0 /usr/lib64/gstreamer-1.0 /usr/lib/gstreamer-1.0
  NO_DEFAULT_PATH)
if(NOT TESSARINE_GSTREAMER_SYSTEM_DIR)
  message(FATAL_ERROR "No GStreamer plug-in folder (libgstcoreelements.so) found: install libgstreamer1.0-0")
endif()
set(TESSARINE_GSTREAMER_FOLDER gstreamer-1.0)

# The links in `folder`, each to the plug-in of the system folder by the path `to`.
function(tessarine_link_gstreamer_plugins folder to)
  file(MAKE_DIRECTORY "${folder}")
  foreach(plugin IN LISTS TESSARINE_GSTREAMER_PLUGINS)
    file(CREATE_LINK "${to}/${plugin}" "${folder}/${plugin}" SYMBOLIC)
  endforeach()
endfunction()

tessarine_link_gstreamer_plugins("${TESSARINE_BUILD_PROGRAM_DIR}/${TESSARINE_GSTREAMER_FOLDER}" "${TESSARINE_GSTREAMER_SYSTEM_DIR}")

# Installed, the links are relative where the system folder lies beneath the
# prefix (Debian's rule for links within /usr), absolute where it does not.
install(CODE "
  set(TESSARINE_GSTREAMER_PLUGINS [[${TESSARINE_GSTREAMER_PLUGINS}]])
  set(folder \"\${CMAKE_INSTALL_PREFIX}/${TESSARINE_PROGRAM_DIR}/${TESSARINE_GSTREAMER_FOLDER}\")
  set(to [[${TESSARINE_GSTREAMER_SYSTEM_DIR}]])
  string(FIND \"\${to}/\" \"\${CMAKE_INSTALL_PREFIX}/\" beneath)
  if(beneath EQUAL 0)
    file(RELATIVE_PATH to \"\${folder}\" \"\${to}\")
  endif()
  message(STATUS \"Installing: \$ENV{DESTDIR}\${folder}/ (links to \${to})\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${folder}\")
  foreach(plugin IN LISTS TESSARINE_GSTREAMER_PLUGINS)
    file(CREATE_LINK \"\${to}/\${plugin}\" \"\$ENV{DESTDIR}\${folder}/\${plugin}\" SYMBOLIC)
    # Named in install_manifest.txt with the installed files, for uninstalling.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${folder}/\${plugin}\")
  endforeach()
")
