// Hand-made dot-puzzle levels and a pointer that plays them, for the Game 3 model tests.
#pragma once

#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/ConfigRecords.h"
#include "game3/BoardPos.h"
#include "game3/G3BoardGenerator.h"

namespace g3test {

// A solution line: its first and last cells are the colour's dots, the others its line cells.
using Lines = std::vector<std::vector<int>>;

// The map text of a board of `cells` cells covered by `lines` (colour k is lines[k - 1]).
std::string MapText(int cells, const Lines& lines);
LevelModel MakeLevel(int id, int row, int col, const Lines& lines, int category = 301, int next = 0);
// Puts the row into the level table under the decimal text of its ID.
void AddLevel(const LevelModel& level);

// The 3 x 3 board with colours 1 and 2 of the map format's own example.
constexpr const char* kExampleMap = "[[1,0],[1,1],[1,0],[2,0],[2,1],[2,2],[2,0],[2,4],[2,3]]";
LevelModel ExampleLevel(int id, int category = 301, int next = 0);

// A 5 x 5 board of five colours:
//   1 1 1 1 1     1: 0-1-2-3-4-9
//   2 3 3 3 1     2: 5-10-11-12-13-14
//   2 2 2 2 2     3: 6-7-8
//   4 4 4 4 4     4: 15-16-17-18-19-24
//   5 5 5 5 4     5: 20-21-22-23
Lines StripeLines();
// The first level's board: the four tutorial lines, colours 1 to 4 in step order.
Lines TutorialLines();
// One colour that snakes row by row over the whole board.
Lines SnakeLines(int row, int col);

// The cells of the line that starts at `head`, following `next`.
std::vector<int> LineFrom(const G3BoardGenerator& model, int head);
// Every cell's colour in row-major order.
std::vector<int> Colours(const G3BoardGenerator& model);

// A pointer on cell centres, as the board controller drives the model.
class Pointer {
 public:
  explicit Pointer(G3BoardGenerator& model) : m_model(model) {}
  int Press(int cell);
  // A drag step to `cell`; keeps the drag cell the model hands back.
  int DragTo(int cell);
  void Release(int cell);
  void ReleaseOffBoard() { m_model.CheckUpPos({400.0f, 400.0f}); }
  // Press on the first cell, drag over the others one by one, release on the last.
  void Draw(const std::vector<int>& cells);
  int DragCell() const { return m_drag; }

 private:
  BoardPos At(int cell) const { return m_model.GetCellCenter(cell); }
  G3BoardGenerator& m_model;
  int m_drag = -1;
};

// Everything the model reports to its controller.
struct Recorder {
  std::vector<int> added;
  std::vector<int> removed;
  int refreshes = 0;
  int reloads = 0;
  int victories = 0;
  int destroys = 0;
  int handStops = 0;
  std::vector<int> handSteps;

  void Attach(G3BoardGenerator& model);
  void ClearChanges() {
    added.clear();
    removed.clear();
    refreshes = 0;
  }
};

}  // namespace g3test
