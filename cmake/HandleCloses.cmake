# Fails on a handle closed by hand outside its owners. An owner
# (common/win/handles.h) closes what it holds on every return path,
# exactly once; a close written out by hand is skipped by the first early
# return after it. The calls read as closes: CloseHandle, RegCloseKey,
# DeleteObject, DeleteDC, ReleaseDC, FindClose, FreeLibrary, DestroyMenu,
# ImageList_Destroy, DestroyIcon, DestroyCursor, DeleteEnhMetaFile,
# EndPaint, DestroyAcceleratorTable, UnmapViewOfFile, UnhookWindowsHookEx,
# and a SelectObject whose answer is thrown away (a select-back).
# HeapFree, GlobalFree and LocalFree are left out: they give back memory,
# not a handle to one of the system's objects.
#
# Allowed:
#   common/win/        the owners themselves
#   tests/, fuzz/,     programs that end as soon as they have checked
#   bench/             something: what they leave open the process's end
#                      closes, and the leak a test looks for is the
#                      product's
#   a line ending in   a close an owner cannot say (a handle the system
#   "// raw close: …"  gives back in another call, a module unloading
#                      itself, a hook kept in a block that several
#                      processes share); the reason follows the marker
#
# cmake -DSOURCE_DIR=<tree> [-DMIN_FILES=n] -P HandleCloses.cmake
include(${CMAKE_CURRENT_LIST_DIR}/SourceTreeCheck.cmake)
set(folders interfaces common convert host winlib kit plugins control apps addins)
if(NOT SOURCE_DIR OR NOT IS_DIRECTORY ${SOURCE_DIR}/common)
  message(FATAL_ERROR "SOURCE_DIR must name the source tree (got '${SOURCE_DIR}')")
endif()

set(closes CloseHandle RegCloseKey DeleteObject DeleteDC ReleaseDC FindClose FreeLibrary DestroyMenu
    ImageList_Destroy DestroyIcon DestroyCursor DeleteEnhMetaFile EndPaint DestroyAcceleratorTable UnmapViewOfFile
    UnhookWindowsHookEx)
list(JOIN closes "|" closes)
set(close_call "(^|[^A-Za-z0-9_])(${closes})[ \t]*\\(")
set(select_back "^[ \t]*(::)?SelectObject[ \t]*\\(")
set(faults "")
set(files_read 0)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.c)
  list(FILTER sources EXCLUDE REGEX "(^|/)(tests|fuzz|node_modules)/")
  list(FILTER sources EXCLUDE REGEX "^common/win/")
  foreach(source ${sources})
    math(EXPR files_read "${files_read} + 1")
    file(READ ${SOURCE_DIR}/${source} text)
    if(NOT text MATCHES "(${closes}|SelectObject)")
      continue()
    endif()
    tsl_source_lines("${text}" lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*(//|\\*)" OR line MATCHES "// raw close: [^ \t]")
        continue()
      endif()
      string(REGEX REPLACE "//.*$" "" code "${line}")
      if(code MATCHES "${close_call}" OR code MATCHES "${select_back}")
        string(STRIP "${code}" code)
        string(REPLACE "<semicolon>" "" code "${code}")
        list(APPEND faults "${source}: ${code}")
      endif()
    endforeach()
  endforeach()
endforeach()

tsl_require_source_files(${files_read})
if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} handles closed by hand outside their owners:\n  ${text}")
endif()
message(STATUS "${files_read} source files, every handle closed by its owner")
