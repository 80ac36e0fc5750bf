# Helpers for the suite's deliverables. A module's .rc includes
# "common/common.rc" (shared strings and dialogs) and "common/version.rc"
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
