// Fuzzes the input script parser: any text parses or throws ScriptError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    InputScript script = InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    script.Due(1e9);
  } catch (const ScriptError&) {
  }
  return 0;
}
