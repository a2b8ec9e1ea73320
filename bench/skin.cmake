# The dark skin's per-frame and switch cost over a themed tree (bench_skin).
add_executable(bench_skin ${CMAKE_CURRENT_LIST_DIR}/SkinBench.cpp)
target_link_libraries(bench_skin PRIVATE numbrook_core_views benchmark::benchmark)
target_compile_definitions(bench_skin PRIVATE NUMBROOK_SOURCE_ASSETS="${NUMBROOK_ASSETS_DIR}")
