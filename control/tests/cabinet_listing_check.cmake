# The cabinets the program folder ships, listed as gcab lists them (not
# unpacked): each must hold the files named for it, at full size.
#   cmake -DGCAB=<gcab> "-DCABINETS=<cab>=<file>,<file>;<cab>=..." -P cabinet_listing_check.cmake
set(faults "")
foreach(cabinet ${CABINETS})
  string(REGEX REPLACE "=.*$" "" path "${cabinet}")
  string(REGEX REPLACE "^[^=]*=" "" wanted "${cabinet}")
  string(REPLACE "," ";" wanted "${wanted}")
  execute_process(COMMAND ${GCAB} --list-details ${path} RESULT_VARIABLE status OUTPUT_VARIABLE listing
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    list(APPEND faults "${path}: gcab could not list it (${status}): ${errors}")
    continue()
  endif()
  message(STATUS "${path}:\n${listing}")
  foreach(file ${wanted})
    # A line of the listing: the name, its size, its time and attributes.
    string(REGEX MATCH "(^|\n)${file} ([0-9]+) " line "${listing}")
    if(NOT line)
      list(APPEND faults "${path} does not hold ${file}")
    elseif(CMAKE_MATCH_2 EQUAL 0)
      list(APPEND faults "${path} holds ${file} empty")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "  ${text}")
endif()
