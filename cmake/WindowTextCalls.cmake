# Fails on a text that reaches a window, or is compared as a name, through
# an ANSI call. The suite holds text in UTF-8; an ANSI call reads those
# bytes as letters of the system's code page, so a name in most scripts
# shows garbled, is stored so, or compares wrong. Windows take and give
# text through the helpers of common/dialogs (docs/internals.md, "Window
# text"); names compare through common/text/text_compare.h.
#
# Read as ANSI text calls:
#   calls      window texts, boxes, menus, dialogs and windows made ANSI
#              (DialogBoxParamA, CreateWindowExA...), text drawn or measured
#              with the ANSI calls, lstrcmpiA and its family, and texts of
#              string tables loaded ANSI (LoadStringA: LoadStringUtf8 of
#              common/text/string_resource.h loads them wide)
#   messages   a string message (WM_SETTEXT, LB_ADDSTRING, CB_GETLBTEXT...)
#              sent with SendMessageA / SendDlgItemMessageA; the ANSI forms
#              of the common controls' messages, structures and
#              notifications (TVM_INSERTITEMA, LVITEMA, TVN_SELCHANGEDA,
#              TTN_GETDISPINFOA, and the names without a suffix, which mean
#              the ANSI forms here)
#   subclasses SetWindowLongPtrA(..., GWLP_WNDPROC, ...) and CallWindowProcA,
#              which make a control an ANSI window
#
# Allowed:
#   tests/, fuzz/,  what only tests and measures
#   bench/
#   a line ending  an interface the suite fixes as ANSI, whose char* text
#   in "// ansi:   is UTF-8 and reaches the screen through the wide calls
#   <interface>"   where it is shown; <interface> is one of:
#     suite control        the char* messages (WM_SETTEXT, WM_GETTEXT,
#                          list strings) of the suite's own control
#                          classes, registered ANSI (the DD_ fields)
#     property grid        DD_PROPERTY's requests to its parent
#                          (LVN_GETDISPINFOA, LVN_BEGINLABELEDITA,
#                          LVN_ENDLABELEDITA with an NMLVDISPINFOA)
#     record text request  a record field's or record combo's request for
#                          a record's text (TVN_GETDISPINFOA with an
#                          NMTVDISPINFOA)
#
# The places left are listed with a count per folder, so that what is
# still to be converted is seen at a glance.
#
# cmake -DSOURCE_DIR=<tree> [-DMIN_FILES=n] -P WindowTextCalls.cmake
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/SourceTreeCheck.cmake)
set(folders interfaces common convert host winlib kit plugins control apps addins)
if(NOT SOURCE_DIR OR NOT IS_DIRECTORY ${SOURCE_DIR}/common)
  message(FATAL_ERROR "SOURCE_DIR must name the source tree (got '${SOURCE_DIR}')")
endif()

set(interfaces "suite control" "property grid" "record text request")

set(calls SetDlgItemTextA GetDlgItemTextA SetWindowTextA GetWindowTextA GetWindowTextLengthA MessageBoxA
    MessageBoxExA AppendMenuA InsertMenuA ModifyMenuA GetMenuStringA InsertMenuItemA SetMenuItemInfoA
    GetMenuItemInfoA DialogBoxParamA DialogBoxIndirectParamA CreateDialogParamA CreateDialogIndirectParamA
    PropertySheetA CreatePropertySheetPageA CreateWindowExA CreateWindowA DrawTextA DrawTextExA TextOutA
    ExtTextOutA GetTextExtentPoint32A lstrcmpiA lstrcmpA CompareStringA StrCmpIA StrCmpNIA StrStrIA CharUpperA
    CharLowerA CharUpperBuffA CharLowerBuffA CallWindowProcA LoadStringA GetTabbedTextExtentA TabbedTextOutA)
list(JOIN calls "|" calls)
set(call "(^|[^A-Za-z0-9_])(${calls})[ \t]*\\(")
set(string_messages WM_SETTEXT WM_GETTEXT WM_GETTEXTLENGTH LB_ADDSTRING LB_INSERTSTRING LB_GETTEXT LB_GETTEXTLEN
    LB_FINDSTRING LB_FINDSTRINGEXACT LB_SELECTSTRING CB_ADDSTRING CB_INSERTSTRING CB_GETLBTEXT CB_GETLBTEXTLEN
    CB_FINDSTRING CB_FINDSTRINGEXACT CB_SELECTSTRING)
list(JOIN string_messages "|" string_messages)
set(string_send "(SendMessageA|SendDlgItemMessageA|SendMessageTimeoutA|PostMessageA)[ \t]*\\([^()]*(\\([^()]*\\)[^()]*)*[^A-Za-z0-9_](${string_messages})([^A-Za-z0-9_]|$)")
# The common controls' ANSI forms, by suffix and without one.
set(suffixed "(^|[^A-Za-z0-9_])((TVM|LVM|TCM|TTM|SB|HDM|TB|TVN|LVN|TTN|HDN|TBN)_[A-Z]+A|TVINSERTSTRUCTA|TVITEMA|TVITEMEXA|LVITEMA|LVCOLUMNA|LVFINDINFOA|TCITEMA|TTTOOLINFOA|TOOLINFOA|NMTTDISPINFOA|TOOLTIPTEXTA|NMTVDISPINFOA|NMLVDISPINFOA|NMTREEVIEWA|NMLISTVIEWA|MENUITEMINFOA|PROPSHEETHEADERA)([^A-Za-z0-9_]|$)")
set(unsuffixed "(^|[^A-Za-z0-9_])(TVM_INSERTITEM|TVM_SETITEM|TVM_GETITEM|TVM_EDITLABEL|LVM_INSERTITEM|LVM_SETITEM|LVM_GETITEM|LVM_SETITEMTEXT|LVM_GETITEMTEXT|LVM_INSERTCOLUMN|LVM_SETCOLUMN|LVM_GETCOLUMN|LVM_FINDITEM|TCM_INSERTITEM|TCM_SETITEM|TCM_GETITEM|SB_SETTEXT|SB_GETTEXT|SB_GETTEXTLENGTH|TTM_ADDTOOL|TTM_DELTOOL|TTM_UPDATETIPTEXT|TTM_GETTEXT|TTM_SETTOOLINFO|TTM_GETTOOLINFO|TB_ADDSTRING|TVN_GETDISPINFO|TVN_SETDISPINFO|TVN_SELCHANGED|TVN_SELCHANGING|TVN_ITEMEXPANDING|TVN_ITEMEXPANDED|TVN_BEGINDRAG|TVN_BEGINLABELEDIT|TVN_ENDLABELEDIT|TVN_GETINFOTIP|LVN_GETDISPINFO|LVN_SETDISPINFO|LVN_BEGINLABELEDIT|LVN_ENDLABELEDIT|LVN_GETINFOTIP|TTN_GETDISPINFO|TTN_NEEDTEXT|TVITEM|TVINSERTSTRUCT|LVITEM|LVCOLUMN|TCITEM|TTTOOLINFO|NMTTDISPINFO|NMTVDISPINFO|NMLVDISPINFO|NMTREEVIEW|MENUITEMINFO)([^A-Za-z0-9_]|$)")
set(subclass "SetWindowLongPtrA[ \t]*\\([^,]*,[ \t]*GWLP_WNDPROC")

set(faults "")
set(files_read 0)
set(counted_folders "")
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.c)
  list(FILTER sources EXCLUDE REGEX "(^|/)(tests|fuzz|bench|node_modules)/")
  set(count_${folder} 0)
  foreach(source ${sources})
    math(EXPR files_read "${files_read} + 1")
    file(READ ${SOURCE_DIR}/${source} text)
    if(NOT text MATCHES "A[ \t]*\\(|A([^A-Za-z0-9_]|$)|_[A-Z]+([^A-Za-z0-9_]|$)")
      continue()
    endif()
    tsl_source_lines("${text}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*(//|\\*)")
        continue()
      endif()
      string(REGEX REPLACE "//.*$" "" code "${line}")
      string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${code}")
      if(NOT (code MATCHES "${call}" OR code MATCHES "${string_send}" OR code MATCHES "${suffixed}"
              OR code MATCHES "${unsuffixed}" OR code MATCHES "${subclass}"))
        continue()
      endif()
      if(line MATCHES "// ansi: ([^.;]+)")
        string(STRIP "${CMAKE_MATCH_1}" interface)
        if(interface IN_LIST interfaces)
          continue()
        endif()
      endif()
      string(REGEX REPLACE "//.*$" "" shown "${line}")
      string(STRIP "${shown}" shown)
      list(APPEND faults "${source}:${number}: ${shown}")
      math(EXPR count_${folder} "${count_${folder}} + 1")
    endforeach()
  endforeach()
  if(count_${folder} GREATER 0)
    list(APPEND counted_folders "${folder}: ${count_${folder}}")
  endif()
endforeach()

tsl_require_source_files(${files_read})
if(faults)
  list(LENGTH faults count)
  list(JOIN counted_folders ", " by_folder)
  list(JOIN faults "\n  " text)
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "<open>" "[" text "${text}")
  string(REPLACE "<close>" "]" text "${text}")
  message(FATAL_ERROR "${count} ANSI text calls outside the interfaces fixed as ANSI\n  by folder: ${by_folder}\n  ${text}")
endif()
message(STATUS "${files_read} source files, every window text wide")
