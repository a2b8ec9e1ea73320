// The analytics sinks: one JSON line per event on the desktop, nothing when none is installed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonLinesAnalyticsSink.h"
#include "core/RecordingAnalyticsSink.h"
#include "platform/Log.h"
#include "platform/Singletons.h"
#include "support/TestSupport.h"

namespace {

// Exercises two things: a sink that writes events to events.jsonl under a folder, and the
// process-wide slot that hands out the current sink. The writing tests send events and then read
// the file back through ReadLines, which gives an empty list when the file cannot be opened. The
// slot test installs a recording sink and takes it out again with the singleton reset.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AnalyticsSinkTest, DesktopSinkAppendsOneJsonLinePerEvent) {
  JsonLinesAnalyticsSink sink(testsupport::TempDir());
  sink.SendEvent("A");
  sink.SendEvent("AdSource_Admob", "Pellam");
  JsonLinesAnalyticsSink again(testsupport::TempDir());  // a later run appends
  again.SendEvent("end-game", "say \"hi\"\n");

  // The third value holds a raw newline, so a count of three also shows that it is escaped and
  // does not split its record.
  const std::vector<std::string> lines = ReadLines(testsupport::TempDir() / "events.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["time"], "2026-03-14 10:00:00");
  EXPECT_EQ(first["event"], "A");
  EXPECT_TRUE(first["values"].empty());
  EXPECT_EQ(nlohmann::json::parse(lines[1])["values"], (nlohmann::json{{"AdSource_Admob", "Pellam"}}));
  EXPECT_EQ(nlohmann::json::parse(lines[2])["values"]["end-game"], "say \"hi\"\n");
}

TEST(AnalyticsSinkTest, AnUnwritableFolderLosesEventsWithOneLogLine) {
  JsonLinesAnalyticsSink sink(testsupport::TempDir() / "missing" / "folder");
  auto log = platform::LogCapture::Attach();
  EXPECT_NO_THROW(sink.SendEvent("A"));
  EXPECT_NO_THROW(sink.SendEvent("B"));
  log->Detach();
  EXPECT_EQ(log->Lines().size(), 1u);
  EXPECT_TRUE(log->Contains("events.jsonl"));
}

TEST(AnalyticsSinkTest, InstalledSinkGetsTheEventsUntilTheReset) {
  AnalyticsSink::Current().SendEvent("dropped");  // none installed: nothing happens
  RecordingAnalyticsSink sink;
  AnalyticsSink::Install(&sink);
  AnalyticsSink::Current().SendEvent("play-+2");
  EXPECT_EQ(sink.events, (std::vector<RecordingAnalyticsSink::Event>{{"play-+2", {}}}));
  platform::Singletons::ResetAll();
  // sink is a local object, so the slot must let go of its address before the test returns.
  EXPECT_NE(&AnalyticsSink::Current(), &sink);
}

}  // namespace
