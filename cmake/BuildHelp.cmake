# Compiles a program's help file with chmcmd:
#   cmake -DMODE=<name of the file without .chm> -DTITLE=<window title>
#         -DSOURCE=<help folder> -DWORK=<scratch folder> -DOUTPUT=<file.chm>
#         -P BuildHelp.cmake
# The project is written here from the folder's topics.txt (lines "<mode>
# <context number> <page>", "both" for numbers every mode of a program
# shares), so that each file maps the context numbers its program opens to
# pages. The first line of a mode names its default page, unless a line
# "default <page>" names another.
# chmcmd maps one context number to a page: a page that several numbers
# open (the records of one family share theirs) is compiled once more for
# each further number, as "<page>_<number>.htm", which that number opens.
cmake_policy(SET CMP0057 NEW)
find_program(CHMCMD chmcmd REQUIRED)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(STRINGS "${SOURCE}/topics.txt" topics REGEX "^[A-Za-z]+ [0-9]+ ")
set(nl "\r\n")
set(defines "")
set(aliases "")
set(pages "")
set(copies "")
set(default "")
foreach(line IN LISTS topics)
  string(REPLACE " " ";" parts "${line}")
  list(GET parts 0 mode)
  list(GET parts 1 number)
  list(GET parts 2 page)
  if(NOT mode STREQUAL MODE AND NOT mode STREQUAL "both")
    continue()
  endif()
  set(opened "${page}")
  if(page IN_LIST pages)
    string(REGEX REPLACE "\\.htm$" "_${number}.htm" opened "${page}")
    file(COPY_FILE "${SOURCE}/${page}" "${WORK}/${opened}")
    list(APPEND copies "${opened}")
  endif()
  string(APPEND defines "#define IDH_${number} ${number}${nl}")
  string(APPEND aliases "IDH_${number}=${opened}${nl}")
  list(APPEND pages "${page}")
  if(default STREQUAL "")
    set(default "${page}")
  endif()
endforeach()
list(REMOVE_DUPLICATES pages)
# A line "default <page>" names the default page of a file whose first
# numbered page is not the one to open with.
file(STRINGS "${SOURCE}/topics.txt" default_line REGEX "^default [^ ]+$")
if(default_line)
  string(REPLACE "default " "" default "${default_line}")
endif()
# Every page of the folder goes in: the contents open pages no number does.
file(GLOB all_pages RELATIVE "${SOURCE}" "${SOURCE}/*.htm")
list(APPEND pages ${all_pages})
list(REMOVE_DUPLICATES pages)
set(files "")
foreach(page IN LISTS pages)
  file(COPY "${SOURCE}/${page}" DESTINATION "${WORK}")
  string(APPEND files "${page}${nl}")
endforeach()
foreach(copy IN LISTS copies)
  string(APPEND files "${copy}${nl}")
endforeach()
file(COPY "${SOURCE}/contents.hhc" DESTINATION "${WORK}")
# The index: each entry of the contents under its name, in the order of the
# alphabet, so that Help > Index and the viewer's Index tab show the file's
# topics instead of an empty pane.
file(READ "${SOURCE}/contents.hhc" contents)
string(REGEX MATCHALL "<param name=\"Name\" value=\"[^\"]*\">[ \t\r\n]*<param name=\"Local\" value=\"[^\"]*\">"
       entries "${contents}")
set(keywords "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*name=\"Name\" value=\"([^\"]*)\".*name=\"Local\" value=\"([^\"]*)\".*" "\\1|\\2"
         keyword "${entry}")
  list(APPEND keywords "${keyword}")
endforeach()
list(REMOVE_DUPLICATES keywords)
list(SORT keywords CASE INSENSITIVE)
set(index "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">${nl}<html>${nl}<body>${nl}<ul>${nl}")
foreach(keyword IN LISTS keywords)
  string(REPLACE "|" ";" parts "${keyword}")
  list(GET parts 0 name)
  list(GET parts 1 local)
  string(APPEND index "  <li><object type=\"text/sitemap\">${nl}    <param name=\"Name\" value=\"${name}\">${nl}"
                      "    <param name=\"Local\" value=\"${local}\">${nl}  </object>${nl}")
endforeach()
string(APPEND index "</ul>${nl}</body>${nl}</html>${nl}")
if(NOT keywords)
  message(FATAL_ERROR "${SOURCE}/contents.hhc names no page: the help would have an empty index")
endif()
file(WRITE "${WORK}/index.hhk" "${index}")
file(WRITE "${WORK}/context.h" "${defines}")
file(WRITE "${WORK}/${MODE}.hhp"
  "[OPTIONS]${nl}Compiled file=${MODE}.chm${nl}Contents file=contents.hhc${nl}Index file=index.hhk${nl}"
  "Default topic=${default}${nl}"
  "Language=0x409 English (United States)${nl}Title=${TITLE}${nl}${nl}"
  "[FILES]${nl}${files}${nl}[ALIAS]${nl}${aliases}${nl}[MAP]${nl}#include context.h${nl}")
execute_process(COMMAND "${CHMCMD}" --no-html-scan "${MODE}.hhp" WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0 OR NOT EXISTS "${WORK}/${MODE}.chm" OR log MATCHES "corrupt|rror")
  message(FATAL_ERROR "chmcmd could not compile ${MODE}.hhp:\n${log}")
endif()
file(COPY_FILE "${WORK}/${MODE}.chm" "${OUTPUT}")
