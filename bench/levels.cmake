# Dot-puzzle level benchmarks: the solver and the pack generator.
add_library(bench_level_boards STATIC ${CMAKE_CURRENT_LIST_DIR}/LevelBoards.cpp)
target_include_directories(bench_level_boards PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bench_level_boards PUBLIC numbrook_levelgenerator PRIVATE nlohmann_json::nlohmann_json Threads::Threads)
target_compile_definitions(bench_level_boards PRIVATE NUMBROOK_BENCH_DATA="${CMAKE_CURRENT_LIST_DIR}/data")

add_executable(bench_levels ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp)
target_link_libraries(bench_levels PRIVATE bench_level_boards nlohmann_json::nlohmann_json benchmark::benchmark fmt::fmt)
target_compile_definitions(bench_levels PRIVATE NUMBROOK_SOURCE_ASSETS="${NUMBROOK_ASSETS_DIR}")

# Remakes bench/data/level-boards.json (some minutes: the largest sets are slow to draw).
add_executable(make_level_boards ${CMAKE_CURRENT_LIST_DIR}/MakeLevelBoards.cpp)
target_link_libraries(make_level_boards PRIVATE bench_level_boards Threads::Threads)
