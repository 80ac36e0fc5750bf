# Cross-compiles the suite for 32-bit Windows with MinGW-w64. The record
# layouts assume 4-byte pointers and the DLLs load into 32-bit Word, so the
# target is i686 only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TSL_MINGW_PREFIX i686-w64-mingw32)
# The posix thread model: GoogleTest needs std::mutex, which the win32
# model lacks. Modules link statically, so no winpthread DLL is needed.
find_program(CMAKE_C_COMPILER NAMES ${TSL_MINGW_PREFIX}-gcc-posix ${TSL_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TSL_MINGW_PREFIX}-g++-posix ${TSL_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TSL_MINGW_PREFIX}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${TSL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run the real binaries under Wine.
find_program(TSL_WINE NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT TSL_WINE)
  find_program(TSL_WINE NAMES wine)
endif()
if(TSL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TSL_WINE})
endif()
set(TSL_WINEARCH win32)
