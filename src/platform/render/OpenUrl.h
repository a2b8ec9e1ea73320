// Opening a web or mail address in the desktop's browser or mail program.
#pragma once

#include <string_view>

namespace platform {

// Only http, https and mailto addresses are opened (they come from settings a user may
// edit); anything else is refused with a log line. False when nothing was opened.
bool OpenUrl(std::string_view url);

}  // namespace platform
