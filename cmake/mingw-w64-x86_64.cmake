# SPDX-License-Identifier: MIT
# Cross-builds the game for 64-bit Windows with MinGW-w64 (the posix threading
# variant, which Qt needs) and runs the cross-built tests under Wine. The
# configure preset windows (CMakePresets.json) names it:
#
#   cmake --preset windows -DTESSARINE_QT_PREFIX=<Qt for MinGW, as tools/windows-qt.sh prints it>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(TESSARINE_QT_PREFIX "" CACHE PATH "Qt 5 built for MinGW-w64")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSARINE_QT_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TESSARINE_QT_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Under Wine the build machine's root folder is the drive Z:, and a path
# without a drive ("/work/...") would be read on the current drive. Paths of
# the build machine compiled into the programs take this drive.
set(TESSARINE_BUILD_MACHINE_DRIVE Z:)

# The folders of the MinGW runtime DLLs (libstdc++, libgcc, winpthread).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE libwinpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(libstdcxx_dir "${libstdcxx}" DIRECTORY)
get_filename_component(libwinpthread_dir "${libwinpthread}" DIRECTORY)
set(TESSARINE_MINGW_RUNTIME_DIRS "${libstdcxx_dir};${libwinpthread_dir}")

# CTest starts each cross-built test through Wine, in the Wine prefix of this
# build folder, finding Qt's and the runtime's DLLs on the PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine;${TESSARINE_QT_PREFIX}/bin;${libstdcxx_dir};${libwinpthread_dir};--")

# The linker writes no time stamp into the programs and DLLs it makes, so that
# two builds of one commit give the same files.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
