# cmake -DSCRIPT=<script> -DPIECES=<pieces> -DOUTPUT=<file> -P JoinScript.cmake
#
# Writes SCRIPT to OUTPUT with each line "//@insert NAME" replaced by the
# piece NAME of PIECES: the lines after "//@piece NAME" up to the next
# piece, without the blank lines at its end. What PIECES holds before its
# first piece is its own commentary. A script naming a piece that does not
# exist, or a piece given twice, stops the build.
#
# The texts are handled as whole strings, never as CMake lists, so that the
# semicolons and brackets of the script pass through unchanged.

foreach(var SCRIPT PIECES OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "JoinScript: ${var} is not set")
  endif()
endforeach()

file(READ "${PIECES}" pieces)
file(READ "${SCRIPT}" script)

set(marker "\n//@piece ")
set(names "")
string(FIND "${pieces}" "${marker}" start)
while(start GREATER -1)
  string(LENGTH "${marker}" markerLength)
  math(EXPR nameStart "${start} + ${markerLength}")
  string(SUBSTRING "${pieces}" ${nameStart} -1 rest)
  string(FIND "${rest}" "\n" nameEnd)
  if(nameEnd LESS 1)
    message(FATAL_ERROR "JoinScript: ${PIECES}: a piece marker without a name and a body")
  endif()
  string(SUBSTRING "${rest}" 0 ${nameEnd} name)
  math(EXPR bodyStart "${nameEnd} + 1")
  string(SUBSTRING "${rest}" ${bodyStart} -1 rest)
  string(FIND "${rest}" "${marker}" next)
  if(next GREATER -1)
    string(SUBSTRING "${rest}" 0 ${next} body)
    math(EXPR start "${start} + ${markerLength} + ${bodyStart} + ${next}")
  else()
    set(body "${rest}")
    set(start -1)
  endif()
  string(REGEX REPLACE "\n+$" "" body "${body}")
  if(NOT name MATCHES "^[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "JoinScript: ${PIECES}: a piece name holds other than letters, digits, - and _")
  endif()
  string(FIND "${names}" "|${name}|" seen)
  if(seen GREATER -1)
    message(FATAL_ERROR "JoinScript: ${PIECES}: the piece ${name} is given twice")
  endif()
  string(APPEND names "|${name}|")
  string(REPLACE "//@insert ${name}\n" "${body}\n" script "${script}")
endwhile()

string(FIND "${script}" "//@insert " missing)
if(missing GREATER -1)
  string(SUBSTRING "${script}" ${missing} 60 line)
  message(FATAL_ERROR "JoinScript: ${SCRIPT} asks for a piece ${PIECES} does not hold: ${line}")
endif()

get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUTPUT}" "${script}")
