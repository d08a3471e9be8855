# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (posix thread model), used by the
# presets "windows" (the game and its tests) and "windows-release" (the game to pack):
#   cmake --preset windows && cmake --build --preset windows
# The programs run under Wine through windows/wine-run; windows/run-tests does all of it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELBRIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELBRIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELBRIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELBRIN_MINGW_TRIPLE}-windres)

# Headers, libraries and packages only from the MinGW tree, never the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELBRIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in, so that no MinGW DLL has to be found at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test discovery and ctest run the .exe files through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../windows/wine-run)
