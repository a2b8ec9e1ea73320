// The desktop analytics sink: one JSON line per event, appended to events.jsonl in a folder.
#pragma once

#include <filesystem>

#include "core/AnalyticsSink.h"

class JsonLinesAnalyticsSink final : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = "events.jsonl";

  explicit JsonLinesAnalyticsSink(std::filesystem::path folder);

  // Appends {"time": "yyyy-MM-dd HH:mm:ss", "event": name, "values": {...}} and a newline.
  // A file that cannot be written loses the event, with one log line the first time.
  void Send(std::string_view eventName, const Values& values) override;

  const std::filesystem::path& FilePath() const { return m_file; }

 private:
  std::filesystem::path m_file;
  bool m_reportedFailure = false;
};
