# The test build for machines whose kernel cannot run 32-bit code (where
# wine32 cannot start): the same sources for 64-bit Windows, run under
# wine64. The deliverables are always the 32-bit build; this one exists so
# that the tests run the code for real, with every pointer-size assumption
# of the record layouts checked by the 32-bit build's static_asserts.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TSL_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${TSL_MINGW_PREFIX}-gcc-posix ${TSL_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TSL_MINGW_PREFIX}-g++-posix ${TSL_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TSL_MINGW_PREFIX}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${TSL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TSL_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT TSL_WINE)
  find_program(TSL_WINE NAMES wine64 wine)
endif()
if(TSL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TSL_WINE})
endif()
set(TSL_WINEARCH win64)
