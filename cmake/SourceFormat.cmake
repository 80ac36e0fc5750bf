# Reads every C++ source of the product and its tests through clang-format
# and fails on one that is not formatted as the tree's .clang-format says.
# Without clang-format the check fails: a check that cannot read the sources
# has not passed them.
#
# cmake -DSOURCE_DIR=<tree> [-DSTYLE=<.clang-format>] [-DMIN_FILES=n] -P SourceFormat.cmake
include(${CMAKE_CURRENT_LIST_DIR}/SourceTreeCheck.cmake)
set(folders interfaces common convert host winlib kit plugins control apps addins bench)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY ${SOURCE_DIR}/interfaces)
  message(FATAL_ERROR "SOURCE_DIR must name the source tree (got '${SOURCE_DIR}')")
endif()
if(NOT STYLE)
  set(STYLE ${SOURCE_DIR}/.clang-format)
endif()
if(NOT EXISTS ${STYLE})
  message(FATAL_ERROR "no formatter configuration at ${STYLE}")
endif()
# Debian's clang-format package is version 14; the style is read the same
# way by that version wherever the check runs.
find_program(CLANG_FORMAT NAMES clang-format clang-format-14)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format not found: tools/setup.sh installs it (apt-get install clang-format)")
endif()

set(sources "")
foreach(folder ${folders})
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
         ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    # A fixtures folder holds what tests read and compare byte for byte
    # (golden headers among them): it stays as written.
    list(FILTER found EXCLUDE REGEX "/node_modules/|/fixtures/")
    list(APPEND sources ${found})
  endif()
endforeach()
list(LENGTH sources count)
tsl_require_source_files(${count})

execute_process(COMMAND ${CLANG_FORMAT} --style=file:${STYLE} --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  # One line per file that would change, not one per place in it.
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" places "${errors}")
  set(unformatted "")
  foreach(place ${places})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted$" "" file "${place}")
    list(APPEND unformatted ${file})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  if(NOT unformatted)
    message(FATAL_ERROR "clang-format failed (${result}):\n${errors}")
  endif()
  list(JOIN unformatted "\n  " text)
  message(FATAL_ERROR "sources not formatted as .clang-format says (clang-format -i them):\n  ${text}")
endif()
message(STATUS "${count} source files, every one formatted")
