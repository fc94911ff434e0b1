# The plotting half of the toolkit: settings, services, controls and the
# message bar, start-up, viewports, scales and axes. The terminal key read
# of a failed start needs no device, so it comes with the toolkit.
set(plotting_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(pendravik_plotting PRIVATE
  ${plotting_dir}/services.cpp
  ${plotting_dir}/controls.cpp
  ${plotting_dir}/message_bar.cpp
  ${plotting_dir}/number_text.cpp
  ${plotting_dir}/startup.cpp
  ${plotting_dir}/viewports.cpp
  ${plotting_dir}/scales.cpp
  ${plotting_dir}/axes.cpp
  ${plotting_dir}/../platform/terminal_key.cpp)
