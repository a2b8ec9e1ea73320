// Fuzzes the configuration tables' reader with every record type, and Game 3's level maps:
// a bad table throws ResourceError naming it, a bad map is refused with its reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ConfigRecords.h"
#include "game3/G3LevelMap.h"
#include "platform/JsonRecords.h"
#include "platform/Resources.h"

namespace {

template <typename T>
void Read(std::string_view text) {
  try {
    (void)platform::ReadRecordArray<T>("Config/Fuzz", text);
  } catch (const platform::ResourceError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Read<TPlayer>(text);
  Read<TLife>(text);
  Read<TAchive>(text);
  Read<TTask>(text);
  Read<TActivity>(text);
  Read<TSound>(text);
  Read<TLanguage>(text);
  std::string error;
  (void)G3LevelMap::Parse(text, &error);
  return 0;
}
