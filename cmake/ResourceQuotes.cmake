# Reads every resource script of the tree and fails on a text that writes a
# quotation mark as \" : resource compilers take "" for one, and windres
# warns on each \" it meets ("use "" to put " in a string"), so the build's
# output fills with warnings that hide the ones that matter.
#
# cmake -DSOURCE_DIR=<tree> -P ResourceQuotes.cmake
if(NOT SOURCE_DIR OR NOT IS_DIRECTORY ${SOURCE_DIR}/interfaces)
  message(FATAL_ERROR "SOURCE_DIR must name the source tree (got '${SOURCE_DIR}')")
endif()

set(faults "")
set(files_read 0)
foreach(folder interfaces common convert host winlib kit plugins control apps addins bench)
  file(GLOB_RECURSE scripts LIST_DIRECTORIES false ${SOURCE_DIR}/${folder}/*.rc)
  foreach(script ${scripts})
    math(EXPR files_read "${files_read} + 1")
    # Lines as a list: semicolons, which would split a line, are set aside.
    file(READ ${script} text)
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      # A backslash before a quote, unless the backslash is itself escaped.
      if(line MATCHES "(^|[^\\\\])(\\\\\\\\)*\\\\\"")
        file(RELATIVE_PATH name ${SOURCE_DIR} ${script})
        string(APPEND faults "${name}:${number}: \\\" in a text; write \"\" for a quotation mark\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(files_read EQUAL 0)
  message(FATAL_ERROR "no resource script found under ${SOURCE_DIR}")
endif()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
message(STATUS "${files_read} resource scripts read")
