// Log set-up: plain lines to stderr and to numbrook.log in the state folder.
// Code logs with spdlog's functions (spdlog::info, spdlog::warn, ...).
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace platform {

// Logs to stderr, and to `stateDir`/numbrook.log when a folder is given (made 0700).
void InitLogging(const std::filesystem::path& stateDir, bool verbose);
// Whether InitLogging has run in this process.
bool LoggingStarted();

// `text` with every control character written as an escape (\n, \t, \x1b...), so a
// logged value cannot forge log lines or send terminal sequences. Every sink's formatter
// applies it to the whole message.
std::string EscapeControl(std::string_view text);

// Keeps every log line in memory, for tests that look at what was logged.
class LogCapture final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Adds a capture to the default logger for as long as the returned handle lives.
  static std::shared_ptr<LogCapture> Attach();
  void Detach();
  std::vector<std::string> Lines();
  bool Contains(std::string_view fragment);

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override {}

 private:
  std::vector<std::string> m_lines;
};

}  // namespace platform
