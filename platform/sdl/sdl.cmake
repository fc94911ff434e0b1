# The window device: SDL2 window, keyboard, mouse and tone.
find_package(SDL2 REQUIRED)

# The key mapping is pure and tested without a window.
add_library(pendravik_platform_sdl_keymap STATIC ${CMAKE_CURRENT_LIST_DIR}/keymap.cpp)
target_link_libraries(pendravik_platform_sdl_keymap PUBLIC pendravik_platform_headers SDL2::SDL2)

add_library(pendravik_platform_sdl STATIC
  $<TARGET_OBJECTS:pendravik_platform_generic>
  ${CMAKE_CURRENT_LIST_DIR}/device_sdl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tone.cpp)
target_link_libraries(pendravik_platform_sdl PUBLIC
  pendravik_platform_headers pendravik_platform_sdl_keymap PNG::PNG SDL2::SDL2)
