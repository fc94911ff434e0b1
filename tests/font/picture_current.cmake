# docs/font.png is what font_picture draws now: fails after a change of the
# font until `cmake --build build --target regenerate` has written it anew.
execute_process(COMMAND ${PROGRAM} ${ACTUAL} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "font_picture failed: ${result}")
endif()
execute_process(COMMAND ${PNG_COMPARE} ${EXPECTED} ${ACTUAL} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "docs/font.png is not the font as drawn now: run the regenerate target and look at it")
endif()
