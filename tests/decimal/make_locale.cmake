# make_locale.cmake: cmake -DLOCALEDEF=... -DSOURCE=... -DOUTPUT=DIR -P:
# compiles SOURCE into the locale folder DIR. localedef warns about the
# categories the source leaves out and then ends with 1, so the folder's
# LC_NUMERIC, not the status, tells whether it worked. localedef makes
# DIR but not its parent, which not every generator makes for the rule.
file(REMOVE_RECURSE "${OUTPUT}")
get_filename_component(parent "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${parent}")
execute_process(COMMAND "${LOCALEDEF}" -c -i "${SOURCE}" -f UTF-8 "${OUTPUT}"
                OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT EXISTS "${OUTPUT}/LC_NUMERIC")
  message(FATAL_ERROR "localedef made no LC_NUMERIC from ${SOURCE}:\n${errors}")
endif()
