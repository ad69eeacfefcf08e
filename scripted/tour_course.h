// A tour's course, a key script in two parts: an opening played once, and from the line
// "# ROUND" on, a round played over and over.
#pragma once

#include <string_view>

#include "scripted/tour_keyboard.h"

namespace sk {

// The steps of the course `text` (named `name` in messages). Without printing, the print keys
// (F1-F3) are left out, so a tour never prints unless a printer was named. A course that does
// not parse is the program's own slip: std::logic_error.
TourSteps tour_steps(std::string_view text, bool printing,
                     std::string_view name = "demo/tour/tour.keys");

// The demo's own course, demo/tour/tour.keys, as tour_steps read it when the program was built
// (skdemo-make-tour): starting a tour reads no key script.
TourSteps built_in_tour(bool printing);

}  // namespace sk
