# english.cmake: read by ctest before it runs any test (TEST_INCLUDE_FILES),
# so that the programs the tests run speak English and the tests give the
# same results whatever the machine's locale: the language is chosen from
# these variables (toolkit/translation/), and a test that wants another
# language asks for it itself.
foreach(variable LANGUAGE LC_ALL LC_MESSAGES LANG)
  unset(ENV{${variable}})
endforeach()
