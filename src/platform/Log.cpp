// The default logger with its stderr and file sinks, and the in-memory capture for tests.
#include "platform/Log.h"

#include <sys/stat.h>

#include <algorithm>

#include <fmt/format.h>
#include <spdlog/pattern_formatter.h>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "platform/PrivateFiles.h"

namespace platform {
namespace {

// Builds the process's default spdlog logger over a stderr sink and, when the log file can be
// prepared, a file sink. A message goes from the logger to its sinks, where an EscapingFormatter
// escapes control characters before the pattern lays out the line. LogCapture joins the same
// logger as one more sink and keeps the formatted lines. InitLogging replaces the default logger,
// so a capture attached earlier stays with the old one.
bool g_started = false;

constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e %^%l%$ %v";

// The pattern's formatter over the message with its control characters escaped.
class EscapingFormatter final : public spdlog::formatter {
 public:
  // The inner formatter is built from m_pattern, not from the moved-from parameter, so m_pattern
  // must stay declared before m_inner.
  explicit EscapingFormatter(std::string pattern)
      : m_pattern(std::move(pattern)), m_inner(std::make_unique<spdlog::pattern_formatter>(m_pattern)) {}
  void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
    const std::string_view payload(msg.payload.data(), msg.payload.size());
    if (!HasControl(payload)) {
      m_inner->format(msg, dest);
      return;
    }
    const std::string escaped = EscapeControl(payload);
    spdlog::details::log_msg copy = msg;
    // The payload is a view, so `escaped` has to live until the inner format call returns.
    copy.payload = escaped;
    m_inner->format(copy, dest);
    msg.color_range_start = copy.color_range_start;  // the colour sink reads them back
    msg.color_range_end = copy.color_range_end;
  }
  std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<EscapingFormatter>(m_pattern); }

 private:
  static bool HasControl(std::string_view text) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
    // count as control characters.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  }
  std::string m_pattern;
  std::unique_ptr<spdlog::pattern_formatter> m_inner;
};

// The log file as a private file of ours; a link or another kind of file at its name is
// not used.
bool PrepareLogFile(const std::filesystem::path& file, std::string& error) { return EnsurePrivateFile(file, error); }

}  // namespace

std::string EscapeControl(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u == 0x7f) {
          out += fmt::format("\\x{:02x}", u);
        } else {
          out += c;
        }
    }
  }
  return out;
}

bool LoggingStarted() { return g_started; }

void InitLogging(const std::filesystem::path& stateDir, bool verbose) {
  std::vector<spdlog::sink_ptr> sinks;
  sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  std::string fileError;
  if (!stateDir.empty()) {
    const std::filesystem::path file = stateDir / "numbrook.log";
    // The folder has to exist before the file can be made in it. Whichever step fails leaves its
    // reason in fileError, and logging goes on with stderr alone.
    if (MakePrivateFolder(stateDir, fileError) && PrepareLogFile(file, fileError)) {
      try {
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string()));
      } catch (const spdlog::spdlog_ex& e) {
        fileError = e.what();
      }
    }
  }
  auto logger = std::make_shared<spdlog::logger>("numbrook", sinks.begin(), sinks.end());
  // This reaches just the sinks the logger holds now, each with a formatter of its own; a sink
  // added later has to bring one, as Attach does.
  logger->set_formatter(std::make_unique<EscapingFormatter>(kPattern));
  logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
  g_started = true;
  if (!fileError.empty()) spdlog::warn("no log file: {}", fileError);
}

std::shared_ptr<LogCapture> LogCapture::Attach() {
  auto capture = std::make_shared<LogCapture>();
  capture->set_formatter(std::make_unique<EscapingFormatter>("%v"));
  // The logger shares ownership, so the capture receives lines until Detach removes it, even if
  // the returned handle is dropped.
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

// base_sink already holds mutex_ when it calls this, so locking here would deadlock; Lines and
// Contains come from outside and lock it themselves.
void LogCapture::sink_it_(const spdlog::details::log_msg& msg) {
  spdlog::memory_buf_t formatted;
  formatter_->format(msg, formatted);
  // The formatter ends the line with a newline, which is trimmed below. Newlines of the message
  // itself are already escaped and stay.
  std::string line(formatted.data(), formatted.size());
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  m_lines.push_back(std::move(line));
}

}  // namespace platform
