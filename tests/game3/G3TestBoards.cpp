// The hand-made levels and the cell-centre pointer of the Game 3 model tests.
#include "G3TestBoards.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/Configs.h"

namespace g3test {

// Turns lists of cell indices into level rows, and plays or reads back lines on the board model.
// MapText writes the map from the lines, MakeLevel wraps it in a row and AddLevel stores it, which
// has to happen before the model starts that level. Pointer keeps the drag cell between calls, as
// the model is handed it with each drag step, while LineFrom and Colours read the resulting board.
std::string MapText(int cells, const Lines& lines) {
  // A cell that no line covers keeps colour 0.
  std::vector<std::string> entries(static_cast<size_t>(cells), "[0,0]");
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::vector<int>& line = lines[k];
    for (size_t i = 0; i < line.size(); ++i) {
      const bool dot = i == 0 || i + 1 == line.size();
      // Both ends are written with 0 and the cells between with their position: {6, 7, 8} as the
      // third line gives [3,0], [3,1], [3,0].
      entries[static_cast<size_t>(line[i])] = fmt::format("[{},{}]", k + 1, dot ? 0 : i);
    }
  }
  return fmt::format("[{}]", fmt::join(entries, ","));
}

LevelModel MakeLevel(int id, int row, int col, const Lines& lines, int category, int next) {
  LevelModel level;
  level.ID = id;
  level.Next = next;
  // 30005 becomes level 5.
  level.Level = id % 1000;
  level.G003 = category;
  level.Row = row;
  level.Col = col;
  level.Target = static_cast<int>(lines.size());
  level.Maps = MapText(row * col, lines);
  level.Award = 10;
  return level;
}

void AddLevel(const LevelModel& level) { Configs::TG00301.Set(std::to_string(level.ID), level); }

LevelModel ExampleLevel(int id, int category, int next) {
  LevelModel level = MakeLevel(id, 3, 3, {{0, 1, 2}, {3, 4, 5, 8, 7, 6}}, category, next);
  // The same text MapText makes of these lines: the second line turns at cell 5, so cell 8 holds
  // [2,3] and cell 7 holds [2,4].
  level.Maps = kExampleMap;
  return level;
}

Lines StripeLines() {
  return {{0, 1, 2, 3, 4, 9}, {5, 10, 11, 12, 13, 14}, {6, 7, 8}, {15, 16, 17, 18, 19, 24}, {20, 21, 22, 23}};
}

Lines TutorialLines() {
  return {{19, 24, 23, 22, 21, 20, 15}, {16, 11, 6, 7, 8}, {13, 14, 9, 4, 3, 2, 1, 0, 5, 10}, {12, 17, 18}};
}

Lines SnakeLines(int row, int col) {
  std::vector<int> line;
  for (int r = 0; r < row; ++r) {
    // Odd rows run backwards so that neighbours in the list touch on the board: with 3 columns, 0
    // 1 2 is followed by 5 4 3.
    for (int c = 0; c < col; ++c) line.push_back(r * col + (r % 2 == 0 ? c : col - 1 - c));
  }
  return {line};
}

std::vector<int> LineFrom(const G3BoardGenerator& model, int head) {
  std::vector<int> cells;
  const Color_Node* node = model.GetNode(head);
  // The size limit ends the walk if the links form a loop; a result longer than the board is the
  // sign of one.
  while (node && cells.size() <= static_cast<size_t>(model.MapRow() * model.MapCol())) {
    cells.push_back(node->index);
    if (!node->HasNext()) break;
    node = model.GetNode(node->next);
  }
  return cells;
}

std::vector<int> Colours(const G3BoardGenerator& model) {
  std::vector<int> colours;
  for (int i = 0; i < model.MapRow() * model.MapCol(); ++i) {
    const Color_Node* node = model.GetNode(i);
    // -1 stands for a cell without a node.
    colours.push_back(node ? node->color : -1);
  }
  return colours;
}

int Pointer::Press(int cell) {
  m_drag = m_model.CheckClickPos(At(cell));
  return m_drag;
}

int Pointer::DragTo(int cell) {
  // Without a held cell the model is not called. The same -1 comes back when the model leaves the
  // drag cell as it is.
  if (m_drag == -1) return -1;
  const int shortened = m_model.CheckDropPos(m_drag, At(cell));
  if (shortened != -1) m_drag = shortened;
  return shortened;
}

void Pointer::Release(int cell) {
  // The model hears of the release even when nothing was held.
  m_model.CheckUpPos(At(cell));
  m_drag = -1;
}

void Pointer::Draw(const std::vector<int>& cells) {
  if (cells.empty()) return;
  Press(cells.front());
  // Starts at the second cell, as the press has already taken the first.
  for (size_t i = 1; i < cells.size(); ++i) DragTo(cells[i]);
  Release(cells.back());
}

// The handlers hold this recorder's address, so it must stay in place while the model can still
// report. The first four events take a further listener by Add, while the last four are assigned
// and replace the handler that was there.
void Recorder::Attach(G3BoardGenerator& model) {
  model.DoAddBlockHandle.Add(Callback<int>(this, [this](int cell) { added.push_back(cell); }));
  model.DoRemoveBlockHandle.Add(Callback<int>(this, [this](int cell) { removed.push_back(cell); }));
  model.DoRefreshHandle.Add(Callback<>(this, [this] { ++refreshes; }));
  model.DoReloadMapsHandle.Add(Callback<>(this, [this] { ++reloads; }));
  model.ShowVictoryHandle = Callback<>(this, [this] { ++victories; });
  model.DestroyMapHandle = Callback<>(this, [this] { ++destroys; });
  model.PlayHandAnimationHandle = Callback<int>(this, [this](int step) { handSteps.push_back(step); });
  model.StopHandAnimationHandle = Callback<>(this, [this] { ++handStops; });
}

}  // namespace g3test
