// Text from outside (a token of a key file, a setting's name, a path) made safe to show in a
// one-line message on the user's terminal: control characters and bytes that are not UTF-8
// become visible escapes (\x1b, \u009b), so nothing in the text can move the cursor, clear
// the screen or set the window title, and a long text is cut with "…".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sk {

inline constexpr std::size_t kMaxShownChars = 64;

std::string printable(std::string_view text, std::size_t max_chars = kMaxShownChars);
// A path as messages show it: escaped as above, never cut.
inline std::string shown_path(std::string_view path) { return printable(path, path.size()); }

}  // namespace sk
