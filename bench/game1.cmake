# Game 1 model moves per second in random play, with frame batches and on a file store.
if(TARGET numbrook_game1_model)
  add_executable(bench_game1 ${CMAKE_CURRENT_LIST_DIR}/Game1Bench.cpp)
  target_link_libraries(bench_game1 PRIVATE numbrook_game1_model benchmark::benchmark)
  target_compile_definitions(bench_game1 PRIVATE NUMBROOK_SOURCE_ASSETS="${NUMBROOK_ASSETS_DIR}")
endif()
