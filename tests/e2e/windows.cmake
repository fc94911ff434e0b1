# windows.cmake: the end-to-end cases of the Windows build, under wine. The
# replay tool cross-built for Windows replays every case, and its logs and
# tables must be the native expectations byte for byte, its pictures the
# golden pixels (compared by the native build's png_compare, since Windows
# has no libpng); the table tool must print what the native one prints.
# The native build (PENDRAVIK_NATIVE_BUILD, build/ by default) is built
# first: scripts/test does.
set(PENDRAVIK_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH "The native build whose tools the Windows tests use")
set(native_png_compare ${PENDRAVIK_NATIVE_BUILD}/tests/e2e/png_compare)
set(native_table ${PENDRAVIK_NATIVE_BUILD}/app/pendravik-table)

# A cross-built program as one command, the emulator in front, for the
# scripts that take a program's path; in the wine prefix given, if one is.
function(pendravik_wine_command target out)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/wine_${target})
  set(emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
  if(ARGC GREATER 2)
    list(REMOVE_AT emulator 1)
    list(INSERT emulator 1 ${ARGV2})
  endif()
  list(JOIN emulator "\" \"" emulator)
  file(GENERATE OUTPUT ${script}
       CONTENT "#!/bin/sh\nexec \"${emulator}\" \"$<TARGET_FILE:${target}>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${out} ${script} PARENT_SCOPE)
endfunction()
pendravik_wine_command(pendravik-replay replay)
pendravik_wine_command(pendravik-table table)

file(GLOB e2e_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cases/*.script)
foreach(script IN LISTS e2e_scripts)
  get_filename_component(case ${script} NAME_WE)
  add_test(NAME e2e.${case}
           COMMAND ${CMAKE_COMMAND} -DREPLAY=${replay} -DPNG_COMPARE=${native_png_compare}
                   -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/work/${case}
                   -DCASE=${case} -P ${CMAKE_CURRENT_SOURCE_DIR}/run_case.cmake)
  set_tests_properties(e2e.${case} PROPERTIES LABELS e2e)
endforeach()

add_test(NAME e2e.table_tool_agrees
         COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/table_tool_agrees.cmake)
set_tests_properties(e2e.table_tool_agrees PROPERTIES LABELS e2e)
add_test(NAME e2e.table_same_as_native
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/table_same_as_native.sh ${table} ${native_table})
set_tests_properties(e2e.table_same_as_native PROPERTIES LABELS e2e)

# The window under wine in a virtual X display: start, a key, F12, Quit.
# NOTE: in a wine prefix of its own: wine shows every window of a prefix's
# running session on the display its first program had, and the other
# tests' programs run without one.
set(wine_prefix ${PROJECT_BINARY_DIR}/wine-window)
pendravik_wine_command(pendravik window ${wine_prefix})
add_test(NAME e2e.window
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_window.sh ${window} ${CMAKE_CURRENT_BINARY_DIR}/window
                 ${wine_prefix} ${PENDRAVIK_NATIVE_BUILD})
set_tests_properties(e2e.window PROPERTIES LABELS "e2e;window" SKIP_RETURN_CODE 77 TIMEOUT 120)
