# The fuzzers that run natively under libFuzzer (common/fuzz/run_fuzz.sh,
# control/fuzz/run_fuzz.sh, kit/fuzz/run_kyt_fuzz.sh) are built by their
# scripts from a list of the tree's sources (<area>/fuzz/<name>.sources),
# which the scripts read as they stand. Those scripts run by hand only, so
# the suite's build links the same lists alone, with nothing else beside
# them: a source a list misses fails every build, not the next fuzzing
# session.

# The absolute paths of a sources list: one path of the tree a line;
# blank lines and lines beginning with "#" aside.
function(tsl_native_fuzz_sources out list)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} lines)
  set(sources "")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${line})
      message(FATAL_ERROR "${list} names ${line}, which the tree does not hold")
    endif()
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${line})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# tsl_native_fuzz(<list> FUZZER <source> SEEDS <source> [LIBS ...]): the
# fuzzer (with a main that replays the files it is given, as libFuzzer does
# when given files) and its seed writer, each linked from its own source and
# the list alone.
function(tsl_native_fuzz list)
  cmake_parse_arguments(F "" "FUZZER;SEEDS" "LIBS" ${ARGN})
  tsl_native_fuzz_sources(sources ${list})
  foreach(program FUZZER SEEDS)
    set(source ${F_${program}})
    get_filename_component(stem ${source} NAME_WE)
    set(files ${source} ${sources})
    if(program STREQUAL "FUZZER")
      list(APPEND files ${CMAKE_SOURCE_DIR}/common/fuzz/fuzz_replay_main.cpp)
    endif()
    add_executable(${stem}_alone ${files})
    target_link_libraries(${stem}_alone PRIVATE ${F_LIBS})
  endforeach()
endfunction()
