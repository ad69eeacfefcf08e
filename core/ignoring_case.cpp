/*
 * Compares text byte by byte through tolower; equality is the prefix test applied to strings of
 * equal length.
 */
#include "core/ignoring_case.h"

#include <algorithm>
#include <cctype>

namespace sk {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && starts_ignoring_case(a, b);
}

bool starts_ignoring_case(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), s.begin(), [](char x, char y) {
    // A negative char would be undefined input to tolower, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace sk
