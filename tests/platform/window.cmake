# Tests of the window device: the key mapping without a window, and one
# smoke test of the real window under Xvfb (skipped without Xvfb/xdotool).
platform_test(platform_keymap_test pendravik_platform_sdl_keymap)
target_compile_definitions(platform_keymap_test PRIVATE
  KEY_CASES_FILE="${CMAKE_CURRENT_SOURCE_DIR}/key_cases.txt")
platform_test(platform_window_icon_test pendravik_platform_sdl)

add_executable(platform_window_smoke platform_window_smoke.cpp)
target_link_libraries(platform_window_smoke PRIVATE pendravik_platform_sdl)
find_package(X11)
if(X11_FOUND)
  target_compile_definitions(platform_window_smoke PRIVATE PENDRAVIK_X11)
  target_link_libraries(platform_window_smoke PRIVATE X11::X11)
endif()
add_test(NAME platform.window_smoke
  COMMAND sh -c ". \"$0\" && need_tools Xvfb xdotool && SDL_AUDIODRIVER=dummy with_xvfb 1280x1024x24 \"$1\""
          ${PROJECT_SOURCE_DIR}/tests/support/xvfb.sh $<TARGET_FILE:platform_window_smoke>)
set_tests_properties(platform.window_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp")
add_test(NAME platform.window_no_display
  COMMAND sh -c "exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \"$0\" --no-display </dev/null"
          $<TARGET_FILE:platform_window_smoke>)
set_tests_properties(platform.window_no_display PROPERTIES TIMEOUT 20)
