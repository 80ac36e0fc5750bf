# What the checks of the source tree share (cmake -P scripts that take
# SOURCE_DIR and an optional MIN_FILES).

# A tree read as nearly empty was not the tree meant: the check fails
# rather than pass it.
function(tsl_require_source_files count)
  if(NOT DEFINED MIN_FILES)
    set(MIN_FILES 100)
  endif()
  if(count LESS MIN_FILES)
    message(FATAL_ERROR "only ${count} source files found under ${SOURCE_DIR}")
  endif()
endfunction()

# The lines of a source's text as a list, one item a line: the characters
# CMake's lists take apart stand as <semicolon>, <open> and <close>.
function(tsl_source_lines text out)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
