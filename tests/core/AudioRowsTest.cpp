// A sound row whose clip file is missing is named in one log line at start, once per row.
#include <gtest/gtest.h>

#include <fstream>

#include "core/AudioManager.h"
#include "core/Configs.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/TestSupport.h"

// Starts the audio manager against a temporary assets folder with one clip for three sound rows,
// and reads the captured log. The resource root is shared by the process, so it is saved first and
// put back before the checks.
TEST(AudioRows, EachRowWhoseClipIsMissingIsLoggedOnce) {
  const std::filesystem::path shipped = platform::Resources::Root();
  const std::filesystem::path assets = testsupport::TempDir() / "assets";
  std::filesystem::create_directories(assets / "audio");
  std::ofstream(assets / "audio/here.wav") << "RIFF";
  platform::Resources::SetRoot(assets);
  Configs::TSounds.Set("sound_here", {"sound_here", 1, "audio/here"});
  Configs::TSounds.Set("sound_gone", {"sound_gone", 1, "audio/gone"});
  Configs::TSounds.Set("sound_also_gone", {"sound_also_gone", 1, "audio/also_gone"});
  auto log = platform::LogCapture::Attach();
  AudioManager::GetInstance().Init();
  log->Detach();
  platform::Resources::SetRoot(shipped);
  int missing = 0;
  // Counting lines, not just searching the log, catches a row reported twice: two missing clips
  // must give exactly two.
  for (const std::string& line : log->Lines()) missing += line.find("which is missing") != std::string::npos ? 1 : 0;
  EXPECT_EQ(missing, 2);
  EXPECT_TRUE(log->Contains("\"sound_gone\" names the clip \"audio/gone\""));
  EXPECT_FALSE(log->Contains("sound_here"));
}
