# The plotting half of the toolkit: settings, services, controls and the
# message bar, start-up, viewports, scales and axes. The terminal key read
# of a failed start needs no device, so it comes with the toolkit.
target_sources(pendravik_plotting PRIVATE
  services.cpp
  controls.cpp
  message_bar.cpp
  number_text.cpp
  startup.cpp
  viewports.cpp
  scales.cpp
  axes.cpp
  ${PROJECT_SOURCE_DIR}/platform/terminal_key.cpp)
