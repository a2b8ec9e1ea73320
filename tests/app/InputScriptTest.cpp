// Scripts of timed input: what each line becomes, when it is due, and faults by line.
#include <gtest/gtest.h>

#include "app/InputScript.h"

using K = ScriptInput::Kind;

TEST(InputScript, LinesBecomeTimedInputsInTimeOrder) {
  InputScript s = InputScript::Parse(R"(
    # a comment line
    2.0 quit
    0.5 tap 10 -20          # a tap is a press and a release
    1.0 drag 0 0 60 0 0.05
    1.5 screenshot out/a.png
    1.6 back
    1.7 key right
    1.8 key 3
  )");
  std::vector<K> kinds;
  for (const auto& in : s.Inputs()) kinds.push_back(in.kind);
  // Seven lines give twelve inputs: the tap makes two, the drag of 0.05 s makes five (press, three
  // moves, release) and the others one each. Quit is written first but comes last, because the
  // inputs are sorted by time. The indexes below count in this order, so 5 is the drag's last move
  // and 7 the screenshot.
  EXPECT_EQ(kinds, (std::vector<K>{K::Press, K::Release, K::Press, K::Move, K::Move, K::Move, K::Release,
                                   K::Screenshot, K::Back, K::Key, K::Key, K::Quit}));
  EXPECT_FLOAT_EQ(s.Inputs()[0].x, 10);
  EXPECT_FLOAT_EQ(s.Inputs()[0].y, -20);
  // The release has to come strictly later than the press at 0.5.
  EXPECT_GT(s.Inputs()[1].time, 0.5);
  EXPECT_FLOAT_EQ(s.Inputs()[5].x, 60) << "a drag ends at its target";
  EXPECT_EQ(s.Inputs()[7].path, "out/a.png");
  EXPECT_EQ(s.Inputs()[9].key, ui::Key::Right);
  EXPECT_EQ(s.Inputs()[10].key, ui::Key::Digit3);
}

TEST(InputScript, InputsAreDueOnceWhenTheirTimeHasCome) {
  InputScript s = InputScript::Parse("0.1 press 0 0\n0.1 move 1 1\n0.3 release 1 1\n");
  EXPECT_TRUE(s.Due(0.05).empty());
  // The limit is inclusive: both inputs at 0.1 are due at 0.1. They are handed out once, so 0.2
  // gives nothing, and the one at 0.3 still arrives when the next call comes as late as 1.0.
  EXPECT_EQ(s.Due(0.1).size(), 2u);
  EXPECT_TRUE(s.Due(0.2).empty());
  EXPECT_EQ(s.Due(1.0).size(), 1u);
  EXPECT_TRUE(s.Finished());
}

TEST(InputScript, AFaultyLineIsNamedWithItsNumber) {
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"0.1 tap 1\n", "script:1"},
      {"\n\n0.1 jump 1 2\n", "script:3: unknown input \"jump\""},
      {"x tap 1 2\n", "not a number"},
      {"-1 back\n", "negative"},
      {"0 drag 0 0 1 1 0\n", "duration"},
      {"0 back now\n", "takes 0 arguments"},
      {"0 key F1\n", "unknown key \"F1\""},
      {"0 key\n", "takes 1 arguments"},
  };
  for (const Case& c : cases) {
    try {
      InputScript::Parse(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST(InputScript, NonFiniteAndOutOfRangeNumbersAreRejectedWithTheLineNumber) {
  // The values reach past different limits: 1e39 fits a double but not a float, while -1e6 fits
  // both and is still outside the allowed positions. A drag of 1e300 seconds has to be refused
  // before it is split into moves.
  struct Case {
    std::string text;
    const char* fragment;
  } cases[] = {
      {"0 tap nan 2\n", "script:1: \"nan\" is not a number"},
      {"\n0 tap 1 inf\n", "script:2: \"inf\" is not a number"},
      {"0 drag 0 0 1 1 nan\n", "script:1: \"nan\" is not a number"},
      {"0 drag 0 0 1 1 -inf\n", "is not a number"},
      {"0 drag 0 0 1 1 1e300\n", "script:1: a drag lasts at most"},
      {"0 drag 0 0 1 1 1e-300\n", "script:1: "},  // a duration of no frames is one step: fine or refused, never a crash
      {"1e308 back\n", "script:1: a time is at most"},
      {"0 tap 1e39 0\n", "script:1: a position is within"},
      {"0 move 0 -1e6\n", "a position is within"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      const InputScript script = InputScript::Parse(c.text);
      // The bare "script:1: " marks the one row that may parse; any other row that gets here
      // fails. If it does parse, one step means at most three inputs: press, move, release.
      EXPECT_EQ(std::string(c.fragment), "script:1: ") << "only the tiny drag may parse";
      EXPECT_LE(script.Inputs().size(), 3u);
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST(InputScript, AnEchoedWordIsCut) {
  const std::string huge(5'000'000, 'q');
  // The long word stands in each place a message may quote: as the input's name without and with
  // arguments, as a number and as a key name.
  for (const std::string& text : {"0 " + huge + "\n", "0 " + huge + " 1 2\n", "0 tap " + huge + " 2\n", "0 key " + huge + "\n"}) {
    try {
      InputScript::Parse(text);
      ADD_FAILURE() << "a word of 5 MB is no input";
    } catch (const ScriptError& e) {
      // Both checks are needed: the size shows that the 5,000,000 letters were cut, and the dots
      // that the start of the word is still quoted.
      EXPECT_LT(std::string(e.what()).size(), 200u);
      EXPECT_NE(std::string(e.what()).find("qqq..."), std::string::npos) << e.what();
    }
  }
}
