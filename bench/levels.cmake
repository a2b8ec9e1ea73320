# Dot-puzzle level benchmarks: the solver and the pack generator.
add_executable(bench_levels ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp)
target_link_libraries(bench_levels PRIVATE numbrook_levelgenerator nlohmann_json::nlohmann_json benchmark::benchmark fmt::fmt)
target_compile_definitions(bench_levels PRIVATE NUMBROOK_SOURCE_ASSETS="${NUMBROOK_ASSETS_DIR}")
