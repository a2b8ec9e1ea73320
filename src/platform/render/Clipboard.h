// The desktop's clipboard for text (SDL's; without a desktop SDL keeps it in the process).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Puts `text` on the clipboard; false (with a log line) when it could not.
bool SetClipboardText(std::string_view text);
// The clipboard's text, or "" when it holds none.
std::string ClipboardText();

}  // namespace platform
