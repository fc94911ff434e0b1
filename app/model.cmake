# The oscillator model, free of any platform or toolkit code (it uses only
# the DataVector type of toolkit/settings.h), and the motion table tool.
add_library(pendravik_model STATIC
  ${CMAKE_CURRENT_LIST_DIR}/motion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/integration.cpp)
target_link_libraries(pendravik_model PUBLIC pendravik_platform_headers)

# The CSV form shared by pendravik-table and the replay tool's tables action.
add_library(pendravik_motion_csv STATIC ${CMAKE_CURRENT_LIST_DIR}/motion_csv.cpp)
target_link_libraries(pendravik_motion_csv PUBLIC pendravik_model)

add_executable(pendravik-table ${CMAKE_CURRENT_LIST_DIR}/table_main.cpp)
target_link_libraries(pendravik-table PRIVATE pendravik_model pendravik_motion_csv)
install(TARGETS pendravik-table RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
