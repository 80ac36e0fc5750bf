# Browser checks: a Windows test program (run under Wine like every test)
# writes a site into the artifacts folder, then check_site.js opens it in
# headless Chromium on the Linux side and runs a scenario against it.
#
# tsl_add_browser_check(<name> WRITER <test> SITE <artifacts subfolder>
#                       [START <page>] [SCENARIO <file.js>])
# The writer test becomes the check's fixture, so running the check alone
# (ctest -R <name>) writes the site first. Chromium comes from Debian and
# playwright-core from tools/browser/node_modules (tools/setup.sh).
set(TSL_BROWSER_TOOLS ${CMAKE_CURRENT_LIST_DIR})

function(tsl_add_browser_check name)
  cmake_parse_arguments(B "" "WRITER;SITE;START;SCENARIO" "" ${ARGN})
  set(site ${CMAKE_BINARY_DIR}/artifacts/${B_SITE})
  set(command node ${TSL_BROWSER_TOOLS}/check_site.js --root ${site}
      --artifacts ${CMAKE_BINARY_DIR}/artifacts/${name})
  if(B_START)
    list(APPEND command --start ${B_START})
  endif()
  if(B_SCENARIO)
    list(APPEND command --scenario ${B_SCENARIO})
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 300
    LABELS browser
    FIXTURES_REQUIRED ${B_WRITER}_site)
  set_tests_properties(${B_WRITER} PROPERTIES FIXTURES_SETUP ${B_WRITER}_site)
endfunction()
