// Parallel generation, de-duplication and ordering of a level pack.
#include "PackBuilder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <set>
#include <thread>

#include "LevelGenerator.h"
#include "SplitMix64.h"
#include "TutorialLevel.h"

namespace {

// The seed stream of a regenerated duplicate sits far beyond any level's own stream.
constexpr uint64_t kRetryStream = 1'000'000;

struct Job {
  size_t category = 0;  // index into the plan
  int slot = 0;         // place inside the category
  int place = 0;        // place in the whole pack, 0-based
};

// The dots of a board, recoloured in order of appearance, under the board symmetry that
// gives the smallest text: equal for boards that are the same up to turning and mirroring.
std::vector<int> CanonicalDots(const LevelSolution& solution) {
  const int rows = solution.rows, cols = solution.cols;
  const auto dots = solution.Puzzle().dots;
  std::vector<int> best;
  for (int symmetry = 0; symmetry < 8; ++symmetry) {
    const bool swap = symmetry & 4;
    if (swap && rows != cols) continue;
    std::vector<int> image(dots.size());
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        int rr = (symmetry & 1) ? rows - 1 - r : r;
        int cc = (symmetry & 2) ? cols - 1 - c : c;
        if (swap) std::swap(rr, cc);
        image[static_cast<size_t>(rr * cols + cc)] = dots[static_cast<size_t>(r * cols + c)];
      }
    }
    std::vector<int> names(static_cast<size_t>(solution.ColourCount() + 1), 0);
    int next = 1;
    for (int& d : image) {
      if (d == 0) continue;
      if (names[static_cast<size_t>(d)] == 0) names[static_cast<size_t>(d)] = next++;
      d = names[static_cast<size_t>(d)];
    }
    if (best.empty() || image < best) best = image;
  }
  return best;
}

bool Generate(const CategoryPlan& category, int slot, uint64_t seed, PackLevel& out) {
  const int size = category.SizeAt(slot);
  const auto level = LevelGenerator::Generate(size, size, category.ColoursAt(slot), seed);
  if (!level) return false;
  out.solution = level->solution;
  out.attempts += level->attempts;
  out.candidates += level->candidates;
  out.solveSeconds += level->solveSeconds;
  return true;
}

}  // namespace

PackBuildResult PackBuilder::Build(const std::vector<CategoryPlan>& plan, const PackBuildOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  PackBuildResult result;

  std::vector<Job> jobs;
  std::vector<PackLevel> levels;
  int place = 0;
  for (size_t k = 0; k < plan.size(); ++k) {
    const bool wanted = options.categories.empty() ||
                        std::find(options.categories.begin(), options.categories.end(), plan[k].id) !=
                            options.categories.end();
    for (int slot = 0; slot < plan[k].count; ++slot, ++place) {
      if (!wanted) continue;
      PackLevel level;
      level.category = plan[k].id;
      level.award = plan[k].award;
      level.level = place + 1;
      level.id = PackPlan::kFirstLevelId + place;
      level.tutorial = place == 0;
      if (level.tutorial) level.solution = TutorialLevel::Solution();
      levels.push_back(level);
      if (!level.tutorial) jobs.push_back({k, slot, place});
    }
  }
  const int totalPlaces = place;

  // Draw the levels; a worker takes the next job until none is left.
  std::vector<PackLevel*> byJob;
  for (auto& level : levels) {
    if (!level.tutorial) byJob.push_back(&level);
  }
  std::atomic<size_t> nextJob{0};
  std::atomic<int> done{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (size_t j = nextJob++; j < jobs.size(); j = nextJob++) {
      const Job& job = jobs[j];
      if (!Generate(plan[job.category], job.slot, SplitMix64::Derive(options.seed, static_cast<uint64_t>(job.place)),
                    *byJob[j])) {
        failed = true;
      }
      ++done;
    }
  };
  std::vector<std::thread> workers;
  const int threads = std::clamp(options.jobs, 1, 64);
  for (int t = 0; t < threads; ++t) workers.emplace_back(work);
  while (done.load() < static_cast<int>(jobs.size())) {
    if (options.progress) options.progress(done.load(), static_cast<int>(jobs.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (auto& w : workers) w.join();
  if (options.progress) options.progress(done.load(), static_cast<int>(jobs.size()));
  if (failed) {
    result.error = "a level found no unique board within the attempt limit";
    return result;
  }

  // A board that repeats an earlier one (up to symmetry) is drawn again from another stream.
  std::set<std::vector<int>> seen;
  for (size_t j = 0, i = 0; i < levels.size(); ++i) {
    PackLevel& level = levels[i];
    const Job* job = level.tutorial ? nullptr : &jobs[j++];
    for (uint64_t retry = 1; !seen.insert(CanonicalDots(level.solution)).second; ++retry) {
      const uint64_t stream = kRetryStream * retry + static_cast<uint64_t>(job ? job->place : 0);
      if (!job || !Generate(plan[job->category], job->slot, SplitMix64::Derive(options.seed, stream), level)) {
        result.error = "level " + std::to_string(level.id) + " repeats an earlier board";
        return result;
      }
    }
  }

  // Inside a category: the tutorial first, then the smaller boards, each colour count in
  // the plan's order, the straighter boards before the more winding ones.
  for (size_t k = 0; k < plan.size(); ++k) {
    auto first = std::find_if(levels.begin(), levels.end(), [&](const PackLevel& l) { return l.category == plan[k].id; });
    auto last = std::find_if(first, levels.end(), [&](const PackLevel& l) { return l.category != plan[k].id; });
    if (first == last) continue;
    std::vector<std::pair<int, int>> places;
    for (auto it = first; it != last; ++it) places.push_back({it->id, it->level});
    std::stable_sort(first, last, [&](const PackLevel& a, const PackLevel& b) {
      if (a.tutorial != b.tutorial) return a.tutorial;
      if (a.solution.rows != b.solution.rows) return a.solution.rows < b.solution.rows;
      if (a.solution.ColourCount() != b.solution.ColourCount()) {
        return a.solution.ColourCount() > b.solution.ColourCount();
      }
      const int da = LevelGenerator::Detour(a.solution), db = LevelGenerator::Detour(b.solution);
      if (da != db) return da < db;
      return a.solution.ToMap().Format() < b.solution.ToMap().Format();
    });
    for (size_t i = 0; i < places.size(); ++i) {
      first[static_cast<std::ptrdiff_t>(i)].id = places[i].first;
      first[static_cast<std::ptrdiff_t>(i)].level = places[i].second;
    }

    CategorySummary summary{plan[k]};
    summary.minDetour = LevelGenerator::Detour(first->solution);
    summary.maxDetour = summary.minDetour;
    for (auto it = first; it != last; ++it) {
      ++summary.levels;
      summary.attempts += it->attempts;
      summary.candidates += it->candidates;
      summary.solveSeconds += it->solveSeconds;
      summary.minDetour = std::min(summary.minDetour, LevelGenerator::Detour(it->solution));
      summary.maxDetour = std::max(summary.maxDetour, LevelGenerator::Detour(it->solution));
    }
    result.summaries.push_back(summary);
  }

  // Each level's "next" is the one after it; the very last level leads to itself.
  const int lastId = PackPlan::kFirstLevelId + totalPlaces - 1;
  for (auto& level : levels) level.next = std::min(level.id + 1, lastId);

  result.levels = std::move(levels);
  result.ok = true;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}
