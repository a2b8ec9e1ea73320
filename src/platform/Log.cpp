// The default logger with its stderr and file sinks, and the in-memory capture for tests.
#include "platform/Log.h"

#include <sys/stat.h>

#include <algorithm>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace platform {

void InitLogging(const std::filesystem::path& stateDir, bool verbose) {
  std::vector<spdlog::sink_ptr> sinks;
  sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  std::string fileError;
  if (!stateDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(stateDir, ec);
    ::chmod(stateDir.c_str(), 0700);
    try {
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>((stateDir / "numbrook.log").string()));
    } catch (const spdlog::spdlog_ex& e) {
      fileError = e.what();
    }
  }
  auto logger = std::make_shared<spdlog::logger>("numbrook", sinks.begin(), sinks.end());
  logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %^%l%$ %v");
  logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
  if (!fileError.empty()) spdlog::warn("no log file: {}", fileError);
}

std::shared_ptr<LogCapture> LogCapture::Attach() {
  auto capture = std::make_shared<LogCapture>();
  capture->set_pattern("%v");
  spdlog::default_logger()->sinks().push_back(capture);
  return capture;
}

void LogCapture::Detach() {
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [this](const spdlog::sink_ptr& s) { return s.get() == this; }),
              sinks.end());
}

std::vector<std::string> LogCapture::Lines() {
  std::lock_guard<std::mutex> lock(mutex_);
  return m_lines;
}

bool LogCapture::Contains(std::string_view fragment) {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(m_lines.begin(), m_lines.end(),
                     [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

void LogCapture::sink_it_(const spdlog::details::log_msg& msg) {
  spdlog::memory_buf_t formatted;
  formatter_->format(msg, formatted);
  std::string line(formatted.data(), formatted.size());
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  m_lines.push_back(std::move(line));
}

}  // namespace platform
