// Appending analytics events as JSON lines.
#include "core/JsonLinesAnalyticsSink.h"

#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/Clock.h"
#include "platform/Dates.h"

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path folder) : m_file(std::move(folder) / kFileName) {}

void JsonLinesAnalyticsSink::Send(std::string_view eventName, const Values& values) {
  nlohmann::json line = {
      {"time", platform::FormatDateTime(platform::Clock::Now())},
      {"event", eventName},
      {"values", nlohmann::json::object()},
  };
  for (const auto& [name, value] : values) line["values"][name] = value;
  std::ofstream out(m_file, std::ios::app);
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
  if (!out && !m_reportedFailure) {
    m_reportedFailure = true;
    spdlog::warn("analytics events are not written: cannot append to {}", m_file.string());
  }
}
