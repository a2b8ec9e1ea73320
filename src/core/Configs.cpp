// The table loaders: clear, read the resource, add the rows in order (the later row wins).
#include "core/Configs.h"

#include <spdlog/spdlog.h>

#include "core/ConfigsBaked.h"
#include "platform/Resources.h"

namespace {

// Fills each table from one JSON resource through the shared LoadTable template. The KeyOf
// overloads let it serve both kinds of row: the number 7 becomes "7", a text ID is used as it
// stands. If one loader throws, LoadConfig stops there and the later tables are not touched.
std::string KeyOf(int id) { return std::to_string(id); }
const std::string& KeyOf(const std::string& id) { return id; }

template <typename T>
void LoadTable(ConfigTable<T>& table, std::string_view path) {
  table.Clear();
  const std::string text = platform::Resources::LoadText(path);
  // The shipped text was read when the program was built; any other text is read now.
  std::optional<std::vector<T>> baked = BakedRows<T>(path, text);
  std::vector<T> rows = baked ? std::move(*baked) : Configs::GetJsonArray<T>(text, path);
  table.Reserve(rows.size());
  for (T& row : rows) {
    std::string key = KeyOf(row.ID);
    table.Set(std::move(key), std::move(row));
  }
  spdlog::debug("{}: {} rows", path, table.Count());
}

}  // namespace

void Configs::LoadConfig() {
  LoadPlayers();
  LoadLifes();
  LoadLifes2();
  LoadAchives();
  LoadTasks();
  LoadActivity();
  LoadSound();
  LoadLanguage();
  LoadG003();
  LoadG00301();
}

void Configs::LoadPlayers() { LoadTable(TPlayers, "Config/Player"); }
void Configs::LoadLifes() { LoadTable(TLifes, "Config/Life"); }
void Configs::LoadLifes2() { LoadTable(TLifes2, "Config/Life2"); }
void Configs::LoadAchives() { LoadTable(TAchives, "Config/Achive"); }
void Configs::LoadTasks() { LoadTable(TTasks, "Config/Task"); }
void Configs::LoadActivity() { LoadTable(TActivitys, "Config/Activity"); }
void Configs::LoadSound() { LoadTable(TSounds, "Config/Sound"); }
void Configs::LoadLanguage() { LoadTable(TLanguages, "Config/Language"); }
void Configs::LoadG003() { LoadTable(TG003, "Config/G003"); }
void Configs::LoadG00301() { LoadTable(TG00301, "Config/G00301"); }
