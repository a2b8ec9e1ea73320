# The SDL layer's figures beside a bare-SDL floor: start-up, frame CPU time, peak memory
# (bench_render, which runs bench_sdl_floor and the numbrook binary as child processes).
if(TARGET numbrook_render AND TARGET numbrook)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_ttf REQUIRED)

  add_executable(bench_sdl_floor ${CMAKE_CURRENT_LIST_DIR}/SdlFloor.cpp)
  target_link_libraries(bench_sdl_floor PRIVATE numbrook_options SDL2::SDL2 SDL2_ttf::SDL2_ttf)

  add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp)
  target_link_libraries(bench_render PRIVATE numbrook_render numbrook_ui numbrook_bench_scene benchmark::benchmark)
  target_compile_definitions(bench_render PRIVATE
    NUMBROOK_SOURCE_ASSETS="${NUMBROOK_ASSETS_DIR}"
    NUMBROOK_BINARY="$<TARGET_FILE:numbrook>"
    SDL_FLOOR_BINARY="$<TARGET_FILE:bench_sdl_floor>")
  add_dependencies(bench_render numbrook bench_sdl_floor)
endif()
