// The rule table of the stored keys and the one log line per key and run.
#include "platform/StoredKeyRules.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <unordered_map>

#include <spdlog/spdlog.h>

namespace platform {
namespace {

// Keeps a process-wide table of rules per key and checks stored numbers against it. The Define
// functions fill the table; CheckInt and CheckFloat look up the key's rule, return the value, the
// top of the range or the caller's default, and log the first replacement for a key. One mutex
// guards both the rules and the set of logged keys. A key has to be defined before its first read,
// because a key without a rule passes through unchecked.
struct Rule {
  bool isFloat = false;
  int lowest = 0, highest = 0;
  StoredKeyRules::Above above = StoredKeyRules::Above::Default;
  std::vector<int> allowed;  // when not empty, the only values
  float lowestF = 0, highestF = 0;
};

struct Table {
  std::mutex mutex;
  std::unordered_map<std::string, Rule> rules;
  std::set<std::string, std::less<>> reported;
};

Table& Rules() {
  static Table table;
  return table;
}

// The caller must hold the table's mutex: the pointer leads into the map, and defining the same
// key again overwrites the rule behind it.
const Rule* Find(Table& table, std::string_view key) {
  auto it = table.rules.find(std::string(key));
  return it == table.rules.end() ? nullptr : &it->second;
}

void Report(Table& table, std::string_view key, const std::string& value, const std::string& readAs) {
  // The value is not part of the entry, so a second bad value under the same key is replaced
  // without a log line until ForgetReports.
  if (table.reported.contains(key)) return;
  table.reported.emplace(key);
  spdlog::warn("stored \"{}\" is out of its range ({}); reading it as {}", key, value, readAs);
}

}  // namespace

void StoredKeyRules::DefineInt(std::string key, int lowest, int highest, Above above) {
  Table& table = Rules();
  std::lock_guard lock(table.mutex);
  Rule rule;
  rule.lowest = lowest;
  rule.highest = highest;
  rule.above = above;
  table.rules.insert_or_assign(std::move(key), rule);
}

void StoredKeyRules::DefineIntSet(std::string key, std::vector<int> allowed) {
  Table& table = Rules();
  std::lock_guard lock(table.mutex);
  Rule rule;
  rule.allowed = std::move(allowed);
  table.rules.insert_or_assign(std::move(key), rule);
}

void StoredKeyRules::DefineFloat(std::string key, float lowest, float highest) {
  Table& table = Rules();
  std::lock_guard lock(table.mutex);
  Rule rule;
  rule.isFloat = true;
  rule.lowestF = lowest;
  rule.highestF = highest;
  table.rules.insert_or_assign(std::move(key), rule);
}

bool StoredKeyRules::HasRule(std::string_view key) {
  Table& table = Rules();
  std::lock_guard lock(table.mutex);
  return Find(table, key) != nullptr;
}

int StoredKeyRules::CheckInt(std::string_view key, int value, int defaultValue) {
  Table& table = Rules();
  std::lock_guard lock(table.mutex);
  const Rule* rule = Find(table, key);
  // A float rule does not apply to an int read, so the value passes as if the key had no rule.
  if (!rule || rule->isFloat) return value;
  if (!rule->allowed.empty()) {
    if (std::find(rule->allowed.begin(), rule->allowed.end(), value) != rule->allowed.end()) return value;
  } else if (value >= rule->lowest && value <= rule->highest) {
    return value;
  } else if (value > rule->highest && rule->above == Above::Clamp) {
    Report(table, key, std::to_string(value), std::to_string(rule->highest));
    return rule->highest;
  }
  Report(table, key, std::to_string(value), std::to_string(defaultValue));
  return defaultValue;
}

float StoredKeyRules::CheckFloat(std::string_view key, float value, float defaultValue) {
  Table& table = Rules();
  std::lock_guard lock(table.mutex);
  const Rule* rule = Find(table, key);
  if (!rule || !rule->isFloat) return value;
  // NaN would fail the comparisons anyway; isfinite also keeps out an infinity when a bound is
  // itself infinite.
  if (std::isfinite(value) && value >= rule->lowestF && value <= rule->highestF) return value;
  Report(table, key, fmt::format("{}", value), fmt::format("{}", defaultValue));
  return defaultValue;
}

void StoredKeyRules::ForgetReports() {
  Table& table = Rules();
  std::lock_guard lock(table.mutex);
  table.reported.clear();
}

}  // namespace platform
