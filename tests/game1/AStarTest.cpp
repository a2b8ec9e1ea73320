// The grid path finder: neighbour order, routes inside the walkable cells, shortest lengths.
#include <cstdlib>
#include <ostream>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game1/AStar.h"
#include "game1/Grid.h"

// Readable failures: "(x, y)".
void PrintTo(const AVec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

namespace {

// A grid from rows of text, top row first in the picture: '.' walkable, '#' blocked.
// Picture row i is grid y = (rows - 1 - i), so "up" (y + 1) is up in the picture.
Grid GridFromPicture(const std::vector<std::string>& picture) {
  // The first row sets the width for the whole grid, so a picture needs at least one row and all
  // its rows must be equally long.
  const int rows = static_cast<int>(picture.size());
  const int cols = static_cast<int>(picture.front().size());
  Grid grid(cols, rows);
  for (int i = 0; i < rows; ++i) {
    // With three rows, picture row 0 fills y = 2 and row 2 fills y = 0; x is the character's place
    // in its row.
    for (int x = 0; x < cols; ++x) grid.setWalk(x, rows - 1 - i, picture[static_cast<size_t>(i)][static_cast<size_t>(x)] == '.');
  }
  return grid;
}

// Reduces nodes to their coordinates, so a whole route can be compared in order with one EXPECT_EQ
// and a mismatch prints through PrintTo.
std::vector<AVec2> Coordinates(const std::vector<Node>& path) {
  std::vector<AVec2> out;
  for (const Node& n : path) out.push_back({n.x, n.y});
  return out;
}

// The same for the node pointers that Grid::find returns; the pointers are read here and not kept.
std::vector<AVec2> Coordinates(const std::vector<Node*>& nodes) {
  std::vector<AVec2> out;
  for (const Node* n : nodes) out.push_back({n->x, n->y});
  return out;
}

void ExpectOrthogonalStepsOverWalkableCells(const Grid& grid, const std::vector<Node>& path) {
  // Written as i + 1 < size because size() - 1 would wrap round to a huge value for an empty path.
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const int dx = std::abs(path[i + 1].x - path[i].x);
    const int dy = std::abs(path[i + 1].y - path[i].y);
    EXPECT_EQ(dx + dy, 1) << "step " << i << " must change exactly one coordinate by 1";
  }
  // Starts at 1: the start node is exempt from the walkable check, while each cell entered after
  // it must be open.
  for (size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(grid.isWalk(path[i].x, path[i].y)) << "node " << i;
}

// Steps of a shortest 4-way route through walkable cells, -1 when there is none.
int BreadthFirstDistance(const Grid& grid, AVec2 from, AVec2 to) {
  // -1 means not reached yet, so the distance table also serves as the visited mark.
  std::vector<int> dist(static_cast<size_t>(grid.col * grid.row), -1);
  // Columns lie one after another: in a grid of 3 columns and 2 rows, cell (2, 1) is entry 2 * 2 +
  // 1 = 5, the last of six.
  auto at = [&](int x, int y) -> int& { return dist[static_cast<size_t>(x * grid.row + y)]; };
  std::queue<AVec2> queue;
  at(from.x, from.y) = 0;
  queue.push(from);
  while (!queue.empty()) {
    const AVec2 c = queue.front();
    queue.pop();
    // Cells leave the queue in order of distance, so the value found here is already the shortest.
    // When both ends are the same cell it is 0.
    if (c == to) return at(c.x, c.y);
    for (const AVec2 d : {AVec2{0, 1}, AVec2{1, 0}, AVec2{0, -1}, AVec2{-1, 0}}) {
      const int nx = c.x + d.x, ny = c.y + d.y;
      // isWalk must be asked first: it answers false outside the grid, which keeps at() from
      // indexing beyond the table.
      if (!grid.isWalk(nx, ny) || at(nx, ny) >= 0) continue;
      at(nx, ny) = at(c.x, c.y) + 1;
      queue.push({nx, ny});
    }
  }
  // The queue ran dry, so no chain of open cells joins the two ends.
  return -1;
}

}  // namespace

TEST(Grid, StartsBlockedAndAnswersOutsideCellsAsBlocked) {
  Grid grid(3, 2);
  // The outer index is x and the inner one y: 3 columns of 2 cells each.
  EXPECT_EQ(grid.nodes.size(), 3u);
  EXPECT_EQ(grid.nodes[2].size(), 2u);
  EXPECT_EQ(grid.getNode(2, 1).x, 2);
  EXPECT_EQ(grid.getNode(2, 1).y, 1);
  EXPECT_FALSE(grid.isWalk(0, 0));
  grid.setWalk(2, 1, true);
  EXPECT_TRUE(grid.isWalk(2, 1));
  // Valid x runs from 0 to 2 and valid y from 0 to 1, so these probe one step past each upper edge
  // and one below zero.
  EXPECT_FALSE(grid.isInside(3, 0));
  EXPECT_FALSE(grid.isInside(0, 2));
  EXPECT_FALSE(grid.isInside(-1, 0));
  EXPECT_FALSE(grid.isWalk(3, 1));
  EXPECT_FALSE(grid.isWalk(2, -1));
}

TEST(Grid, FindListsNeighboursInTheFixedOrderForEachDiagonalRule) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    DiagonalMovement movement;
    std::vector<AVec2> expected;
  };
  // Around the centre (1, 1): up (1,2), right (2,1), down (1,0), left (0,1); diagonals
  // left-up (0,2), right-up (2,2), right-down (2,0), left-down (0,0).
  const std::vector<Case> cases = {
      {"open, never", {"...", "...", "..."}, DiagonalMovement::NEVER, {{1, 2}, {2, 1}, {1, 0}, {0, 1}}},
      {"open, always",
       {"...", "...", "..."},
       DiagonalMovement::ALWAYS,
       {{1, 2}, {2, 1}, {1, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}, {0, 0}}},
      {"only left open: at most one obstacle",
       {".#.", "..#", ".#."},
       DiagonalMovement::IFATMOSTONEOBSTACLE,
       {{0, 1}, {0, 2}, {0, 0}}},
      {"only left open: no obstacles", {".#.", "..#", ".#."}, DiagonalMovement::ONLYWHENNOOBSTACLES, {{0, 1}}},
      {"up and right open: no obstacles",
       {"...", "#..", "..."},
       DiagonalMovement::ONLYWHENNOOBSTACLES,
       {{1, 2}, {2, 1}, {1, 0}, {2, 2}, {2, 0}}},
      {"blocked diagonals are never listed", {"#.#", "...", "#.#"}, DiagonalMovement::ALWAYS,
       {{1, 2}, {2, 1}, {1, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    Grid grid = GridFromPicture(c.picture);
    // The comparison includes the order. With only left open, the at-most-one-obstacle rule lists
    // (0,2) and (0,0), each beside one blocked side, but not (2,2): that cell is open, yet both up
    // and right next to it are blocked.
    EXPECT_EQ(Coordinates(grid.find(grid.getNode(1, 1), c.movement)), c.expected) << c.name;
  }
}

TEST(AStar, StartEqualToEndIsThatSingleNode) {
  Grid grid = GridFromPicture({"...", "...", "..."});
  AStar astar(grid, DiagonalMovement::NEVER, HeuristicType::MANHATTAN);
  EXPECT_EQ(Coordinates(astar.Find({1, 1}, {1, 1})), (std::vector<AVec2>{{1, 1}}));

  // Also on a blocked cell, as a Game 3 dot is before the board opens it.
  grid.setWalk(0, 0, false);
  EXPECT_EQ(Coordinates(astar.Find({0, 0}, {0, 0})), (std::vector<AVec2>{{0, 0}}));
}

TEST(AStar, AnEndOutsideTheStartsWalkableRegionGivesAnEmptyRoute) {
  // The wall at x = 2 runs the full height, so (4,2) is open but cut off from (0,0).
  Grid grid = GridFromPicture({
      "..#..",
      "..#..",
      "..#..",
  });
  AStar astar(grid);
  EXPECT_TRUE(astar.Find({0, 0}, {4, 2}).empty());
  EXPECT_TRUE(astar.Find({0, 0}, {2, 1}).empty()) << "a blocked end is never entered";
  EXPECT_TRUE(astar.Find({0, 0}, {5, 0}).empty()) << "an end outside the grid";
  EXPECT_TRUE(astar.Find({-1, 0}, {1, 1}).empty()) << "a start outside the grid";
}

TEST(AStar, AUShapedGroupIsFollowedRoundItsBend) {
  // The two arms' tips are 2 apart in a straight line, but the line crosses the gap.
  Grid grid = GridFromPicture({
      ".#.",
      ".#.",
      "...",
  });
  // Built with the default rule and heuristic. The expected route visits both bottom corners, so
  // the default must not cut across them diagonally.
  AStar astar(grid);
  const auto path = astar.Find({0, 2}, {2, 2});
  // Two steps down, two across and two up make 6 steps, hence 7 nodes including the start.
  EXPECT_EQ(Coordinates(path), (std::vector<AVec2>{{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
  ExpectOrthogonalStepsOverWalkableCells(grid, path);
}

TEST(AStar, RepeatedSearchesOnOneGridClearTheirMarks) {
  // The way the dot board uses one grid: open the two end cells, search, close them again.
  Grid grid = GridFromPicture({
      ".....",
      ".###.",
      ".....",
  });
  grid.setWalk(0, 1, false);
  // One finder serves every round and the search after the loop, so marks left over from one
  // search would disturb the next.
  AStar astar(grid);
  for (int round = 0; round < 3; ++round) {
    grid.setWalk(0, 1, true);
    const auto path = astar.Find({0, 1}, {4, 1});
    grid.setWalk(0, 1, false);
    // One step off the middle row, four across and one back are 6 steps, so 7 nodes. Going above
    // or below the wall is equally short, so the route itself is not pinned. The assert also
    // guards front() and back() against an empty path.
    ASSERT_EQ(path.size(), 7u) << "round " << round;
    EXPECT_EQ(Coordinates(path).front(), (AVec2{0, 1}));
    EXPECT_EQ(Coordinates(path).back(), (AVec2{4, 1}));
  }
  const auto back = astar.Find({4, 1}, {0, 2});
  // One step up and four to the left are 5 steps, so 6 nodes; the closed cell (0,1) is not needed.
  EXPECT_EQ(back.size(), 6u);
}

TEST(AStar, RouteNodesAreSelfContainedCopies) {
  std::vector<Node> path;
  {
    Grid grid = GridFromPicture({"...."});
    // Both the grid and the temporary finder are gone after this block, so the path may not depend
    // on either of them.
    path = AStar(grid).Find({0, 0}, {3, 0});
  }
  ASSERT_EQ(path.size(), 4u);
  // A parent pointer left set would point into the destroyed grid.
  for (const Node& n : path) EXPECT_EQ(n.parent, nullptr);
  EXPECT_EQ(path[3].x, 3);
}

TEST(AStar, RandomGridsGiveBreadthFirstLengthsWithUnitOrthogonalSteps) {
  // The fixed seed and the plain use of rng() instead of library distributions give the same grids
  // on each run, so a reported trial number can be replayed.
  std::mt19937 rng(20260314);
  int reachable = 0, unreachable = 0;
  for (int trial = 0; trial < 400; ++trial) {
    // Sides run from 1 to 7, which lets single rows, single cells and equal ends occur.
    const int cols = 1 + static_cast<int>(rng() % 7);
    const int rows = 1 + static_cast<int>(rng() % 7);
    Grid grid(cols, rows);
    for (int x = 0; x < cols; ++x) {
      for (int y = 0; y < rows; ++y) grid.setWalk(x, y, rng() % 100 < 70);
    }
    const AVec2 from{static_cast<int>(rng() % static_cast<unsigned>(cols)), static_cast<int>(rng() % static_cast<unsigned>(rows))};
    const AVec2 to{static_cast<int>(rng() % static_cast<unsigned>(cols)), static_cast<int>(rng() % static_cast<unsigned>(rows))};
    // Both ends are forced open, so a missing route means that blocked cells separate them, not
    // that an end is blocked.
    grid.setWalk(from.x, from.y, true);
    grid.setWalk(to.x, to.y, true);

    AStar astar(grid, DiagonalMovement::NEVER, HeuristicType::MANHATTAN);
    const auto path = astar.Find(from, to);
    const int distance = BreadthFirstDistance(grid, from, to);
    // Distance 0 counts as reachable: equal ends give a path of one node, not an empty one.
    if (distance < 0) {
      EXPECT_TRUE(path.empty()) << "trial " << trial;
      ++unreachable;
      continue;
    }
    ++reachable;
    // Only the length is compared with the breadth-first search, since several shortest routes may
    // exist; a distance of 4 needs 5 nodes.
    ASSERT_EQ(static_cast<int>(path.size()), distance + 1) << "trial " << trial;
    EXPECT_EQ(Coordinates(path).front(), from);
    EXPECT_EQ(Coordinates(path).back(), to);
    ExpectOrthogonalStepsOverWalkableCells(grid, path);
  }
  // Guards the test itself: if nearly all grids fell on one side, the other branch would hardly be
  // checked.
  EXPECT_GT(reachable, 100);
  EXPECT_GT(unreachable, 10);
}
