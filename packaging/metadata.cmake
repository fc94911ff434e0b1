# metadata.cmake: what the Debian package, the AppStream metainfo and the
# manual pages say about the release, each from one place:
#   PENDRAVIK_MAINTAINER, PENDRAVIK_HOMEPAGE   settings (-D at configure time)
#   PENDRAVIK_SUMMARY                          the one-line description
#   PENDRAVIK_DESCRIPTION                      the README's first paragraph,
#                                              lines as they are there
#   PENDRAVIK_RELEASE_DATE (YYYY-MM-DD),       the date of the Debian
#   PENDRAVIK_RELEASE_EPOCH (seconds)          changelog's latest entry, which
#                                              must carry the project version
# Included by the top-level CMakeLists.txt.
set(PENDRAVIK_MAINTAINER "The PENDRAVIK developers <pendravik@example.org>"
    CACHE STRING "Maintainer of the Debian package, as NAME <EMAIL>")
set(PENDRAVIK_HOMEPAGE "https://pendravik.example.org/"
    CACHE STRING "Home page of the project (the package's Homepage, the metainfo's url)")
set(PENDRAVIK_SUMMARY "damped mass on a spring as animated graphs, for physics teaching")

# The README's first paragraph: the text after the title up to a blank line.
# (Read whole, not as lines: a CMake list would split it at semicolons.)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
if(NOT readme MATCHES "^#[^\n]*\n\n+([^\n]+(\n[^\n]+)*)")
  message(FATAL_ERROR "README.md: no first paragraph after the title for the package description")
endif()
set(PENDRAVIK_DESCRIPTION "${CMAKE_MATCH_1}")

set(PENDRAVIK_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PENDRAVIK_CHANGELOG})
file(STRINGS ${PENDRAVIK_CHANGELOG} changelog_lines)

list(GET changelog_lines 0 latest_heading)
if(NOT latest_heading MATCHES "^pendravik \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: first line is not an entry heading: ${latest_heading}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: latest entry is ${CMAKE_MATCH_1}, "
                      "the project version is ${PROJECT_VERSION}: add an entry for it")
endif()

# The latest entry's trailer: " -- NAME <EMAIL>  Www, DD Mmm YYYY HH:MM:SS +ZZZZ".
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(month_name ${CMAKE_MATCH_2})
    set(year ${CMAKE_MATCH_3})
    string(REGEX REPLACE "^.*>  " "" latest_trailer_date "${line}")
    break()
  endif()
endforeach()
if(NOT year)
  message(FATAL_ERROR "packaging/changelog: the latest entry has no ' -- NAME <EMAIL>  DATE' trailer")
endif()
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND month_names ${month_name} month)
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month 0${month})
endif()
if(day LESS 10)
  set(day 0${day})
endif()
set(PENDRAVIK_RELEASE_DATE ${year}-${month}-${day})
execute_process(COMMAND date -u -d "${latest_trailer_date}" +%s
                OUTPUT_VARIABLE PENDRAVIK_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE date_status)
if(NOT date_status EQUAL 0)
  message(FATAL_ERROR "packaging/changelog: cannot read the date '${latest_trailer_date}'")
endif()
