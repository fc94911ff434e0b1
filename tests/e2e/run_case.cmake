# run_case.cmake: one end-to-end case. Runs pendravik-replay on
# cases/CASE.script in a fresh work directory, then compares what it made
# with what the source tree expects:
#   the log (standard output)   with expected/CASE.log
#   every table (*.csv)         with expected/<same name>, byte for byte
#   every picture (*.png)       with golden/<same name>, pixel for pixel
# With -DREGENERATE=ON it copies them into the source tree instead.
#
# Variables: REPLAY, PNG_COMPARE (programs), SOURCE (tests/e2e), WORK, CASE.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${REPLAY}" "${SOURCE}/cases/${CASE}.script"
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_FILE "${WORK}/${CASE}.log"
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CASE}: pendravik-replay ended with status ${status}\n${errors}")
endif()

file(GLOB tables RELATIVE "${WORK}" "${WORK}/*.csv")
file(GLOB pictures RELATIVE "${WORK}" "${WORK}/*.png")

if(REGENERATE)
  file(COPY "${WORK}/${CASE}.log" DESTINATION "${SOURCE}/expected")
  foreach(table IN LISTS tables)
    file(COPY "${WORK}/${table}" DESTINATION "${SOURCE}/expected")
  endforeach()
  foreach(picture IN LISTS pictures)
    file(COPY "${WORK}/${picture}" DESTINATION "${SOURCE}/golden")
  endforeach()
  message(STATUS "${CASE}: expectations written")
  return()
endif()

set(failures "")
function(compare_bytes expected actual)
  if(NOT EXISTS "${expected}")
    set(failures "${failures}\n  no expectation ${expected}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${expected}" "${actual}"
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    execute_process(COMMAND diff -u "${expected}" "${actual}" OUTPUT_VARIABLE delta)
    set(failures "${failures}\n  ${actual} differs from ${expected}\n${delta}" PARENT_SCOPE)
  endif()
endfunction()

compare_bytes("${SOURCE}/expected/${CASE}.log" "${WORK}/${CASE}.log")
foreach(table IN LISTS tables)
  compare_bytes("${SOURCE}/expected/${table}" "${WORK}/${table}")
endforeach()
foreach(picture IN LISTS pictures)
  if(NOT EXISTS "${SOURCE}/golden/${picture}")
    set(failures "${failures}\n  no golden picture ${picture}")
    continue()
  endif()
  execute_process(COMMAND "${PNG_COMPARE}" "${SOURCE}/golden/${picture}" "${WORK}/${picture}"
                  RESULT_VARIABLE differ ERROR_VARIABLE why)
  if(NOT differ EQUAL 0)
    set(failures "${failures}\n  ${picture}: ${why}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${CASE}:${failures}")
endif()
