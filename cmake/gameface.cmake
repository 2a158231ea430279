# SPDX-License-Identifier: MIT
# The game's own face on Linux: WenQuanYi Micro Hei cut down to the characters
# the game's sources hold (cmake/cutface.py), compiled in and registered at
# start (app/startup/process/gameface.*). Drawing thirty Chinese glyphs from
# the whole 5 MiB face maps about 3 MiB of it into the game; the cut face is
# 62 KiB.
# Sets
#   TESSARINE_FACE_SOURCE         the system face it is cut from
#   TESSARINE_GAME_FACE           the cut face, in the build tree
#   TESSARINE_GAME_FACE_RESOURCE  the resource path the game reads it from
find_file(TESSARINE_FACE_SOURCE wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH)
if(NOT TESSARINE_FACE_SOURCE)
  message(FATAL_ERROR "No wqy-microhei.ttc to cut the game's face from: install fonts-wqy-microhei")
endif()
# Debian's Python, which has Debian's fontTools.
find_program(TESSARINE_FACE_PYTHON python3 PATHS /usr/bin REQUIRED NO_DEFAULT_PATH)
execute_process(COMMAND ${TESSARINE_FACE_PYTHON} -c "import fontTools.subset"
  RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
  message(FATAL_ERROR "No fontTools to cut the game's face with: install python3-fonttools")
endif()

set(TESSARINE_GAME_FACE "${CMAKE_BINARY_DIR}/generated/face/gameface.ttf")
set(face_prefix /face)
set(face_alias gameface.ttf)
set(TESSARINE_GAME_FACE_RESOURCE ":${face_prefix}/${face_alias}")
# Every text the game shows is written in the sources of these folders.
file(GLOB_RECURSE face_texts CONFIGURE_DEPENDS
  LIST_DIRECTORIES false
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.in
  ${PROJECT_SOURCE_DIR}/play/*.cpp ${PROJECT_SOURCE_DIR}/play/*.h
  ${PROJECT_SOURCE_DIR}/tutorial/*.cpp ${PROJECT_SOURCE_DIR}/tutorial/*.h
  ${PROJECT_SOURCE_DIR}/media/*.cpp ${PROJECT_SOURCE_DIR}/media/*.h
  ${PROJECT_SOURCE_DIR}/resources/*.cpp ${PROJECT_SOURCE_DIR}/resources/*.h ${PROJECT_SOURCE_DIR}/resources/*.in)

# The cut face, compiled into `target` as a resource.
function(tessarine_add_game_face target)
  add_custom_command(OUTPUT ${TESSARINE_GAME_FACE}
    COMMAND ${TESSARINE_FACE_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/cutface.py
      ${TESSARINE_FACE_SOURCE} 0 ${TESSARINE_GAME_FACE} ${face_texts}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/cutface.py ${TESSARINE_FACE_SOURCE} ${face_texts}
    COMMENT "Cutting the game's face out of ${TESSARINE_FACE_SOURCE}"
    VERBATIM)
  set(qrc ${CMAKE_BINARY_DIR}/generated/face/face.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT
    "<RCC>\n    <qresource prefix=\"${face_prefix}\">\n        <file alias=\"${face_alias}\">${TESSARINE_GAME_FACE}</file>\n    </qresource>\n</RCC>\n")
  qt5_add_resources(face_sources ${qrc})
  target_sources(${target} PRIVATE ${face_sources})
endfunction()
