// The guided tour's course: demo/tour/tour.keys, built into the program. Its opening is played once
// and everything from the line "# ROUND" on is played over and over.
#pragma once

#include <string_view>

namespace sk {

// The text of demo/tour/tour.keys.
std::string_view tour_text();

}  // namespace sk
