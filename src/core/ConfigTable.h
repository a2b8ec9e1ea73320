// A configuration dictionary: rows by text key, enumerated in the order of the resource.
//
// Setting a key that is already there replaces its row in place (the later row wins and
// keeps the first one's position). A table lives for the whole run; it registers a reset
// with platform::Singletons when it takes its first row, so tests start with it empty.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Singletons.h"

template <typename T>
class ConfigTable {
 public:
  using Entry = std::pair<std::string, T>;

  ConfigTable() = default;
  ConfigTable(const ConfigTable&) = delete;
  ConfigTable& operator=(const ConfigTable&) = delete;

  // The row under `key`, or nullptr when there is none.
  const T* Find(std::string_view key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }
  // The row under the decimal text of `id` (the level 7 row is under "7").
  const T* Find(int id) const { return Find(std::to_string(id)); }
  bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

  size_t Count() const { return m_entries.size(); }
  bool Empty() const { return m_entries.empty(); }
  typename std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

  // For the loaders (and test fixtures): the game itself never writes a table.
  void Set(std::string key, T row) {
    RegisterResetOnce();
    auto it = m_index.find(key);
    if (it != m_index.end()) {
      m_entries[it->second].second = std::move(row);
      return;
    }
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(std::move(key), std::move(row));
  }
  void Reserve(size_t rows) {
    m_entries.reserve(rows);
    m_index.reserve(rows);
  }
  void Clear() {
    m_entries.clear();
    m_index.clear();
  }

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void RegisterResetOnce() {
    if (m_resetRegistered) return;
    m_resetRegistered = true;
    platform::Singletons::Register([this] {
      Clear();
      m_resetRegistered = false;
    });
  }

  std::vector<Entry> m_entries;
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_index;
  bool m_resetRegistered = false;
};
