# GoogleTest, cross-built from the sources Debian ships, and one CTest entry
# per test executable, run under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
set(TSL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${TSL_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${TSL_GTEST_SOURCE_DIR} (apt-get install googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${TSL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(TSL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Private Wine prefix of the tests")

# The test programs see the tree, this build folder and the pages Word
# saved (kept beside the repository) on drives of their own, so that what
# they read and write has the names they chose, whatever folder the clone
# lies in: a folder of blanks, letters of any script or a long path would
# otherwise reach every path a test makes, through Wine's drive Z:. The
# session (tools/wine-session.sh) makes the drives from test_drives.txt.
# A worktree sits one folder deeper than the main checkout. The tree is
# taken by its real path: one built through a link (tools/common.sh, for
# a folder named with '#') has the pages beside the tree, not the link.
set(TSL_WORDHTML_DIR "")
get_filename_component(tsl_tree ${PROJECT_SOURCE_DIR} REALPATH)
foreach(candidate ${tsl_tree}/../shared/wordhtml ${tsl_tree}/../../shared/wordhtml)
  if(NOT TSL_WORDHTML_DIR AND IS_DIRECTORY ${candidate})
    get_filename_component(TSL_WORDHTML_DIR ${candidate} REALPATH)
  endif()
endforeach()
set(tsl_test_drives "t:\t${CMAKE_BINARY_DIR}\ns:\t${PROJECT_SOURCE_DIR}\n")
if(TSL_WORDHTML_DIR)
  get_filename_component(tsl_shared ${TSL_WORDHTML_DIR} DIRECTORY)
  string(APPEND tsl_test_drives "w:\t${tsl_shared}\n")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/test_drives.txt "${tsl_test_drives}")

# The tree and the saved Word pages as the test programs read them
# (without the pages, a drive that is not there: a test reading them
# fails); this build folder is T:. The pages' drive is the folder that
# holds theirs, so that their folder is no drive's root.
set(TSL_TEST_TREE "S:")
set(TSL_TEST_WORDHTML "W:/wordhtml")
if(TSL_WORDHTML_DIR)
  get_filename_component(tsl_pages ${TSL_WORDHTML_DIR} NAME)
  set(TSL_TEST_WORDHTML "W:/${tsl_pages}")
endif()

# Each test program links the libraries it tests whole; their debug sections
# make a build folder three times its size. Turn this on to debug a test.
option(TSL_TEST_SYMBOLS "Keep debug information in test programs" OFF)
# Without it, the tests' own sources are compiled without debug information
# too: the link strips it anyway, and writing it is a fifth of a test's
# compile.
# The tests' own code is not optimized: it checks the modules, which keep
# their optimization, and -O0 compiles a large test unit in four fifths of
# the time -O1 takes.
set(TSL_TEST_COMPILE_OPTIONS $<$<COMPILE_LANGUAGE:C,CXX>:-O0>)
if(NOT TSL_TEST_SYMBOLS)
  list(APPEND TSL_TEST_COMPILE_OPTIONS $<$<COMPILE_LANGUAGE:C,CXX>:-g0>)
endif()
# The tests read the standard library through their precompiled header
# (common/tests/support), and GCC 12 then reports its false -Warray-bounds,
# -Wstringop-overflow and -Wstringop-overread of std::string's and
# std::wstring's inlined copies (into and out of the small string buffer)
# in sound test code; with -Werror that would fail the program. The
# product's own code keeps these warnings.
list(APPEND TSL_TEST_COMPILE_OPTIONS $<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds>
     $<$<COMPILE_LANGUAGE:CXX>:-Wno-stringop-overflow> $<$<COMPILE_LANGUAGE:CXX>:-Wno-stringop-overread>)

# The 64-bit build's test programs link with LLVM's linker where it is
# installed (tools/setup.sh installs it): each links the libraries it tests
# whole, and GNU ld takes about three times the CPU for the same program,
# a tenth of a cold run over all of them. The compiler's driver is told to
# run ld.lld by a file of driver rules naming it as the linker (its own
# -fuse-ld=lld looks only beside the configured GNU ld). What ships, the
# 32-bit build, and every module the tests load keep GNU ld;
# TSL_TEST_LLD=OFF keeps it for the test programs too. ld.lld may take a
# member of any library on the line, an earlier one too, for a symbol a
# later one needs (a copy of a standard string function will do), so
# every library names all the libraries its members need.
set(TSL_TEST_LINK_OPTIONS "")
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  option(TSL_TEST_LLD "Link the 64-bit test programs with LLVM's linker where it is installed" ON)
  if(TSL_TEST_LLD)
    find_program(TSL_LLD NAMES ld.lld)
    if(TSL_LLD)
      set(tsl_lld_rules ${CMAKE_BINARY_DIR}/lld_driver_rules.txt)
      file(CONFIGURE OUTPUT ${tsl_lld_rules} CONTENT "*linker:\n${TSL_LLD}\n\n")
      set(TSL_TEST_LINK_OPTIONS -specs=${tsl_lld_rules})
    else()
      message(STATUS "ld.lld not found: the test programs link with GNU ld (tools/setup.sh installs lld)")
    endif()
  endif()
endif()

# tsl_add_test(<name> SOURCES ... [LIBS ...] [GUI] [TIMEOUT s])
# GUI tests need the test script's Xvfb display and run one at a time, so
# that focus and foreground changes of one test never reach another.
function(tsl_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Their main is the suite's own (common/tests/support/test_main.cpp).
  target_link_libraries(${name} PRIVATE ${T_LIBS} tsl_testmain tsl_testsupport GTest::gmock)
  # The common test headers, precompiled once (common/tests/support).
  target_precompile_headers(${name} REUSE_FROM tsl_testsupport)
  target_compile_options(${name} PRIVATE ${TSL_TEST_COMPILE_OPTIONS})
  target_link_options(${name} PRIVATE ${TSL_TEST_LINK_OPTIONS})
  if(NOT TSL_TEST_SYMBOLS)
    target_link_options(${name} PRIVATE -s)
  endif()
  # The program starts through tools/run_test_program.sh, which says with
  # what status and after how long a failed program ended.
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
      "bash;${PROJECT_SOURCE_DIR}/tools/run_test_program.sh;${CMAKE_CROSSCOMPILING_EMULATOR}")
  endif()
  # The program starts from its drive (tools/run_test_program.sh), in the
  # folder it lies in.
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "WINEPREFIX=${TSL_WINEPREFIX};WINEDEBUG=-all;WINEARCH=${TSL_WINEARCH};WINELOADER=${TSL_WINE};WINEDLLOVERRIDES=mscoree,mshtml=;TSL_ARTIFACTS=T:/artifacts;TSL_TEST_BUILD=${CMAKE_BINARY_DIR};TSL_POOL_CHECKS=fail")
  if(T_GUI)
    set_tests_properties(${name} PROPERTIES LABELS gui RESOURCE_LOCK display)
  endif()
endfunction()

# tsl_test_uses_display(<test> ...): a test that is not a window test but
# opens windows all the same (a console window of a program it starts, a
# page in a window of its own) takes the focus from the window test that
# runs beside it, so it waits for the display like the window tests.
function(tsl_test_uses_display)
  foreach(test ${ARGN})
    set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK display)
  endforeach()
endfunction()

# Every <stem>_test.cpp of a tests folder becomes its own executable.
# Tests that need windows end in _gui_test.cpp.
function(tsl_add_tests_in_folder)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  # A tests.rc beside the tests gives every test of the folder the
  # resources (string tables, dialogs) of the module under test.
  set(rc "")
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests.rc)
    set(rc ${CMAKE_CURRENT_SOURCE_DIR}/tests.rc)
  endif()
  foreach(src ${tests})
    get_filename_component(stem ${src} NAME_WE)
    if(stem MATCHES "_gui_test$")
      tsl_add_test(${stem} GUI SOURCES ${src} ${rc} LIBS ${F_LIBS})
    else()
      tsl_add_test(${stem} SOURCES ${src} ${rc} LIBS ${F_LIBS})
    endif()
  endforeach()
endfunction()
