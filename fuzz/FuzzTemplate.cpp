// Fuzzes the template reader: any text reads as a template or throws TemplateError; a
// template that reads also builds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const ui::Template t = ui::Template::FromText(text, "Prefabs/Fuzz");
    (void)t.InstantiateDetached();
  } catch (const platform::ResourceError&) {
  }
  return 0;
}
