# Game 2's screen frame while a chain animates and the board sinks, with the software renderer (bench_game2screen).
if(TARGET numbrook_game2 AND TARGET numbrook_render)
  add_executable(bench_game2screen ${CMAKE_CURRENT_LIST_DIR}/Game2ScreenBench.cpp)
  target_link_libraries(bench_game2screen PRIVATE numbrook_game2 numbrook_render benchmark::benchmark)
  target_compile_definitions(bench_game2screen PRIVATE NUMBROOK_SOURCE_ASSETS="${NUMBROOK_ASSETS_DIR}")
endif()
