# Reads the includes of every source file of the converter (convert/, its
# tests and fuzzers aside) and fails on one that reaches a higher family.
# The families and their order are the tree's own (convert/families.cmake);
# the files directly in convert/ stand below them all. A file in a folder
# that is no family fails too, so that a new folder gets its place.
#
# cmake -DSOURCE_DIR=<tree> [-DMIN_FILES=n] -P ConvertFamilies.cmake
include(${CMAKE_CURRENT_LIST_DIR}/SourceTreeCheck.cmake)

if(NOT SOURCE_DIR OR NOT EXISTS ${SOURCE_DIR}/convert/families.cmake)
  message(FATAL_ERROR "SOURCE_DIR must name a source tree with convert/families.cmake (got '${SOURCE_DIR}')")
endif()
include(${SOURCE_DIR}/convert/families.cmake)
set(rank_ 0)  # the files directly in convert/
set(rank 0)
foreach(family ${convert_families})
  math(EXPR rank "${rank} + 1")
  set(rank_${family} ${rank})
endforeach()

set(faults "")
set(files_read 0)
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}/convert
     ${SOURCE_DIR}/convert/*.h ${SOURCE_DIR}/convert/*.cpp ${SOURCE_DIR}/convert/*.c ${SOURCE_DIR}/convert/*.rc)
list(FILTER sources EXCLUDE REGEX "^(tests|fuzz)/")
foreach(source ${sources})
  math(EXPR files_read "${files_read} + 1")
  set(family "")
  if(source MATCHES "^([^/]+)/")
    set(family ${CMAKE_MATCH_1})
  endif()
  if(NOT DEFINED rank_${family})
    list(APPEND faults "convert/${source}: in ${family}/, which is no family of convert/families.cmake")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/convert/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"convert/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"convert/([^\"]*)\".*$" "\\1" target "${line}")
    set(target_family "")
    if(target MATCHES "^([^/]+)/")
      set(target_family ${CMAKE_MATCH_1})
    endif()
    if(NOT DEFINED rank_${target_family})
      list(APPEND faults "convert/${source}: includes \"convert/${target}\" from no family")
    elseif(rank_${target_family} GREATER rank_${family})
      list(APPEND faults "convert/${source}: includes \"convert/${target}\", a higher family (${family} below ${target_family})")
    endif()
  endforeach()
endforeach()

tsl_require_source_files(${files_read})
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "converter includes that reach a higher family:\n  ${text}")
endif()
message(STATUS "${files_read} converter files, every include to its own family or a lower one")
