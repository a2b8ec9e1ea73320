# Loading the configuration tables: all ten from the shipped assets, one large language table.
if(TARGET numbrook_core)
  add_executable(bench_core ${CMAKE_CURRENT_LIST_DIR}/ConfigBench.cpp)
  target_link_libraries(bench_core PRIVATE numbrook_core benchmark::benchmark)
  target_compile_definitions(bench_core PRIVATE NUMBROOK_SOURCE_ASSETS="${NUMBROOK_ASSETS_DIR}")
endif()
