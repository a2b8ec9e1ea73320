# Game 3's screen frame while a line is dragged across a 10 x 10 board, with the software
# renderer (bench_game3screen).
if(TARGET numbrook_game3 AND TARGET numbrook_render)
  add_executable(bench_game3screen ${CMAKE_CURRENT_LIST_DIR}/Game3ScreenBench.cpp)
  target_link_libraries(bench_game3screen PRIVATE numbrook_game3 numbrook_render benchmark::benchmark)
  target_compile_definitions(bench_game3screen PRIVATE NUMBROOK_SOURCE_ASSETS="${NUMBROOK_ASSETS_DIR}")
endif()
