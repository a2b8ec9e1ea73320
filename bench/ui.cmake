# The view platform's frame cost: 5,000 views with 2,000 running tweens (bench_ui).
add_executable(bench_ui ${CMAKE_CURRENT_LIST_DIR}/UiBench.cpp)
target_link_libraries(bench_ui PRIVATE numbrook_ui benchmark::benchmark)
