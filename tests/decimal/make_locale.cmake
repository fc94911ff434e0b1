# make_locale.cmake: cmake -DLOCALEDEF=... -DSOURCE=... -DOUTPUT=DIR -P:
# compiles SOURCE into the locale folder DIR. localedef warns about the
# categories the source leaves out and then ends with 1, so the folder's
# LC_NUMERIC, not the status, tells whether it worked.
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${LOCALEDEF}" -c -i "${SOURCE}" -f UTF-8 "${OUTPUT}"
                OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT EXISTS "${OUTPUT}/LC_NUMERIC")
  message(FATAL_ERROR "localedef made no LC_NUMERIC from ${SOURCE}:\n${errors}")
endif()
