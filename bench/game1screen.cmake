# Game 1's screen frame while the board animates, with the software renderer (bench_game1screen).
if(TARGET numbrook_game1 AND TARGET numbrook_render)
  add_executable(bench_game1screen ${CMAKE_CURRENT_LIST_DIR}/Game1ScreenBench.cpp)
  target_link_libraries(bench_game1screen PRIVATE numbrook_game1 numbrook_render benchmark::benchmark)
  target_compile_definitions(bench_game1screen PRIVATE NUMBROOK_SOURCE_ASSETS="${NUMBROOK_ASSETS_DIR}")
endif()
