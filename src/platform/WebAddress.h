// Telling a real web address from the placeholders a settings file ships with.
#pragma once

#include <string_view>

namespace platform {

// Whether `url` is an http or https address of a real host: not empty, and not one of the
// names reserved for examples and tests (".invalid", ".example", ".test", ".localhost",
// example.com, example.net, example.org).
bool IsRealWebAddress(std::string_view url);

}  // namespace platform
