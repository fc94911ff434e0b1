# The application shell (driver, menus, screens) and the two programs:
#   pendravik         the program in the SDL2 window, no arguments
#   pendravik-replay  the same program on the headless device, fed by a script
# The device is chosen at link time; the shell itself knows neither.

add_library(pendravik_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_title.cpp)
target_link_libraries(pendravik_shell PUBLIC
  pendravik_graphs pendravik_model pendravik_interaction pendravik_plotting)

# The toolkit calls into the device and the device into nothing of ours;
# static libraries then need the device after the toolkit on the link line.
function(pendravik_program name main device)
  add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${main})
  target_link_libraries(${name} PRIVATE
    pendravik_shell pendravik_graphs pendravik_model pendravik_interaction
    pendravik_plotting ${device} ${ARGN})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

if(TARGET pendravik_platform_headless)
  pendravik_program(pendravik-replay main_replay.cpp pendravik_platform_headless pendravik_motion_csv)
endif()

if(PENDRAVIK_BUILD_WINDOW AND TARGET pendravik_platform_sdl)
  pendravik_program(pendravik main_window.cpp pendravik_platform_sdl)
  install(FILES ${PROJECT_SOURCE_DIR}/data/pendravik.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/pendravik.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
