# Helpers for the suite's deliverables. A module's .rc includes
# "common/common.rc" (shared strings and dialogs) and "common/settings/version.rc"
# (the version block every module shares), so each module carries its own
# copy of the common resources, as it carries its own copy of the library.

# tsl_module(<name> SHARED|EXECUTABLE|GUI SOURCES ... [LIBS ...] [DEF file])
function(tsl_module name kind)
  cmake_parse_arguments(M "" "DEF" "SOURCES;LIBS" ${ARGN})
  if(kind STREQUAL "SHARED")
    add_library(${name} SHARED ${M_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "")
    # __stdcall exports keep their plain names, as the hosts and Word's
    # macros look them up by name.
    target_link_options(${name} PRIVATE -Wl,--kill-at)
    if(M_DEF)
      target_sources(${name} PRIVATE ${M_DEF})
    endif()
  elseif(kind STREQUAL "GUI")
    add_executable(${name} WIN32 ${M_SOURCES})
  else()
    add_executable(${name} ${M_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${M_LIBS})
endfunction()

# tsl_install_runtime(<module> <folder> [<pattern>...]): the scripts and
# pictures under <folder> (and files of the further patterns) that builds
# copy into every site lie in the program folder, beside the DLLs, keeping
# their subfolders.
function(tsl_install_runtime module folder)
  set(patterns ${folder}/*.js ${folder}/*.gif)
  foreach(pattern ${ARGN})
    list(APPEND patterns ${folder}/${pattern})
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${patterns})
  set(outputs "")
  foreach(file ${files})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${folder}/${file} ${CMAKE_BINARY_DIR}/bin/${file}
                       DEPENDS ${folder}/${file})
    list(APPEND outputs ${CMAKE_BINARY_DIR}/bin/${file})
  endforeach()
  add_custom_target(${module}_runtime ALL DEPENDS ${outputs})
  add_dependencies(${module} ${module}_runtime)
endfunction()

# tsl_join_script(<module> <installed path> <script> <pieces>): installs
# <script> into the program folder as <installed path> (relative to it),
# with its "//@insert NAME" lines replaced by the pieces of <pieces>, so
# that code two runtime scripts share has one source (JoinScript.cmake).
set(TSL_JOIN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/JoinScript.cmake)
function(tsl_join_script module installed script pieces)
  set(output ${CMAKE_BINARY_DIR}/bin/${installed})
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -DSCRIPT=${script} -DPIECES=${pieces} -DOUTPUT=${output}
                             -P ${TSL_JOIN_SCRIPT}
                     DEPENDS ${script} ${pieces} ${TSL_JOIN_SCRIPT})
  string(MAKE_C_IDENTIFIER ${installed} target)
  add_custom_target(${module}_${target} ALL DEPENDS ${output})
  add_dependencies(${module} ${module}_${target})
  add_dependencies(${module}_runtime ${module}_${target})
endfunction()

# tsl_help_file(<module> <mode> <title> <help folder>): compiles the help
# file <mode>.chm into the program folder from <help folder> (its
# topics.txt, contents.hhc and pages) with chmcmd, before <module> is built.
set(TSL_BUILD_HELP ${CMAKE_CURRENT_LIST_DIR}/BuildHelp.cmake)
function(tsl_help_file module mode title folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*)
  set(output ${CMAKE_BINARY_DIR}/bin/${mode}.chm)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DTITLE=${title} -DSOURCE=${folder}
                             -DWORK=${CMAKE_CURRENT_BINARY_DIR}/help_${mode} -DOUTPUT=${output}
                             -P ${TSL_BUILD_HELP}
                     DEPENDS ${sources} ${TSL_BUILD_HELP}
                     COMMENT "Compiling ${mode}.chm" VERBATIM)
  add_custom_target(${module}_help_${mode} DEPENDS ${output})
  add_dependencies(${module} ${module}_help_${mode})
endfunction()
