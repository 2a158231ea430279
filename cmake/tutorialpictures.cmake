# SPDX-License-Identifier: MIT
# The rules window's three pictures, named once in resources/tutorialpictures.txt
# (which tools/make-assets.sh reads too): the board before a click, after it,
# and the decoration. Sets
#   TESSARINE_TUTORIAL_PICTURES   their file names
#   TESSARINE_TUTORIAL_FILES      the files in resources/tutorial/
#   TESSARINE_TUTORIAL_INCLUDE    the folder of tutorialpictures.h, the names for C++
get_filename_component(tutorial_sources "${CMAKE_CURRENT_LIST_DIR}/../resources" ABSOLUTE)
file(STRINGS "${tutorial_sources}/tutorialpictures.txt" TESSARINE_TUTORIAL_PICTURES ENCODING UTF-8)
list(TRANSFORM TESSARINE_TUTORIAL_PICTURES PREPEND "${tutorial_sources}/tutorial/" OUTPUT_VARIABLE TESSARINE_TUTORIAL_FILES)
list(GET TESSARINE_TUTORIAL_PICTURES 0 TESSARINE_TUTORIAL_BEFORE)
list(GET TESSARINE_TUTORIAL_PICTURES 1 TESSARINE_TUTORIAL_AFTER)
list(GET TESSARINE_TUTORIAL_PICTURES 2 TESSARINE_TUTORIAL_DECORATION)
set(TESSARINE_TUTORIAL_INCLUDE "${CMAKE_BINARY_DIR}/generated/tutorial")
configure_file("${CMAKE_CURRENT_LIST_DIR}/../tutorial/tutorialpictures.h.in"
               "${TESSARINE_TUTORIAL_INCLUDE}/tutorialpictures.h" @ONLY)
