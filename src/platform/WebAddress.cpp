// The host of a web address against the names reserved for examples and tests.
#include "platform/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {
namespace {

// Cuts the host out of an http or https address and rejects it when it has no dot or falls under a
// reserved name. HostOf returns the host in lower case without trailing dots, which the plain
// comparisons in EndsWithLabel rely on.
std::string Lowercase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "https://user@Store.Example.com:443/apps?x" -> "store.example.com"
std::string HostOf(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://"}) {
    if (url.substr(0, scheme.size()) == scheme) {
      std::string_view rest = url.substr(scheme.size());
      rest = rest.substr(0, rest.find_first_of("/?#"));
      // The path is already gone, so an '@' in it cannot be mistaken for the end of the user part.
      if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
      rest = rest.substr(0, rest.find(':'));
      std::string host = Lowercase(rest);
      while (!host.empty() && host.back() == '.') host.pop_back();
      return host;
    }
  }
  return {};
}

bool EndsWithLabel(const std::string& host, std::string_view name) {
  if (host == name) return true;
  // The dot check keeps whole labels: "shop.example.com" matches "example.com", but
  // "myexample.com" does not, as 'y' stands before the match.
  return host.size() > name.size() && host.compare(host.size() - name.size(), name.size(), name) == 0 &&
         host[host.size() - name.size() - 1] == '.';
}

}  // namespace

bool IsRealWebAddress(std::string_view url) {
  const std::string host = HostOf(url);
  if (host.empty() || host.find('.') == std::string::npos) return false;
  for (std::string_view reserved : {"invalid", "example", "test", "localhost", "example.com", "example.net", "example.org"}) {
    if (EndsWithLabel(host, reserved)) return false;
  }
  return true;
}

}  // namespace platform
