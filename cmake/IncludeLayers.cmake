# Reads the includes of every source file of the tree and fails on one that
# reaches upward. The folders stand in layers, lowest first; a file may
# include from its own folder and from any lower layer, never from a higher
# one nor from another folder of its own layer:
#
#   0 interfaces   what crosses a module boundary: the callback table and
#                  records, the kit's exports, the shared numbers
#   1 common       the common library every module links
#   2 convert      the Word HTML conversion (its families stand in an order
#                  of their own: convert/families.cmake, ConvertFamilies.cmake)
#   3 host         modbase and its console host
#   4 winlib       the shared window library (its tests drive a real modbase)
#   5 kit plugins  TslZep; the plug-ins (neither includes the other)
#   6 control      QRTOC (its tests build sites with the navigation plug-ins)
#   7 apps addins  the programs; the add-ins inside Word
#   8 bench        benchmarks, which may time anything
#
# cmake -DSOURCE_DIR=<tree> [-DMIN_FILES=n] -P IncludeLayers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/SourceTreeCheck.cmake)
set(layer_interfaces 0)
set(layer_common 1)
set(layer_convert 2)
set(layer_host 3)
set(layer_winlib 4)
set(layer_kit 5)
set(layer_plugins 5)
set(layer_control 6)
set(layer_apps 7)
set(layer_addins 7)
set(layer_bench 8)
set(folders interfaces common convert host winlib kit plugins control apps addins bench)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY ${SOURCE_DIR}/interfaces)
  message(FATAL_ERROR "SOURCE_DIR must name the source tree (got '${SOURCE_DIR}')")
endif()

set(faults "")
set(files_read 0)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.c
       ${SOURCE_DIR}/${folder}/*.rc ${SOURCE_DIR}/${folder}/*.idl)
  list(FILTER sources EXCLUDE REGEX "/node_modules/")
  foreach(source ${sources})
    math(EXPR files_read "${files_read} + 1")
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" target "${line}")
      if(NOT target MATCHES "/")
        continue()  # beside the including file
      endif()
      string(REGEX REPLACE "/.*$" "" target_folder "${target}")
      if(NOT DEFINED layer_${target_folder})
        list(APPEND faults "${source}: includes \"${target}\" from no known folder")
      elseif(NOT target_folder STREQUAL folder)
        if(layer_${target_folder} GREATER layer_${folder})
          list(APPEND faults "${source}: includes \"${target}\", a higher layer (${folder} is ${layer_${folder}}, ${target_folder} is ${layer_${target_folder}})")
        elseif(layer_${target_folder} EQUAL layer_${folder})
          list(APPEND faults "${source}: includes \"${target}\" from ${target_folder}, a neighbour on its own layer")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

tsl_require_source_files(${files_read})
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes that reach upward:\n  ${text}")
endif()
message(STATUS "${files_read} source files, every include downward")
