# table_tool_agrees.cmake: the tables that the replay tool wrote for the
# end-to-end cases must be exactly what pendravik-table prints for the same
# values: the two share one CSV form and one model.
#
# Variables: TABLE (the pendravik-table program), SOURCE (tests/e2e).
cmake_minimum_required(VERSION 3.25)

# expectation file | pendravik-table arguments, separated by blanks
set(accepted "--m 0.2 --k 0.8 --b 0 --dt 0.1 --x0 0.5 --v0 0")
set(cases
  "graphs_first.csv|"
  "data_escape_kept.csv|--damping 4"
  "data_escape_mass_1.csv|--damping 4 --m 1 --k 0.8 --b 0 --dt 0.1 --x0 0.5 --v0 0"
  "data_accept_enter.csv|${accepted}"
  "data_accept_f1.csv|${accepted}"
  "data_accept_pgdn.csv|${accepted}"
  "letters_in_k.csv|--m 0.2 --k 0 --b 0 --dt 0.1 --x0 0.5 --v0 0")

set(failures "")
foreach(entry IN LISTS cases)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} file)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${entry}" ${start} -1 arguments)
  string(REPLACE " " ";" arguments "${arguments}")
  execute_process(COMMAND "${TABLE}" ${arguments} OUTPUT_VARIABLE printed RESULT_VARIABLE status)
  file(READ "${SOURCE}/expected/${file}" expected)
  if(NOT status EQUAL 0 OR NOT printed STREQUAL expected)
    set(failures "${failures}\n  ${file} differs from pendravik-table ${arguments}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "tables of the replay tool and of pendravik-table disagree:${failures}")
endif()
