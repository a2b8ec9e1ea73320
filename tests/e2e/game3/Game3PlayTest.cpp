// Game 3 played through the whole app as a person would: taps on the level selection,
// lines dragged over the cells on the screen, the dialogs' buttons, the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/Language.h"
#include "e2e/game3/Game3Driver.h"
#include "game3/G3Block.h"
#include "game3/G3Line.h"
#include "game3/G3WinDialog.h"
#include "platform/Log.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "progression/TaskData.h"
#include "shell/DialogManager.h"
#include "shell/Shop.h"

namespace game3e2e {
namespace {

// Plays Game 3 through Game3Driver, and in the Game3InTheMenu suite through the menu scene of
// AppDriver, and compares the model, the views, the dialogs and the saved progress after the
// inputs. The lines to draw come from SolutionOf; the helpers below pick a tutorial step's line
// out of it, read back the line that really stands on the board, and find a way across one. A
// typical test opens a level, draws, calls FinishWave and then looks at the dialog on top.
// Progress sits in singletons such as GM and TaskData, and frames are advanced by explicit Step
// calls, so a check often needs some frames after the input it follows.
constexpr int kFirst = 30001;

// The solution line of the tutorial's step `step`.
std::vector<int> StepLine(int step) {
  // `step` indexes the guide's cells without a bounds check, so it must be a valid step; the tests
  // pass 0 to 3.
  const auto& cells = G3BoardGenerator::GuideCells()[static_cast<size_t>(step)];
  for (const auto& line : SolutionOf(kFirst)) {
    // The solution's order need not be the tutorial's order, so the line is found by its cells:
    // the first one lying wholly inside the cells of this step.
    if (std::all_of(line.begin(), line.end(), [&](int c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); })) return line;
  }
  // An empty result means that no solution line fits the step; the tutorial test asserts against
  // it before it uses line.back().
  return {};
}

// The cells of the line that starts at `dot`, following the board's links.
std::vector<int> LineOn(G3BoardGenerator& model, int dot) {
  std::vector<int> cells{dot};
  // The walk ends at the first node without a next one. The limit of 200 cells ends it too if the
  // links ever form a ring.
  for (const Color_Node* node = model.GetNode(dot); node && node->HasNext() && cells.size() < 200;) {
    node = model.GetNode(node->next);
    cells.push_back(node->index);
  }
  return cells;
}

// A shortest way of neighbours from `from` to `to` that passes no dot in between.
std::vector<int> WayTo(G3BoardGenerator& model, int from, int to) {
  // `before` holds the cell each cell was reached from and also marks it as seen. The start points
  // to itself, so the search never enters it again.
  std::map<int, int> before{{from, from}};
  std::deque<int> open{from};
  while (!open.empty()) {
    const int at = open.front();
    open.pop_front();
    // The queue is served in order of distance, so the way recorded for `to` is already a shortest
    // one when it is taken out.
    if (at == to) break;
    for (const int n : model.GetAroundNode(at)) {
      // Dots are walls for the search, except `to` itself, which may be a dot. A dragged line
      // could not pass through another dot's cell as through an ordinary one.
      if (before.contains(n) || (n != to && model.GetNode(n)->type == Node_type::TARGET)) continue;
      before[n] = at;
      open.push_back(n);
    }
  }
  // The way is collected backwards along `before` and then reversed. If the search never reached
  // `to`, before.at throws instead of looping without end.
  std::vector<int> way{to};
  while (way.back() != from) way.push_back(before.at(way.back()));
  std::reverse(way.begin(), way.end());
  return way;
}

TEST(Game3Play, TheTutorialIsWonByDrawingItsFourLinesAsTheHandShows) {
  Game3Driver game;
  game.OpenLevel(0, 1);
  ASSERT_EQ(game.Model().CheckPoint(), kFirst);
  // The same view serves all four steps, so one pointer is enough; it is inactive after the last
  // line.
  ui::View* hand = game.Board().guide_finger;
  for (int step = 0; step < 4; ++step) {
    const std::vector<int> line = StepLine(step);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(game.Board().HandStep(), step);
    EXPECT_TRUE(hand->ActiveSelf());
    // The hand runs along this step's pair and nowhere else.
    std::vector<int> visited;
    // The hand is sampled every 5 frames, 48 times for each step, which has to cover a run to the
    // end of the line.
    for (int frame = 0; frame < 240; frame += 5) {
      game.App().Step(5);
      const ui::Vec2 at = hand->LocalPosition();
      for (const int cell : line) {
        const ui::Vec2 centre = game.Board().ViewCenter(cell);
        // A sample counts for a cell when it lies within 2 units of its centre on both axes. A
        // cell may be noted several times, since the check below just looks for the last cell.
        if (std::abs(at.x - centre.x) < 2 && std::abs(at.y - centre.y) < 2) visited.push_back(cell);
      }
    }
    EXPECT_NE(std::find(visited.begin(), visited.end(), line.back()), visited.end()) << "step " << step;
    // A press outside the step's cells draws nothing.
    const int outside = step == 0 ? 6 : 19;
    // The count is compared with itself and not with zero, because the lines of the earlier steps
    // are still on the board.
    const size_t pieces = game.Board().Pieces().size();
    game.Drag({outside, outside + 1});
    EXPECT_EQ(game.Board().Pieces().size(), pieces) << "step " << step;
    // Finishing this line is what moves the tutorial on: the next turn of the loop expects
    // HandStep() to be one higher.
    game.DrawLine(line);
  }
  EXPECT_FALSE(hand->ActiveSelf()) << "the hand goes after the fourth line";
  EXPECT_TRUE(game.Board().WaveRunning());
  game.FinishWave();
  EXPECT_EQ(game.TopDialog(), "G00303");
}

TEST(Game3Play, ALineDrawnOverAnotherColoursLineCutsIt) {
  Game3Driver game;
  game.UnlockUpTo(30002);
  game.StartByEvent(30002);
  const auto lines = SolutionOf(30002);
  const std::vector<int>& first = lines[0];
  game.DrawLine(first);
  ASSERT_TRUE(game.Model().CheckIsConnected(*game.Model().GetNode(first.front())));
  ASSERT_TRUE(game.Board().Dot(first.back())->img_star->Owner().ActiveSelf());
  // Another colour's dot, dragged cell by cell onto the middle of the first line.
  const int crossed = first[first.size() / 2];
  // The way ends on the crossed cell, so the drag takes that cell and goes no further along the
  // first line.
  const std::vector<int> way = WayTo(game.Model(), lines[1].front(), crossed);
  game.Drag(way);
  const Color_Node& taken = *game.Model().GetNode(crossed);
  EXPECT_EQ(taken.color, game.Model().GetNode(lines[1].front())->color);
  const std::vector<int> rest = LineOn(game.Model(), first.front());
  // The end of the range is exclusive, so the crossed cell is not expected in the rest. This
  // relies on a way that does not touch the earlier half of the first line.
  EXPECT_EQ(rest, std::vector<int>(first.begin(), first.begin() + static_cast<long>(first.size() / 2)))
      << "the first line keeps only the part before the crossed cell";
  EXPECT_FALSE(game.Model().CheckIsConnected(*game.Model().GetNode(first.back())));
  EXPECT_FALSE(game.Board().Dot(first.back())->img_star->Owner().ActiveSelf()) << "its partner lost its star";
  EXPECT_EQ(game.Board().Board(crossed)->color, taken.color) << "the crossed cell takes the new colour";
}

TEST(Game3Play, ReleasingBesideThePartnerJoinsTheLineAndPoolsPieces) {
  Game3Driver game;
  game.UnlockUpTo(30002);
  game.StartByEvent(30002);
  // -1 stands for no line being held; the same value is expected again after the release.
  EXPECT_EQ(game.Board().DragTarget(), -1);
  const std::vector<int> line = SolutionOf(30002)[0];
  // Up to the cell before the partner dot, and let go there.
  game.Drag(Corners(std::vector<int>(line.begin(), line.end() - 1)));
  EXPECT_EQ(game.Board().DragTarget(), -1) << "no line is held after the release";
  EXPECT_TRUE(game.Model().CheckIsConnected(*game.Model().GetNode(line.front())));
  EXPECT_TRUE(game.Board().Dot(line.front())->img_star->Owner().ActiveSelf());
  EXPECT_TRUE(game.Board().Dot(line.back())->img_star->Owner().ActiveSelf());
  // The starting dot gets no piece. A line of 5 cells thus has 4 pieces, although the pointer
  // itself entered just 3 cells after the start.
  EXPECT_EQ(game.Board().Pieces().size(), line.size() - 1) << "one piece per cell entered, the partner's too";
  const int colour = game.Model().GetNode(line.front())->color;
  for (const int cell : line) EXPECT_EQ(game.Board().Board(cell)->color, colour) << cell;
  // Pressing its dot again erases the line into the pool; drawing again reuses the pool.
  const size_t created = game.Board().CreatedPieces();
  // A path of one cell is a press and a release on the dot without any move.
  game.Drag({line.front()});
  EXPECT_TRUE(game.Board().Pieces().empty());
  // With no piece left on the board, each view ever created must be in the pool; a lower number
  // would mean that one was lost.
  EXPECT_EQ(game.Board().PooledPieces(), created);
  game.DrawLine(line);
  EXPECT_EQ(game.Board().CreatedPieces(), created) << "no new views once the pool holds enough";
}

TEST(Game3Play, APointerHeldWhileTheBoardAppearsDrawsNothing) {
  Game3Driver game;
  game.UnlockUpTo(30002);
  // Held down on the level list, over where the board's first cells will be.
  game.App().Get().PointerDown({-300, 300});
  game.App().Step(1);
  game.StartByEvent(30002);
  ASSERT_TRUE(game.BoardShown());
  // The cells follow each other as neighbours on a board five wide: 0, 1, 2 along the row, then 7
  // and 12 below. Moves like these would draw a line after a proper press.
  for (const int cell : {0, 1, 2, 7, 12}) {
    game.App().Get().PointerMove(game.Cell(cell));
    game.App().Step(1);
  }
  EXPECT_TRUE(game.Board().Pieces().empty()) << "no press on this board, so no line";
  EXPECT_EQ(game.Board().DragTarget(), -1);
  // The pointer is let go at the end, so the test does not finish with a press still open.
  game.App().Get().PointerUp(game.Cell(12));
  game.App().Step(1);
}

// The "end-game" lines the app wrote to its analytics file.
int EndGameEvents(Game3Driver& game) {
  // The file is read from the start at each call, so the result is the total so far. If it does
  // not exist yet, the first getline fails and the count is 0.
  std::ifstream in(game.App().DataDir() / "events.jsonl");
  int count = 0;
  // The quotes are part of the search, so a longer name that merely contains these words does not
  // count. A line adds at most 1.
  for (std::string line; std::getline(in, line);) count += line.find("\"end-game\"") != std::string::npos ? 1 : 0;
  return count;
}

TEST(Game3Play, AFirstWinPaysOnceAndUnlocksTheNextLevelASecondWinPaysNothing) {
  Game3Driver game;
  const LevelModel& level = *Configs::TG00301.Find(kFirst);
  // The balance before the win is kept, because the checks below are about the difference and not
  // about an absolute amount.
  const int diamonds = game.Diamonds();
  const int exp = GM::GetInstance().exp;
  game.OpenLevel(0, 1);
  game.Solve(kFirst);
  game.FinishWave();
  ASSERT_EQ(game.TopDialog(), "G00303");
  ui::View* dialog = DialogManager::Instance()->Top();
  EXPECT_TRUE(dialog->Find("panel_award")->ActiveSelf());
  EXPECT_EQ(game.DialogText("panel_award/txt_coin"), "+ " + std::to_string(level.Award));
  EXPECT_EQ(game.Diamonds(), diamonds + level.Award);
  EXPECT_GT(GM::GetInstance().exp + GM::GetInstance().lv * 1000, exp) << "experience was added";
  // The records hold the ID of the level won, not a number of points.
  EXPECT_EQ(GM::GetInstance().GetScoreRecord(3), kFirst);
  EXPECT_EQ(GM::GetInstance().GetG003ScoreRecord(301), kFirst);
  // Winning clears the saved game, so a restart does not resume a finished level. It becomes 3
  // again as soon as the next level opens.
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
  EXPECT_EQ(TaskData::GetInstance().Get(G3BoardManager::kTaskLevelsWon).value, 1);
  EXPECT_EQ(EndGameEvents(game), 1) << "a win reports the end of a game";
  // The award is already in the balance when the dialog is on top; the extra frames let the dialog
  // run, so a second payment would show up here.
  game.App().Step(60);
  EXPECT_EQ(game.Diamonds(), diamonds + level.Award) << "paid once, not again when the dialog starts";

  game.TapDialogButton("btn_next");
  game.App().Step(20);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(game.Model().CheckPoint(), level.Next);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 3);
  // The list counts from 0: index 1 is level 2, opened by the first win, and index 2 is level 3,
  // which still waits for level 2.
  EXPECT_TRUE(game.Page().m_checkPoints[1]->activity) << "level 2 is playable";
  EXPECT_FALSE(game.Page().m_checkPoints[2]->activity);
  EXPECT_TRUE(game.Page().m_checkPoints[0]->done);
  EXPECT_EQ(game.Page().m_lvs[0]->Label->value, "1/30");

  // Back to the grid through the pause dialog, and level 1 once more.
  game.Board().OnClickBack();
  game.App().Step(20);
  ASSERT_EQ(game.TopDialog(), "pause");
  game.TapDialogButton("btn_home");
  game.App().Step(20);
  // Leaving a level with lines on it asks first.
  if (game.TopDialog() != "pause") {
    game.TapDialogButton("btn_ok");
    game.App().Step(20);
  }
  ASSERT_TRUE(game.PageShown());
  game.TapLevel(0);
  game.Solve(kFirst);
  game.FinishWave();
  ASSERT_EQ(game.TopDialog(), "G00303");
  EXPECT_FALSE(DialogManager::Instance()->Top()->Find("panel_award")->ActiveSelf());
  EXPECT_EQ(game.Diamonds(), diamonds + level.Award) << "a second win pays nothing";
  // The task counts repeated wins as well, unlike the award, so it goes to 2 while the diamonds
  // stay the same.
  EXPECT_EQ(TaskData::GetInstance().Get(G3BoardManager::kTaskLevelsWon).value, 2);
  EXPECT_EQ(EndGameEvents(game), 2);
}

TEST(Game3Play, AgainPaysFiveAndOpensTheNextLevelHomeReturnsToTheLevelSelection) {
  Game3Driver game;
  game.OpenLevel(0, 1);
  game.Solve(kFirst);
  game.FinishWave();
  // Read after the award of the win has been paid, so the difference below is the button's bonus
  // alone.
  const int diamonds = game.Diamonds();
  game.TapDialogButton("btn_again");
  game.App().Step(20);
  EXPECT_EQ(game.Diamonds(), diamonds + G3WinDialog::kAgainDiamonds);
  EXPECT_EQ(game.Model().CheckPoint(), 30002) << "again opens the next level, as its label says";
  EXPECT_EQ(game.TopDialog(), "");

  game.Solve(30002);
  game.FinishWave();
  ASSERT_EQ(game.TopDialog(), "G00303");
  game.TapDialogButton("btn_home");
  game.App().Step(20);
  EXPECT_TRUE(game.PageShown());
  EXPECT_FALSE(game.BoardShown());
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
  // Index 2 is level 3: it opens because 30002 has now been won too, which also turns the
  // category's label from 1/30 into 2/30.
  EXPECT_TRUE(game.Page().m_checkPoints[2]->activity) << "the grid was rebuilt with the new record";
  EXPECT_EQ(game.Page().m_lvs[0]->Label->value, "2/30");
}

TEST(Game3Play, TheListsScrollByDraggingWithoutOpeningWhatTheDragStartedOn) {
  Game3Driver game;
  const ui::Vec2 first = game.Page().m_lvs[0]->Owner().Position();
  // Upwards is positive, so this drag pushes the list up and brings the lower categories into
  // view.
  game.App().Drag(first, first + ui::Vec2{0, 400}, 0.3);
  EXPECT_FALSE(game.Page().GridShown()) << "a drag is no tap";
  const float scrolled = game.Page().ScrollOffset(false);
  // More than 300 of the 400 dragged units is enough; the next check ties the entry's new position
  // to the exact offset.
  EXPECT_GT(scrolled, 300.0f);
  EXPECT_NEAR(game.Page().m_lvs[0]->Owner().Position().y, first.y + scrolled, 0.01f);
  // The list stops at its end.
  game.App().Drag(first, first + ui::Vec2{0, 1200}, 0.3);
  // The long drag asks for more than the list has, so this is the greatest offset. The same drag
  // once more must leave it as it is.
  const float end = game.Page().ScrollOffset(false);
  const ui::View& last = game.Page().m_lvs.back()->Owner();
  // The scroll view's position is its centre, so half its height below that is the lower edge; the
  // last entry has to lie above it.
  EXPECT_GT(last.Position().y, game.Page().ScrollViewLv->Position().y - game.Page().ScrollViewLv->Size().y / 2) << "the last category is in view";
  game.App().Drag(first, first + ui::Vec2{0, 400}, 0.3);
  EXPECT_EQ(game.Page().ScrollOffset(false), end);
}

TEST(Game3Play, ALockedCategoryShowsItsToastAndStaysClosed) {
  Game3Driver game;
  EXPECT_TRUE(game.Page().m_lvs[0]->m_isActivity);
  EXPECT_FALSE(game.Page().m_lvs[1]->m_isActivity);
  game.TapCategory(1);
  game.App().Step(5);
  EXPECT_FALSE(game.Page().GridShown());
  const std::vector<std::string> toasts = game.Toasts();
  // Asserted before toasts[0] is read, and exactly one, so a single tap must not show the message
  // twice.
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], Language::GetText("TXT_NO_50055"));
  // Locked levels of the open category do nothing.
  game.TapCategory(0);
  ASSERT_TRUE(game.Page().GridShown());
  // Index 5 is the sixth level, still locked on a fresh start where nothing has been won.
  game.TapLevel(5);
  EXPECT_TRUE(game.PageShown());
  EXPECT_FALSE(game.BoardShown());
}

TEST(Game3Play, TheHintDrawsOneLineForOneHundredDiamondsTooFewShowTheToast) {
  Game3Driver game;
  game.UnlockUpTo(30002);
  game.StartByEvent(30002);
  // 250 covers two hints at 100 each, so a tap that paid twice would leave 50 instead of 150.
  game.SetDiamonds(250);
  game.App().TapView("Game3/G00301/btn_hint");
  EXPECT_EQ(game.Diamonds(), 150);
  const auto lines = SolutionOf(30002);
  EXPECT_EQ(LineOn(game.Model(), lines[0].front()), lines[0]) << "the first colour's solution, drawn";
  EXPECT_EQ(game.Board().Pieces().size(), lines[0].size() - 1);
  EXPECT_TRUE(game.Board().Dot(lines[0].back())->img_star->Owner().ActiveSelf());
  // Pieces appear small and grow, so their scale is checked after 30 frames and not right after
  // the tap.
  game.App().Step(30);
  for (const G3Line* piece : game.Board().Pieces()) EXPECT_FLOAT_EQ(piece->Owner().Scale().x, 1.0f) << "every piece has grown in";

  // 50 is below the price of 100, so this tap must neither take diamonds nor add a piece to the
  // ones already drawn.
  game.SetDiamonds(50);
  game.App().TapView("Game3/G00301/btn_hint");
  EXPECT_EQ(game.Diamonds(), 50);
  EXPECT_EQ(game.Board().Pieces().size(), lines[0].size() - 1) << "nothing else changes";
  EXPECT_TRUE(game.BoardShown()) << "the board stays on screen";
  ASSERT_FALSE(game.Toasts().empty());
  EXPECT_EQ(game.Toasts()[0], Language::GetText("TXT_NO_50001"));
}

TEST(Game3Play, BackGoesFromTheGridToTheCategoriesAndThenHome) {
  Game3Driver game;
  int homes = 0;
  GlobalEventHandle::add_OnClickPageButtonHandle(Callback<const std::string&, int>(&homes, [&homes](const std::string& name, int) {
    // Page events with other names add 0, so the count is that of the requests to go home.
    homes += name == "main" ? 1 : 0;
  }));
  game.TapCategory(0);
  ASSERT_TRUE(game.Page().GridShown());
  game.App().Back();
  EXPECT_FALSE(game.Page().GridShown());
  EXPECT_EQ(homes, 0);
  game.App().Back();
  EXPECT_EQ(homes, 1);
  // On the board the back key opens the pause dialog, titled with the level.
  game.OpenLevel(0, 1);
  game.App().Back();
  game.App().Step(20);
  ASSERT_EQ(game.TopDialog(), "pause");
  EXPECT_EQ(game.DialogText("lb_score"), Language::GetText("TXT_NO_10007"));
  // The dialog shows the level's number in its category, not its ID 30001.
  EXPECT_EQ(game.DialogText("lb_score_value"), "1");
  game.App().Back();
  game.App().Step(20);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_TRUE(game.BoardShown());
}

// The pause shows the level's number where other games show a score; home and restart ask
// about the level, not about a score to lose, and no keeps the level as it is.
TEST(Game3Play, ThePausesQuestionsSpeakOfTheLevel) {
  Game3Driver game;
  game.OpenLevel(0, 1);
  struct Case {
    const char* button;
    const char* question;
  };
  for (const Case& c : {Case{"btn_home", "TXT_NO_81005"}, Case{"btn_refresh", "TXT_NO_81006"}}) {
    // Adds the button's name to a failure message, since both cases run through the same checks.
    SCOPED_TRACE(c.button);
    game.App().Back();
    game.App().Step(20);
    ASSERT_EQ(game.TopDialog(), "pause");
    game.TapDialogButton(c.button);
    game.App().Step(20);
    ASSERT_EQ(game.TopDialog(), "confirm");
    EXPECT_EQ(game.DialogText("content"), Language::GetText(c.question));
    // The question must be about the level, so the word for points must not turn up in its text.
    EXPECT_EQ(game.DialogText("content").find("score"), std::string::npos);
    game.TapDialogButton("btn_cancel");
    game.App().Step(20);
    EXPECT_EQ(game.TopDialog(), "pause") << "no keeps the level paused";
    // Closes the pause that the refusal returned to, so the second case starts from a board with
    // no dialog open.
    game.App().Back();
    game.App().Step(20);
    EXPECT_EQ(game.TopDialog(), "");
    EXPECT_TRUE(game.BoardShown());
    EXPECT_EQ(game.Model().CheckPoint(), kFirst);
  }
}

TEST(Game3Play, TheKeyboardAloneWinsALevel) {
  Game3Driver game;
  // The arrows and Enter open the first category and its first level.
  game.Key(ui::Key::Down);
  game.Key(ui::Key::Enter);
  ASSERT_TRUE(game.Page().GridShown());
  // No arrow is pressed in between: with the grid open, the focus is expected to be on the first
  // level already.
  game.Key(ui::Key::Space);
  ASSERT_TRUE(game.BoardShown());
  for (int step = 0; step < 4; ++step) game.KeyLine(StepLine(step));
  EXPECT_TRUE(game.Board().WaveRunning());
  game.FinishWave();
  EXPECT_EQ(game.TopDialog(), "G00303");
  EXPECT_EQ(GM::GetInstance().GetScoreRecord(3), kFirst);
  // The win dialog's buttons by focus: the first key shows it, Enter takes the first button.
  game.Key(ui::Key::Tab);
  game.Key(ui::Key::Enter);
  game.App().Step(20);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(game.Model().CheckPoint(), 30002) << "next, by the keyboard";
}

TEST(Game3Play, ReturnIsIgnoredDuringTheWaveAndLeavingMidWaveRecordsNothing) {
  Game3Driver game;
  game.UnlockUpTo(30002);
  game.StartByEvent(30002);
  game.Solve(30002);
  // Without a running wave, the two attempts to go back below would prove nothing.
  ASSERT_TRUE(game.Board().WaveRunning());
  game.App().Back();
  // The back key and the board's own handler are two ways to the pause, and both must be refused
  // during the wave.
  game.Board().OnClickBack();
  game.App().Step(5);
  EXPECT_EQ(game.TopDialog(), "") << "no pause while the level is being won";
  // The game list starting another level now (it calls DestroyMap first) ends the wave.
  game.Model().DestroyMap();
  game.StartByEvent(30003);
  // Gives a wave that was not ended the time to finish and to open its dialog over the new level.
  game.App().StepSeconds(3);
  EXPECT_EQ(game.TopDialog(), "");
  // UnlockUpTo(30002) left the record at 30001. It would be 30002 if the abandoned wave had still
  // recorded its win.
  EXPECT_EQ(GM::GetInstance().GetScoreRecord(3), 30001);
  EXPECT_EQ(game.Model().CheckPoint(), 30003);
  EXPECT_TRUE(game.Board().CanClick());
}

TEST(Game3Play, TheLastLevelsNextReturnsToTheLevelListAndABrokenStartNeverShowsAnEmptyBoard) {
  Game3Driver game;
  int last = 0;
  // The table is searched for its highest ID, so the test follows the data when levels are added.
  for (const auto& [key, level] : Configs::TG00301) last = std::max(last, level.ID);
  game.UnlockUpTo(last);
  game.StartByEvent(last);
  game.Solve(last);
  game.FinishWave();
  game.TapDialogButton("btn_next");
  game.App().Step(5);
  EXPECT_TRUE(game.PageShown());
  EXPECT_FALSE(game.BoardShown());
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);

  // Attached before the start and detached right after it, so the captured lines belong to this
  // one attempt.
  auto log = platform::LogCapture::Attach();
  game.StartByEvent(99999);
  log->Detach();
  EXPECT_TRUE(game.PageShown());
  EXPECT_FALSE(game.BoardShown());
  EXPECT_TRUE(log->Contains("99999"));
}

TEST(Game3Play, TheColourLabelsFollowTheSetting) {
  Game3Driver game;
  game.UnlockUpTo(30002);
  game.StartByEvent(30002);
  const std::vector<int> line = SolutionOf(30002)[0];
  game.DrawLine(line);
  G3Line* dot = game.Board().Dot(line.front());
  EXPECT_FALSE(dot->ColorAidShown());
  game.Store().SetInt(G3BoardManager::kColorAidKey, 1);
  // Writing the setting is followed by this event, which makes a board already on screen take over
  // the new value.
  EventCenter::Getinstate().EventTrigger(G3BoardManager::kSettingsChanged);
  EXPECT_TRUE(dot->ColorAidShown());
  EXPECT_EQ(dot->txt_label->value, std::to_string(dot->color));
  // Leaves out both dots: in a line of 5 cells it visits 1, 2 and 3. Adding to i, rather than
  // subtracting from the unsigned size, cannot wrap around on an empty line.
  for (size_t i = 1; i + 1 < line.size(); ++i) {
    const G3Line* cell = game.Board().Dot(line[i]);
    EXPECT_TRUE(cell->ColorAidShown()) << line[i];
    EXPECT_EQ(cell->txt_label->value, std::to_string(dot->color));
    EXPECT_LT(cell->txt_label->color.a, 1.0f) << "the line carries it faintly";
  }
  // Cutting the line takes its labels away with it.
  game.Drag({line.front()});
  EXPECT_FALSE(game.Board().Dot(line[1])->ColorAidShown());
  EXPECT_TRUE(dot->ColorAidShown()) << "the dot keeps its own";
  game.Store().SetInt(G3BoardManager::kColorAidKey, 0);
  EventCenter::Getinstate().EventTrigger(G3BoardManager::kSettingsChanged);
  EXPECT_FALSE(dot->ColorAidShown());
}

}  // namespace
}  // namespace game3e2e

namespace game3e2e {
namespace {

// The app opened on the menu, then Game 3's level list and its first level as the game
// list opens them (by their page events).
class Game3InTheMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Step(5);
    GlobalEventHandle::EmitClickPageButtonHandle("Game03", 0);
    app.Step(3);
    ASSERT_NE(Game3Manager::Instance(), nullptr) << "the page G003";
    ASSERT_TRUE(Game3Manager::Instance()->Owner().ActiveInHierarchy());
    GlobalEventHandle::EmitClickPageButtonHandle("Game03", kFirst);
    app.Step(3);
    ASSERT_NE(G3BoardManager::Instance(), nullptr);
    ASSERT_TRUE(G3BoardManager::Instance()->Owner().ActiveInHierarchy());
  }
  static AppOptions MenuOptions() {
    AppOptions options;
    options.scene = "menu";
    return options;
  }

  AppDriver app{MenuOptions()};
};

TEST_F(Game3InTheMenu, TheMenuOpensTheLevelListAndTheBoardAndTheKeysReachTheBoard) {
  G3BoardManager& board = *G3BoardManager::Instance();
  ASSERT_NE(board.Dot(19), nullptr) << "the board's views are built";
  // Through the menu's focus navigator: the first key shows the focus, then the board's cursor.
  app.PressKey(ui::Key::Right);
  app.PressKey(ui::Key::Right);
  EXPECT_GE(board.CursorCell(), 0) << "the arrows reach the board's cursor";
  // The menu's back key pauses the level; home leaves it for the cards.
  app.Back();
  app.Step(20);
  DialogManager* dialogs = DialogManager::Instance();
  ASSERT_NE(dialogs, nullptr);
  ASSERT_NE(dialogs->Top(), nullptr);
  ASSERT_EQ(dialogs->Top()->Name(), "pause");
  app.Tap(dialogs->Top()->Find("btn_home")->Position());
  app.Step(20);
  if (dialogs->Top()) {
    app.Tap(dialogs->Top()->Find("btn_ok")->Position());
    app.Step(20);
  }
  EXPECT_EQ(dialogs->Top(), nullptr);
  EXPECT_FALSE(board.Owner().ActiveInHierarchy()) << "back on the cards";
  EXPECT_FALSE(G3BoardGenerator::GetInstance().HasBoard() && GM::GetInstance().GetSavedGameID() == 3);
}

// By keys alone the hint is reached with Tab and pressed with Enter: the board takes the
// keys only while it holds the focus.
TEST_F(Game3InTheMenu, TabReachesTheHintAndEnterPressesIt) {
  ui::View* hint = G3BoardManager::Instance()->Owner().Find("btn_hint");
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(ui::FocusNavigator::Instance(), nullptr);
  GM::GetInstance().AddDiamond(250 - GM::GetInstance().diamond, false);
  for (int i = 0; i < 12 && ui::FocusNavigator::Instance()->Focused() != hint; ++i) app.PressKey(ui::Key::Tab);
  ASSERT_EQ(ui::FocusNavigator::Instance()->Focused(), hint) << "Tab reaches the hint";
  app.PressKey(ui::Key::Enter);
  app.Step(2);
  EXPECT_EQ(GM::GetInstance().diamond, 250 - G3BoardGenerator::kHintPrice) << "Enter pressed the hint";
}

// The board's white cursor is its focus mark: it hides while Tab has the focus on the hint
// or the back button (a line carried by the keys is let go), and comes back on its cell
// when the focus returns to the board.
TEST_F(Game3InTheMenu, TheCursorHidesWhileTheFocusIsOffTheBoardAndComesBackOnItsCell) {
  G3BoardManager& board = *G3BoardManager::Instance();
  ui::FocusNavigator& focus = *ui::FocusNavigator::Instance();
  ASSERT_NE(board.m_cursor, nullptr);
  ui::View& cursor = *board.m_cursor;
  for (int i = 0; i < 3 && !cursor.ActiveSelf(); ++i) app.PressKey(ui::Key::Down);
  ASSERT_TRUE(cursor.ActiveSelf()) << "the keys show the cursor";
  ASSERT_EQ(focus.Focused(), board.gameBox);
  app.PressKey(ui::Key::Space);  // picks up the line of the dot under the cursor
  ASSERT_TRUE(board.CarryingByKey());
  const int cell = board.CursorCell();
  const ui::Vec2 at = cursor.Position();

  std::vector<std::string> visited;
  for (int i = 0; i < 12; ++i) {
    app.PressKey(ui::Key::Tab);
    app.Step(1);
    const ui::View* now = focus.Focused();
    ASSERT_NE(now, nullptr);
    if (now == board.gameBox) break;
    visited.push_back(now->Name());
    EXPECT_FALSE(cursor.ActiveInHierarchy()) << "the focus is on " << now->Name();
    EXPECT_FALSE(board.CarryingByKey()) << "the carried line was let go";
    if (now->Name() == "btn_hint") {
      EXPECT_TRUE(app.Screenshot(ShotPath("focus-on-hint")));
    }
  }
  EXPECT_NE(std::find(visited.begin(), visited.end(), "btn_hint"), visited.end()) << "Tab went through the hint";
  ASSERT_EQ(focus.Focused(), board.gameBox) << "Tab came back to the board";
  EXPECT_TRUE(cursor.ActiveSelf()) << "the cursor is back";
  EXPECT_EQ(board.CursorCell(), cell);
  EXPECT_FLOAT_EQ(cursor.Position().x, at.x);
  EXPECT_FLOAT_EQ(cursor.Position().y, at.y);
}

// A hint without the diamonds for it opens the shop, whose way back says and goes back to
// the level: the board as it was left, with its line, and the diamonds earned there buy
// the hint. Opened from the menu's cards, the shop goes back to the cards.
TEST_F(Game3InTheMenu, TheShopOpenedByAHintGoesBackToTheLevelAsItWasAndFromTheCardsToThem) {
  G3BoardManager& board = *G3BoardManager::Instance();
  G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  GM& gm = GM::GetInstance();
  const std::vector<int> line = SolutionOf(kFirst).front();
  const std::vector<int> corners = Corners(line);
  app.Press(board.CellWorldPosition(corners.front()));
  for (size_t i = 1; i < corners.size(); ++i) {
    app.Get().PointerMove(board.CellWorldPosition(corners[i]));
    app.Step(1);
  }
  app.Release(board.CellWorldPosition(corners.back()));
  app.Step(2);
  ASSERT_TRUE(model.CheckIsConnected(*model.GetNode(line.front()))) << "a line drawn before the hint";

  gm.AddDiamond(-gm.diamond, false);
  app.Tap(board.Owner().Find("btn_hint")->Position());
  app.Step(20);
  ui::View* shop = app.Find("MainSceneHolder/MainScene/panel_content/shop");
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->ActiveInHierarchy());
  EXPECT_EQ(app.TextOf("MainSceneHolder/MainScene/panel_content/shop/btn_back/label"), "Back to the level");
  EXPECT_TRUE(app.Screenshot(ShotPath("shop-from-hint")));
  gm.AddDiamond(Shop::kVideoDiamonds, true);  // as the shop's video pays
  app.Tap(shop->Find("btn_back")->Position());
  app.Step(40);
  EXPECT_FALSE(shop->ActiveInHierarchy());
  ASSERT_TRUE(board.Owner().ActiveInHierarchy()) << "the level, not the cards";
  EXPECT_EQ(model.CheckPoint(), kFirst);
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(line.front()))) << "its line as it was";
  EXPECT_TRUE(app.Screenshot(ShotPath("back-from-shop")));
  app.Tap(board.Owner().Find("btn_hint")->Position());
  app.Step(20);
  EXPECT_FALSE(shop->ActiveInHierarchy());
  EXPECT_EQ(gm.diamond, Shop::kVideoDiamonds - G3BoardGenerator::kHintPrice) << "the shop's diamonds bought the hint";

  // Home from the pause ends the level; the bottom bar's shop then goes back to the cards.
  app.Back();
  app.Step(20);
  DialogManager& dialogs = *DialogManager::Instance();
  ASSERT_NE(dialogs.Top(), nullptr);
  app.Tap(dialogs.Top()->Find("btn_home")->Position());
  app.Step(20);
  if (dialogs.Top()) {
    app.Tap(dialogs.Top()->Find("btn_ok")->Position());
    app.Step(20);
  }
  ASSERT_FALSE(board.Owner().ActiveInHierarchy());
  GlobalEventHandle::EmitClickPageButtonHandle("shop", 0);
  app.Step(20);
  ASSERT_TRUE(shop->ActiveInHierarchy());
  EXPECT_EQ(app.TextOf("MainSceneHolder/MainScene/panel_content/shop/btn_back/label"), "Back to the menu");
  app.Back();
  app.Step(40);
  EXPECT_FALSE(shop->ActiveInHierarchy());
  ui::View* cards = app.Find("MainSceneHolder/MainScene/panel_content/gamelist/list");
  ASSERT_NE(cards, nullptr);
  EXPECT_TRUE(cards->ActiveInHierarchy()) << "the menu's cards";
  EXPECT_EQ(gm.GetSavedGameID(), 0) << "no level waits to be resumed";
}

}  // namespace
}  // namespace game3e2e
