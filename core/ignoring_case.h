// Names compared without regard to ASCII case: key names, key script tokens.
#pragma once

#include <string_view>

namespace sk {

bool same_ignoring_case(std::string_view a, std::string_view b);
bool starts_ignoring_case(std::string_view s, std::string_view prefix);

}  // namespace sk
