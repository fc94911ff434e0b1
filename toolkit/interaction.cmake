# Interaction toolkit: the menu bar and input screens (markup, model and
# editing). Draws through the plotting toolkit's controls and services.
add_library(pendravik_interaction STATIC
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_screen_markup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_screen_editing.cpp)
target_link_libraries(pendravik_interaction PUBLIC pendravik_plotting)
