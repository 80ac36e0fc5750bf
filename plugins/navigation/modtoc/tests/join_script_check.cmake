# cmake -DJOIN=<JoinScript.cmake> -DSCRATCH=<folder> -P join_script_check.cmake
#
# The joiner that builds the two contents runtimes from one source of their
# shared code: each case writes a pieces file and a script into the scratch
# folder, joins them and compares the result (or expects the join to fail).
# Script text is full of what CMake treats specially (semicolons, brackets,
# backslashes, ${...}); none of it may be lost or changed.

foreach(var JOIN SCRATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "join_script_check: ${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

set(failures 0)
# join_case(<name> <pieces> <script> <expected>|FAILS)
function(join_case name pieces script expected)
  file(WRITE "${SCRATCH}/${name}.pieces.js" "${pieces}")
  file(WRITE "${SCRATCH}/${name}.script.js" "${script}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSCRIPT=${SCRATCH}/${name}.script.js
                          -DPIECES=${SCRATCH}/${name}.pieces.js -DOUTPUT=${SCRATCH}/${name}.out.js
                          -P ${JOIN}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(expected STREQUAL "FAILS")
    if(result EQUAL 0)
      message(SEND_ERROR "${name}: the join succeeded, it should have stopped the build")
    elseif(EXISTS "${SCRATCH}/${name}.out.js")
      message(SEND_ERROR "${name}: a failed join left a script behind")
    endif()
    return()
  endif()
  if(NOT result EQUAL 0)
    message(SEND_ERROR "${name}: the join failed: ${errors}")
    return()
  endif()
  file(READ "${SCRATCH}/${name}.out.js" joined)
  if(NOT joined STREQUAL expected)
    message(SEND_ERROR "${name}: joined\n[${joined}]\nexpected\n[${expected}]")
  endif()
endfunction()

set(head "// commentary of the pieces file\n\n")

join_case(plain
  "${head}//@piece a\nvar x = 1;\n"
  "before\n//@insert a\nafter\n"
  "before\nvar x = 1;\nafter\n")
# Semicolons, brackets and backslashes are script, not CMake.
join_case(special_characters
  "${head}//@piece re\nvar r = /[a;b]\\\\s+/g; if (a[0]) { s = '\${x}'; }\n"
  "//@insert re\n"
  "var r = /[a;b]\\\\s+/g; if (a[0]) { s = '\${x}'; }\n")
# Blank lines that separate pieces belong to neither; those inside stay.
join_case(blank_lines
  "${head}//@piece a\nf();\n\ng();\n\n\n//@piece b\nh();\n\n"
  "//@insert b\n\n//@insert a\n"
  "h();\n\nf();\n\ng();\n")
# A piece used twice, and a script without inserts, pass unchanged.
join_case(twice_and_none
  "${head}//@piece a\nf();\n"
  "//@insert a\nx();\n//@insert a\n"
  "f();\nx();\nf();\n")
join_case(no_inserts "${head}//@piece a\nf();\n" "x();\n" "x();\n")
# A name that only begins like another piece's is not that piece.
join_case(longer_name
  "${head}//@piece a\nf();\n//@piece ab\ng();\n"
  "//@insert ab\n//@insert a\n"
  "g();\nf();\n")
join_case(missing_piece "${head}//@piece a\nf();\n" "//@insert b\n" FAILS)
join_case(piece_given_twice "${head}//@piece a\nf();\n//@piece a\ng();\n" "//@insert a\n" FAILS)
join_case(bad_name "${head}//@piece a b\nf();\n" "//@insert a b\n" FAILS)
