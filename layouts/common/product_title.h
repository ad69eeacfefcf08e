// The product's full title, as the welcome screen and the purchase screen both show it: the
// name and a subtitle about the books it serves, 44 characters.
#pragma once

#include <string_view>

namespace sk {

inline constexpr std::string_view kFullTitle = "The Shelfkeeperium - for Old and Rare Books.";
static_assert(kFullTitle.size() == 44);

// The same in double quotes, as the welcome screen's thanks name it.
inline constexpr std::string_view kQuotedFullTitle =
    "\"The Shelfkeeperium - for Old and Rare Books.\"";
static_assert(kQuotedFullTitle.substr(1, kFullTitle.size()) == kFullTitle &&
              kQuotedFullTitle.size() == kFullTitle.size() + 2);

}  // namespace sk
