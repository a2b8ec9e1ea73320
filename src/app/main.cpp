// numbrook: parses the command line, starts the app and runs it.
#include <cstdio>
#include <memory>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "app/App.h"
#include "app/StartChecks.h"
#include "platform/InstanceLock.h"
#include "platform/Log.h"

namespace {

// A start that cannot happen reaches the log file too once logging is set up; before
// that, stderr alone.
void ReportFailedStart(const char* what, const std::string& reason) {
  if (platform::LoggingStarted()) {
    spdlog::error("{}: {}", what, reason);
  } else {
    std::fprintf(stderr, "numbrook: %s: %s\n", what, reason.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Numbrook: three number puzzles, a profile with levels and diamonds."};
  cli.set_version_flag("--version", "numbrook 0.1.0");
  AppOptions options;
  options.AddTo(cli);
  CLI11_PARSE(cli, argc, argv);

  // Before anything is opened or locked.
  if (const auto problem = StartChecks::MissingDisplay(options)) {
    std::fprintf(stderr, "numbrook: %s\n", problem->c_str());
    return 1;
  }
  std::unique_ptr<App> app;
  try {
    app = std::make_unique<App>(options);  // registers the scenes
    if (const auto problem = StartChecks::UnknownScene(options)) {
      std::fprintf(stderr, "numbrook: %s\n", problem->c_str());
      return 2;  // a bad option, as the parser's own
    }
    app->Start();
  } catch (const platform::AlreadyRunningError& e) {
    ReportFailedStart("not started", e.what());
    return 3;  // only this: another copy holds the data folder
  } catch (const std::exception& e) {
    ReportFailedStart("cannot start", e.what());
    return 1;
  }
  return app->Run();
}
