// Parsing scripts: taps and drags become presses, moves and releases at their times.
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace {

// A drag moves in steps of one frame at 60 frames per second.
constexpr double kDragStep = 1.0 / 60.0;
// A tap is held for two frames, as a quick finger would.
constexpr double kTapHold = 2.0 / 60.0;

// Splits at any run of white space, so tabs, indentation and the carriage return of a Windows line
// ending do no harm; a blank line gives no words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The longest time, coordinate and drag a script may give: far beyond any real run or
// canvas, small enough that every step stays exact and bounded.
constexpr double kLatestTime = 1'000'000;  // seconds
// Compared with the absolute value, so it bounds both directions on each axis.
constexpr double kFarthestPoint = 100'000;  // design units
constexpr double kLongestDrag = 3600;       // seconds

// At most this much of a word goes into an error message.
constexpr size_t kEchoedChars = 32;

// A word of 40 characters comes back as its first 32 and three dots; one of 32 is kept whole.
std::string Echo(std::string_view word) {
  if (word.size() <= kEchoedChars) return std::string(word);
  return std::string(word.substr(0, kEchoedChars)) + "...";
}

// A finite decimal number; "nan", "inf" and anything beyond double are not numbers.
std::optional<double> Number(const std::string& word) {
  double value = 0;
  // from_chars ignores the locale, so the decimal sign is a point everywhere. It stops at the
  // first character it cannot use; comparing end with the word's end refuses "12px".
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// Each line is checked and turned into one or more inputs, which are sorted by time at the end.
// The first fault throws, so a caller never gets a partly read script.
InputScript InputScript::Parse(std::string_view text, std::string_view name) {
  InputScript script;
  std::istringstream in{std::string(text)};
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    // A # starts a comment anywhere on the line, even within a screenshot's file name.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto w = Words(line);
    if (w.empty()) continue;
    // Only builds the error; the caller has to throw it.
    auto fail = [&](std::string_view why) { return ScriptError(fmt::format("{}:{}: {}", name, lineNo, why)); };
    auto num = [&](size_t i) {
      if (i >= w.size()) throw fail(fmt::format("\"{}\" needs more numbers", Echo(w[1])));
      auto v = Number(w[i]);
      if (!v) throw fail(fmt::format("\"{}\" is not a number", Echo(w[i])));
      return *v;
    };
    auto coordinate = [&](size_t i) {
      const double v = num(i);
      if (std::abs(v) > kFarthestPoint) throw fail(fmt::format("a position is within {} of the centre", kFarthestPoint));
      return v;
    };
    // Must precede the first num call: the time and the verb are read as w[0] and w[1] from here
    // on.
    if (w.size() < 2) throw fail("a line is: <seconds> <input> [arguments]");
    const double t = num(0);
    if (t < 0) throw fail("a time cannot be negative");
    if (t > kLatestTime) throw fail(fmt::format("a time is at most {} seconds", kLatestTime));
    const std::string& verb = w[1];
    // The count includes the time and the verb, so "tap" expects 4 words and its message says 2
    // arguments.
    auto expect = [&](size_t count) {
      if (w.size() != count) throw fail(fmt::format("\"{}\" takes {} arguments", Echo(verb), count - 2));
    };
    auto point = [&](ScriptInput::Kind kind, double at, double x, double y) {
      script.m_inputs.push_back({kind, at, static_cast<float>(x), static_cast<float>(y), {}});
    };
    using K = ScriptInput::Kind;
    if (verb == "tap") {
      expect(4);
      point(K::Press, t, coordinate(2), coordinate(3));
      point(K::Release, t + kTapHold, coordinate(2), coordinate(3));
    } else if (verb == "press" || verb == "move" || verb == "release") {
      expect(4);
      point(verb == "press" ? K::Press : verb == "move" ? K::Move : K::Release, t, coordinate(2), coordinate(3));
    } else if (verb == "drag") {
      expect(7);
      const double x0 = coordinate(2), y0 = coordinate(3), x1 = coordinate(4), y1 = coordinate(5), duration = num(6);
      if (duration <= 0) throw fail("a drag needs a duration above 0");
      if (duration > kLongestDrag) throw fail(fmt::format("a drag lasts at most {} seconds", kLongestDrag));
      point(K::Press, t, x0, y0);
      // Rounded down, with at least one move for a drag shorter than a frame: 0.11 s is 6.6 frames
      // and gives 6 moves, about 0.018 s apart.
      const int steps = std::max(1, static_cast<int>(duration / kDragStep));
      for (int i = 1; i <= steps; ++i) {
        // Reaches 1 on the last step, so the final move is at the end point at t + duration.
        const double f = static_cast<double>(i) / steps;
        point(K::Move, t + duration * f, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f);
      }
      // One frame after the last move, so the pointer arrives before it is let go.
      point(K::Release, t + duration + kDragStep, x1, y1);
    } else if (verb == "back" || verb == "quit") {
      expect(2);
      point(verb == "back" ? K::Back : K::Quit, t, 0, 0);
    } else if (verb == "key") {
      expect(3);
      const auto key = ui::KeyFromName(w[2]);
      if (!key) throw fail(fmt::format("unknown key \"{}\" (left, right, up, down, enter, space, tab, backtab, 0-9)", Echo(w[2])));
      // The input starts with the default key, which the next line replaces.
      ScriptInput input{K::Key, t, 0, 0, {}};
      input.key = *key;
      script.m_inputs.push_back(input);
    } else if (verb == "screenshot") {
      expect(3);
      script.m_inputs.push_back({K::Screenshot, t, 0, 0, w[2]});
    } else {
      throw fail(fmt::format("unknown input \"{}\"", Echo(verb)));
    }
  }
  // Lines may come in any order, and a drag's moves may overlap later lines. The stable sort keeps
  // inputs of equal time in script order, so a press written before a screenshot at the same
  // second still comes first.
  std::stable_sort(script.m_inputs.begin(), script.m_inputs.end(),
                   [](const ScriptInput& a, const ScriptInput& b) { return a.time < b.time; });
  return script;
}

// The path is passed on as the script's name, so a fault reads as file, line and reason.
InputScript InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ScriptError(fmt::format("cannot read the script {}", file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

// m_next only moves forward, so an input is handed out once, and a late call returns all those
// missed since the last. The 1e-9 allows for rounding: sixty added steps of 1/60 s may fall just
// short of 1.
std::vector<ScriptInput> InputScript::Due(double now) {
  std::vector<ScriptInput> due;
  while (m_next < m_inputs.size() && m_inputs[m_next].time <= now + 1e-9) due.push_back(m_inputs[m_next++]);
  return due;
}
