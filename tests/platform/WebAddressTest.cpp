// Real web addresses against the placeholders a settings file ships with.
#include <gtest/gtest.h>

#include "platform/WebAddress.h"

namespace {

// A table pairs each address with the answer IsRealWebAddress must give, and one loop checks them
// all. A failure prints the address.
TEST(WebAddress, OnlyHttpAddressesOfRealHostsAreReal) {
  // A reserved name makes a host a placeholder only at its end: invalid.numbrook.app is real,
  // while STORE.NUMBROOK.INVALID. is refused despite its capitals and trailing dot.
  const std::pair<const char*, bool> cases[] = {
      {"https://store.numbrook.invalid/apps/numbrook", false},
      {"https://play.example.com/store/apps", false},
      {"http://example.org", false},
      {"https://shop.test/x", false},
      {"https://localhost/x", false},
      {"https://STORE.NUMBROOK.INVALID./a", false},
      {"https://user@host.example:8080/a", false},
      {"https://intranet/x", false},
      {"", false},
      {"mailto:help@numbrook.app", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://play.numbrook.app/store/apps/numbrook", true},
      {"http://numbrook.app:8080/x?y#z", true},
      {"https://invalid.numbrook.app/", true},
  };
  for (const auto& [url, real] : cases) EXPECT_EQ(platform::IsRealWebAddress(url), real) << url;
}

}  // namespace
