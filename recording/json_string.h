// A JSON string literal holding a text: UTF-8 kept, the quote, the backslash and control
// characters escaped. The asciicasts and the web page's tables are written with it.
#pragma once

#include <string>
#include <string_view>

namespace sk {

std::string json_string(std::string_view text);

}  // namespace sk
