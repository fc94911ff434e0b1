# The oscillator model, free of any platform or toolkit code (it uses only
# the DataVector type of toolkit/settings.h), and the motion table tool.
add_library(pendravik_model STATIC
  ${CMAKE_CURRENT_LIST_DIR}/motion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/integration.cpp)
target_link_libraries(pendravik_model PUBLIC pendravik_platform_headers)

add_executable(pendravik-table ${CMAKE_CURRENT_LIST_DIR}/table_main.cpp)
target_link_libraries(pendravik-table PRIVATE pendravik_model)
install(TARGETS pendravik-table RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
