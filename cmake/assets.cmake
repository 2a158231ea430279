# SPDX-License-Identifier: MIT
# The game's pictures and tracks, each list named once in resources/*.txt
# (which tools/make-assets.sh and the package checks read too):
#   backgrounds.txt       the seven background pictures, in the order the game steps through them
#   music.txt             the six shipped tracks, in the order the game plays them
#   tutorialpictures.txt  the rules window's pictures: the board before a click, after it, and the decoration
# Sets
#   TESSARINE_BACKGROUNDS           the background pictures' file names
#   TESSARINE_SHIPPED_TRACKS        the shipped tracks, as files in resources/music/
#   TESSARINE_TUTORIAL_PICTURES     the tutorial pictures' file names
#   TESSARINE_TUTORIAL_FILES        their files in resources/tutorial/
#   TESSARINE_ASSET_INCLUDE         the folder of the generated headers that name them for C++
get_filename_component(asset_sources "${CMAKE_CURRENT_LIST_DIR}/../resources" ABSOLUTE)
file(STRINGS "${asset_sources}/backgrounds.txt" TESSARINE_BACKGROUNDS ENCODING UTF-8)
file(STRINGS "${asset_sources}/music.txt" shipped_track_names ENCODING UTF-8)
list(TRANSFORM shipped_track_names PREPEND "${asset_sources}/music/" OUTPUT_VARIABLE TESSARINE_SHIPPED_TRACKS)
file(STRINGS "${asset_sources}/tutorialpictures.txt" TESSARINE_TUTORIAL_PICTURES ENCODING UTF-8)
list(TRANSFORM TESSARINE_TUTORIAL_PICTURES PREPEND "${asset_sources}/tutorial/" OUTPUT_VARIABLE TESSARINE_TUTORIAL_FILES)

# "a", "b", "c": a list as C string literals.
function(tessarine_string_literals variable)
  list(TRANSFORM ARGN REPLACE "(.+)" "\"\\1\"")
  list(JOIN ARGN ", " literals)
  set(${variable} "${literals}" PARENT_SCOPE)
endfunction()
tessarine_string_literals(TESSARINE_BACKGROUND_LITERALS ${TESSARINE_BACKGROUNDS})
tessarine_string_literals(TESSARINE_TRACK_NAME_LITERALS ${shipped_track_names})
list(GET TESSARINE_TUTORIAL_PICTURES 0 TESSARINE_TUTORIAL_BEFORE)
list(GET TESSARINE_TUTORIAL_PICTURES 1 TESSARINE_TUTORIAL_AFTER)
list(GET TESSARINE_TUTORIAL_PICTURES 2 TESSARINE_TUTORIAL_DECORATION)
# The pictures are compiled in beneath this prefix and folder, which the
# game's code and style sheets name them by.
set(TESSARINE_PICTURE_PREFIX "/new/prefix1")
set(TESSARINE_PICTURE_FOLDER "C:/Users/yxo/Desktop")
set(TESSARINE_ASSET_INCLUDE "${CMAKE_BINARY_DIR}/generated/assets")
foreach(header assetnames.h tutorialpictures.h)
  configure_file("${asset_sources}/${header}.in" "${TESSARINE_ASSET_INCLUDE}/${header}" @ONLY)
endforeach()
