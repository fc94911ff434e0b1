# Graph presentation: the seven panels, the animated time graphs, the phase
# plot with its oscillator picture, and the coordinate readout.
add_library(pendravik_graphs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/finite_plot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_graphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phase_plot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/readout.cpp)
target_link_libraries(pendravik_graphs PUBLIC pendravik_model pendravik_interaction pendravik_plotting)
