// Appending analytics events as JSON lines.
#include "core/JsonLinesAnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/PrivateFiles.h"

// Turns each event into one JSON text line and appends it to a private file that is opened and
// closed per event, so no descriptor is held between events.
JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path folder) : m_file(std::move(folder) / kFileName) {}

void JsonLinesAnalyticsSink::Send(std::string_view eventName, const Values& values) {
  nlohmann::json line = {
      {"time", platform::FormatDateTime(platform::Clock::Now())},
      {"event", eventName},
      {"values", nlohmann::json::object()},
  };
  for (const auto& [name, value] : values) line["values"][name] = value;
  // Invalid UTF-8 is replaced, because the default handler would throw and lose the event.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  std::string error;
  const int fd = platform::OpenPrivateFile(m_file, O_APPEND, error);
  // The whole line goes out in one appending write; a partial write counts as failure.
  bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok && !m_reportedFailure) {
    m_reportedFailure = true;
    spdlog::warn("analytics events are not written: cannot append to {}", m_file.string());
  }
}
