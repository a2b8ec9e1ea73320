// numbrook: parses the command line, starts the app and runs it.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/App.h"
#include "platform/InstanceLock.h"

int main(int argc, char** argv) {
  CLI::App cli{"Numbrook: three number puzzles, a profile with levels and diamonds."};
  cli.set_version_flag("--version", "numbrook 0.1.0");
  AppOptions options;
  options.AddTo(cli);
  CLI11_PARSE(cli, argc, argv);

  App app(options);
  try {
    app.Start();
  } catch (const platform::AlreadyRunningError& e) {
    std::fprintf(stderr, "numbrook: %s\n", e.what());
    return 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "numbrook: cannot start: %s\n", e.what());
    return 1;
  }
  return app.Run();
}
